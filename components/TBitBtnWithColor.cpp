#include "components/TBitBtnWithColor.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace brikkon {

namespace {

struct KindPreset {
    bool isDefault;
    bool isCancel;
    int modalResult;
    const char* resource;  // nullptr: the kind brings no glyph
};

using BtnKind = TBitBtnWithColorKind;

constexpr std::array<KindPreset, 11> kPresets{{
    {false, false, mrNone, nullptr},      // bkCustom
    {true, false, mrOk, "BBCOK"},         // bkOK
    {false, true, mrCancel, "BBCCANCEL"}, // bkCancel
    {false, false, mrNone, "BBCHELP"},    // bkHelp
    {true, false, mrYes, "BBCYES"},       // bkYes
    {false, true, mrNo, "BBCNO"},         // bkNo
    {false, false, mrNone, "BBCCLOSE"},   // bkClose
    {false, false, mrAbort, "BBCABORT"},  // bkAbort
    {false, false, mrRetry, "BBCRETRY"},  // bkRetry
    {false, false, mrIgnore, "BBCIGNORE"},// bkIgnore
    {false, false, mrAll, "BBCALL"},      // bkAll
}};

const KindPreset& PresetOf(BtnKind kind) { return kPresets[static_cast<std::size_t>(kind)]; }

// The kinds' pictures are loaded on first use and shared by every button for
// the rest of the run. A missing picture is a null image: no glyph, no error.
const QImage& KindStrip(BtnKind kind)
{
    static const std::array<QImage, kPresets.size()> strips = [] {
        std::array<QImage, kPresets.size()> loaded;
        for (std::size_t i = 0; i < kPresets.size(); ++i) {
            if (kPresets[i].resource)
                loaded[i] = QImage(QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(kPresets[i].resource)));
        }
        return loaded;
    }();
    return strips[static_cast<std::size_t>(kind)];
}

template <typename T>
bool Change(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Outlines exactly the border pixels of r (QPainter::drawRect would reach one
// pixel further right and down with a one-pixel pen).
void FrameRect(QPainter& painter, const QRect& r, const QColor& color)
{
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

GlyphCaptionPlacement PlaceGlyphAndCaption(QSize face, QSize glyph, QSize caption, TButtonLayout layout, int margin,
                                           int spacing)
{
    // Computed along the layout axis ("along") and across it, then mapped
    // back to x and y, so the four layouts share one rule.
    const bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
    const auto along = [horizontal](QSize s) { return horizontal ? s.width() : s.height(); };
    const auto across = [horizontal](QSize s) { return horizontal ? s.height() : s.width(); };

    const int length = along(face);
    const int gw = along(glyph);
    const int tw = along(caption);
    const int glyphAcross = (across(face) - across(glyph) + 1) / 2;
    const int captionAcross = (across(face) - across(caption) + 1) / 2;

    if (tw == 0 || gw == 0)
        spacing = 0;
    if (margin == -1) {
        if (spacing == -1) {
            margin = (length - gw - tw) / 3;
            spacing = margin;
        } else {
            margin = (length - (gw + spacing + tw) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (length - margin - gw - tw) / 2;
    }

    int glyphAlong = margin;
    int captionAlong = margin + gw + spacing;
    if (layout == TButtonLayout::blGlyphRight || layout == TButtonLayout::blGlyphBottom) {
        glyphAlong = length - margin - gw;
        captionAlong = glyphAlong - spacing - tw;
    }

    const auto rect = [horizontal](int a, int c, QSize size) {
        return horizontal ? QRect(QPoint(a, c), size) : QRect(QPoint(c, a), size);
    };
    return {rect(glyphAlong, glyphAcross, glyph), rect(captionAlong, captionAcross, caption)};
}

TBitBtnWithColor::TBitBtnWithColor(QWidget* parent) : QPushButton(parent), color_(palette().color(QPalette::Button))
{
    connect(this, &QAbstractButton::clicked, this, &TBitBtnWithColor::Click);
    // The frame of the dialog's active button moves with the focus.
    connect(qApp, &QApplication::focusChanged, this, qOverload<>(&QWidget::update));
}

void TBitBtnWithColor::SetColor(const QColor& color)
{
    if (!Change(color_, color))
        return;
    // A new colour re-assigns the glyph, which counts as a glyph set by hand:
    // dialogs therefore set the colour before the kind.
    if (!glyph_.isNull())
        glyphByHand_ = true;
    GlyphChanged();
}

TBitBtnWithColorKind TBitBtnWithColor::Kind() const
{
    if (kind_ != BtnKind::bkCustom && !MatchesKind(kind_))
        kind_ = BtnKind::bkCustom;
    return kind_;
}

bool TBitBtnWithColor::MatchesKind(TBitBtnWithColorKind kind) const
{
    const KindPreset& preset = PresetOf(kind);
    return !glyphByHand_ && preset.isDefault == default_ && preset.isCancel == cancel_ &&
           preset.modalResult == modalResult_;
}

void TBitBtnWithColor::SetKind(TBitBtnWithColorKind kind)
{
    if (kind != BtnKind::bkCustom) {
        const KindPreset& preset = PresetOf(kind);
        SetDefault(preset.isDefault);
        SetCancel(preset.isCancel);
        SetModalResult(preset.modalResult);
        glyph_ = KindStrip(kind);
        glyphByHand_ = false;
        numGlyphs_ = 2;
        setText({});
        GlyphChanged();
    }
    kind_ = kind;
    update();
}

void TBitBtnWithColor::SetGlyph(const QImage& strip)
{
    glyph_ = strip;
    glyphByHand_ = true;
    if (strip.height() > 0 && strip.width() > 0 && strip.width() % strip.height() == 0) {
        const int count = strip.width() / strip.height();
        numGlyphs_ = count < 5 ? count : 1;
    }
    GlyphChanged();
}

void TBitBtnWithColor::SetNumGlyphs(int count)
{
    if (Change(numGlyphs_, std::clamp(count, 1, 4)))
        GlyphChanged();
}

void TBitBtnWithColor::SetLayout(TButtonLayout layout)
{
    if (Change(layout_, layout))
        update();
}

void TBitBtnWithColor::SetMargin(int margin)
{
    if (margin >= -1 && Change(margin_, margin))
        update();
}

void TBitBtnWithColor::SetSpacing(int spacing)
{
    if (Change(spacing_, spacing))
        update();
}

void TBitBtnWithColor::SetStyle(TButtonStyle style)
{
    if (Change(style_, style))
        update();
}

void TBitBtnWithColor::SetDefault(bool on)
{
    default_ = on;
    QPushButton::setDefault(on);
    update();
}

void TBitBtnWithColor::SetCancel(bool on)
{
    cancel_ = on;
    WatchWindow();
}

void TBitBtnWithColor::SetModalResult(int result) { modalResult_ = result; }

void TBitBtnWithColor::Click()
{
    const BtnKind kind = Kind();
    if (kind == BtnKind::bkHelp) {
        for (QWidget* w = this; w; w = w->parentWidget()) {
            const QString topic = w->property("helpTopic").toString();
            if (!topic.isEmpty()) {
                emit HelpRequested(topic);
                return;
            }
        }
    } else if (kind == BtnKind::bkClose && window() != this) {
        window()->close();
        return;
    }

    // The dialog ends after the handler has run, so work done in the handler
    // (sending a result, say) finishes while the dialog is still on screen.
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(window());
    if (dialog)
        dialog->setResult(modalResult_);
    if (OnClick)
        OnClick();
    if (dialog && dialog->isVisible() && dialog->result() != mrNone)
        dialog->done(dialog->result());
}

void TBitBtnWithColor::showEvent(QShowEvent* event)
{
    WatchWindow();
    // The dialog learns its main default button only from a button that
    // already sits in it; the button may have been made before that.
    if (default_) {
        QPushButton::setDefault(false);
        QPushButton::setDefault(true);
    }
    QPushButton::showEvent(event);
}

// Escape reaches the window once the focused control has declined it; the
// cancel button then clicks itself.
void TBitBtnWithColor::WatchWindow()
{
    QWidget* w = window() == this ? nullptr : window();
    if (w == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w;
    if (w)
        w->installEventFilter(this);
}

bool TBitBtnWithColor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::KeyPress && cancel_ && isVisible() && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            click();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

// The active button of its dialog: the focused button, or the default button
// while the focus is on a control that is not a button.
bool TBitBtnWithColor::IsFocusedButton() const
{
    if (hasFocus())
        return true;
    if (!default_)
        return false;
    return !qobject_cast<QAbstractButton*>(window()->focusWidget());
}

void TBitBtnWithColor::GlyphChanged()
{
    pictures_ = {};
    update();
}

const QImage& TBitBtnWithColor::GlyphPicture(GlyphState state) const
{
    if (pictures_[state].isNull() && !glyph_.isNull())
        pictures_[state] = BuildGlyphPicture(state);
    return pictures_[state];
}

QImage TBitBtnWithColor::BuildGlyphPicture(GlyphState state) const
{
    const int width = glyph_.width() / numGlyphs_;
    const int height = glyph_.height();
    if (width == 0 || height == 0)
        return {};
    const QRgb transparent = glyph_.pixel(0, height - 1) & RGB_MASK;
    const auto isTransparent = [transparent](QRgb px) { return qAlpha(px) == 0 || (px & RGB_MASK) == transparent; };
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);

    int cell = 0;
    if (state == Down && numGlyphs_ >= 3)
        cell = 2;
    else if (state == Disabled && numGlyphs_ >= 2)
        cell = 1;
    const QImage source = glyph_.copy(cell * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);

    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color_);
    QImage shape(width, height, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    const bool embossed = state == Disabled && numGlyphs_ < 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb px = source.pixel(x, y);
            if (isTransparent(px))
                continue;
            if (embossed) {
                shape.setPixel(x, y, qRgba(0, 0, 0, 255));
                continue;
            }
            if (state == Disabled && (px & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK))
                px = highlight.rgb();
            else if (state == Disabled && (px & RGB_MASK) == (qRgb(128, 128, 128) & RGB_MASK))
                px = shadow.rgb();
            shape.setPixel(x, y, px);
        }
    }

    QPainter painter(&picture);
    if (embossed) {
        // The outline of the picture, lit from the top left.
        QPainter tint(&shape);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shape.rect(), highlight);
        painter.drawImage(1, 1, shape);
        tint.fillRect(shape.rect(), shadow);
        tint.end();
    }
    painter.drawImage(0, 0, shape);
    return picture;
}

void TBitBtnWithColor::DrawFace(QPainter& painter, QRect& face, bool pressed, bool focused) const
{
    const QPalette& pal = palette();
    if (focused || hasFocus()) {
        FrameRect(painter, face, pal.color(QPalette::WindowText));
        face.adjust(1, 1, -1, -1);
    }
    if (pressed) {
        painter.fillRect(face, color_);
        FrameRect(painter, face, pal.color(QPalette::Dark));
    } else {
        // Raised edge: an outer and an inner ring, lit from the top left.
        const auto ring = [&painter](const QRect& r, const QColor& lit, const QColor& unlit) {
            painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), lit);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), lit);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), unlit);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), unlit);
        };
        ring(face, pal.color(QPalette::Midlight), pal.color(QPalette::Shadow));
        face.adjust(1, 1, -1, -1);
        ring(face, pal.color(QPalette::Light), pal.color(QPalette::Dark));
        face.adjust(1, 1, -1, -1);
        painter.fillRect(face, color_);
    }
    face.adjust(1, 1, -1, -1);
}

void TBitBtnWithColor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool pressed = isDown();
    const GlyphState state = !isEnabled() ? Disabled : pressed ? Down : Up;
    const bool focused = IsFocusedButton();

    QRect face = rect();
    DrawFace(painter, face, pressed, focused);
    if (focused)
        face = rect().adjusted(1, 1, -1, -1);
    if (pressed)
        face.translate(1, 1);

    const QImage& picture = GlyphPicture(state);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QSize captionSize = text().isEmpty() ? QSize() : fontMetrics().size(flags, text());
    const GlyphCaptionPlacement place =
        PlaceGlyphAndCaption(face.size(), picture.size(), captionSize, layout_, margin_, spacing_);

    if (!picture.isNull())
        painter.drawImage(place.glyph.translated(face.topLeft()).topLeft(), picture);
    const QRect caption = place.caption.translated(face.topLeft());
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::ButtonText));
    } else {
        painter.setPen(Qt::white);
        painter.drawText(caption.translated(1, 1), flags, text());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Dark));
    }
    painter.drawText(caption, flags, text());

    if (focused) {
        QPen dotted(palette().color(QPalette::WindowText));
        dotted.setDashPattern({1.0, 1.0});
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

}  // namespace brikkon
