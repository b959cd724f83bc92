#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace brikkon {

class BackgroundView;
class BlockImageList;
class TGlass;

// The well on screen: the part of the background that lies behind it, every
// block of the well and of the falling figure, and its frame while borders
// are on. It paints the model of the field in one pass, at most once per
// display refresh however fast the field changes.
class FieldView : public QWidget {
    Q_OBJECT
public:
    FieldView(const BlockImageList& images, const BackgroundView& background, QWidget* parent);

    // Null until the field exists.
    void SetGlass(const TGlass* glass);
    void SetShowBorder(bool show);
    bool ShowBorder() const { return showBorder_; }
    // The field changed. A change after a quiet spell is painted at once;
    // a burst is painted one refresh after the last paint.
    void RequestRepaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BlockImageList& images_;
    const BackgroundView& background_;
    const TGlass* glass_ = nullptr;
    bool showBorder_ = false;
    QElapsedTimer sinceLastPaint_;
    QTimer frameTimer_;
};

}  // namespace brikkon
