#pragma once

#include "shell/FieldLayout.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace brikkon {

class BlockImageList;
class TFigure;
class TNextWindow;
class TPoint;

// The window's client area: the background picture stretched over it, the
// frames of the score panel and of the next-figure window (while borders
// are on) and the preview figure. Labels and the well lie on top of it.
class BackgroundView : public QWidget {
    Q_OBJECT
public:
    BackgroundView(const BlockImageList& images, QWidget* parent = nullptr);

    // The picture is stretched to the client size. A null image leaves the
    // area black.
    void SetPicture(QImage picture);
    // The stretched picture; the well paints its part of it behind itself.
    const QImage& Scaled() const;

    void SetFrames(const Rect& scorePanel, const Rect& nextFrame);
    // The preview stands in the next-figure frame below a caption of that
    // height, at the window's scale.
    void SetPreviewBox(const DesignScale& scale, const Rect& nextFrame, int captionHeight);
    // Dark glass behind the two panels, as the shipped backgrounds have it
    // painted in, for a picture of the player's own.
    void SetPanelGlass(bool glass);
    bool PanelGlass() const { return panelGlass_; }
    void SetShowBorders(bool show);
    bool ShowBorders() const { return showBorders_; }
    // Null until the field exists.
    void SetNextWindow(const TNextWindow* next);
    void PreviewChanged();
    // Where a block of the preview is painted. Precondition: a preview is on
    // show.
    QRect PreviewBlockRect(const TPoint& block) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The preview's place, worked out once for all its blocks.
    PreviewPlacement PreviewAt() const;
    // Calls visit(block, rect) for each block of the preview on show.
    template <class Visit>
    void ForEachPreviewBlock(const Visit& visit) const;

    const BlockImageList& images_;
    const TNextWindow* next_ = nullptr;
    mutable QImage picture_;  // until it is stretched
    mutable QImage scaled_;
    QRect scorePanel_;
    QRect nextFrame_;
    QRect previewArea_;
    DesignScale scale_;  // the window's
    Rect previewFrame_;
    int previewCaptionHeight_ = 0;
    bool showBorders_ = false;
    bool panelGlass_ = false;
};

// The lowered box outline of the frames: a two-pixel bevel, dark at the top
// and left, light at the bottom and right, inside the box.
void PaintLoweredBox(QPainter& painter, const QRect& box);

}  // namespace brikkon
