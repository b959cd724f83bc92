#pragma once

#include "components/ModalResult.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRect>

#include <array>
#include <functional>

namespace brikkon {

enum class TBitBtnWithColorKind { bkCustom, bkOK, bkCancel, bkYes };

struct GlyphCaptionPlacement {
    QRect glyph;
    QRect caption;
};

// Where glyph and caption go inside a face of the given size: side by side,
// the glyph on the left, 4 pixels apart, centred together. Sizes of 0 mean
// "absent" and drop the gap. Integer divisions drop the fraction, as the
// pixel positions must be exact.
GlyphCaptionPlacement PlaceGlyphAndCaption(QSize face, QSize glyph, QSize caption);

// A push button that draws itself with a face colour of its own and a small
// picture (glyph) beside its caption. Dialogs make it white.
class TBitBtnWithColor : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtnWithColor(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    // Reads bkCustom once the colour changed after a kind brought its glyph.
    TBitBtnWithColorKind Kind() const { return kind_; }
    // Any kind but bkCustom presets Default, Cancel, ModalResult and the
    // glyph, and empties the caption: set the caption after.
    void SetKind(TBitBtnWithColorKind kind);

    const QImage& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }

    // Enter in the dialog clicks the default button, Escape the cancel button.
    bool Default() const { return default_; }
    bool Cancel() const { return cancel_; }

    // A click first gives the dialog this result (QDialog::setResult), then
    // runs OnClick, then ends the dialog with its result if that is still
    // not 0. A handler keeps the dialog open by calling setResult(0).
    int ModalResult() const { return modalResult_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum GlyphState { Up, Disabled, StateCount };

    void Click();
    void WatchWindow();
    bool IsFocusedButton() const;
    void GlyphChanged();
    const QImage& GlyphPicture(GlyphState state) const;
    QImage BuildGlyphPicture(GlyphState state) const;
    void DrawFace(QPainter& painter, QRect& face, bool pressed, bool focused) const;

    QColor color_;
    TBitBtnWithColorKind kind_ = TBitBtnWithColorKind::bkCustom;
    QImage glyph_;
    int numGlyphs_ = 1;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = mrNone;
    mutable std::array<QImage, StateCount> pictures_;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace brikkon
