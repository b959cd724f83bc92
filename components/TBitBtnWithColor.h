#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRect>

#include <array>
#include <functional>

namespace brikkon {

// Results a button hands to its dialog (QDialog::exec returns them).
// mrOk equals QDialog::Accepted; the others are not QDialog's codes.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;

enum class TBitBtnWithColorKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class TButtonStyle { bsAutoDetect, bsOldLook, bsNewLook };  // stored only: one look is drawn

struct GlyphCaptionPlacement {
    QRect glyph;
    QRect caption;
};

// Where glyph and caption go inside a face of the given size. Sizes of 0
// mean "absent". A margin of -1 centres both; a spacing of -1 spreads them.
// Integer divisions drop the fraction, as the pixel positions must be exact.
GlyphCaptionPlacement PlaceGlyphAndCaption(QSize face, QSize glyph, QSize caption, TButtonLayout layout, int margin,
                                           int spacing);

// A push button that draws itself with a face colour of its own and a small
// picture (glyph) beside its caption. Dialogs make it white.
class TBitBtnWithColor : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtnWithColor(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    // Reads bkCustom (and keeps it) once Default, Cancel or ModalResult no
    // longer match the kind's presets or a glyph was assigned by hand.
    TBitBtnWithColorKind Kind() const;
    // Any kind but bkCustom also empties the caption: set the caption after.
    void SetKind(TBitBtnWithColorKind kind);

    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& strip);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);

    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);  // below -1 is refused
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle style);

    // Enter in the dialog clicks the default button, Escape the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);

    // A click first gives the dialog this result (QDialog::setResult), then
    // runs OnClick, then ends the dialog with its result if that is still
    // not 0. A handler keeps the dialog open by calling setResult(0).
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

    std::function<void()> OnClick;

signals:
    // A bkHelp button found a "helpTopic" property on itself or a parent.
    void HelpRequested(const QString& topic);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum GlyphState { Up, Disabled, Down, StateCount };

    void Click();
    void WatchWindow();
    bool IsFocusedButton() const;
    bool MatchesKind(TBitBtnWithColorKind kind) const;
    void GlyphChanged();
    const QImage& GlyphPicture(GlyphState state) const;
    QImage BuildGlyphPicture(GlyphState state) const;
    void DrawFace(QPainter& painter, QRect& face, bool pressed, bool focused) const;

    QColor color_;
    mutable TBitBtnWithColorKind kind_ = TBitBtnWithColorKind::bkCustom;
    QImage glyph_;
    bool glyphByHand_ = false;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    TButtonStyle style_ = TButtonStyle::bsAutoDetect;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = mrNone;
    mutable std::array<QImage, StateCount> pictures_;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace brikkon
