#include "components/TBitBtnWithColor.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>

namespace brikkon {

namespace {

struct KindPreset {
    bool isDefault;
    bool isCancel;
    int modalResult;
    const char* resource;  // nullptr: the kind brings no glyph
};

using BtnKind = TBitBtnWithColorKind;

constexpr std::array<KindPreset, 4> kPresets{{
    {false, false, mrNone, nullptr},      // bkCustom
    {true, false, mrOk, "BBCOK"},         // bkOK
    {false, true, mrCancel, "BBCCANCEL"}, // bkCancel
    {true, false, mrYes, "BBCYES"},       // bkYes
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

GlyphCaptionPlacement PlaceGlyphAndCaption(QSize face, QSize glyph, QSize caption)
{
    const int spacing = glyph.width() == 0 || caption.width() == 0 ? 0 : 4;
    const int left = (face.width() - (glyph.width() + spacing + caption.width()) + 1) / 2;
    const auto centred = [&face](int x, QSize size) {
        return QRect(QPoint(x, (face.height() - size.height() + 1) / 2), size);
    };
    return {centred(left, glyph), centred(left + glyph.width() + spacing, caption)};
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
    // A new colour re-assigns the glyph, which leaves the kind's presets
    // behind: dialogs therefore set the colour before the kind.
    if (!glyph_.isNull())
        kind_ = BtnKind::bkCustom;
    GlyphChanged();
}

void TBitBtnWithColor::SetKind(TBitBtnWithColorKind kind)
{
    if (kind != BtnKind::bkCustom) {
        const KindPreset& preset = PresetOf(kind);
        default_ = preset.isDefault;
        QPushButton::setDefault(preset.isDefault);
        cancel_ = preset.isCancel;
        WatchWindow();
        modalResult_ = preset.modalResult;
        glyph_ = KindStrip(kind);
        numGlyphs_ = 2;
        setText({});
        GlyphChanged();
    }
    kind_ = kind;
    update();
}

void TBitBtnWithColor::Click()
{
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

// The kinds' strips hold the normal picture and, beside it, the disabled one.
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

    const int cell = state == Disabled ? 1 : 0;
    const QImage source = glyph_.copy(cell * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);

    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color_);
    QImage shape(width, height, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb px = source.pixel(x, y);
            if (isTransparent(px))
                continue;
            if (state == Disabled && (px & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK))
                px = highlight.rgb();
            else if (state == Disabled && (px & RGB_MASK) == (qRgb(128, 128, 128) & RGB_MASK))
                px = shadow.rgb();
            shape.setPixel(x, y, px);
        }
    }

    QPainter painter(&picture);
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
    const GlyphState state = isEnabled() ? Up : Disabled;
    const bool focused = IsFocusedButton();

    QRect face = rect();
    DrawFace(painter, face, pressed, focused);
    if (focused)
        face = rect().adjusted(1, 1, -1, -1);
    if (pressed)
        face.translate(1, 1);

    const QImage& picture = GlyphPicture(state);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QSize captionSize = text().isEmpty() ? QSize(0, 0) : fontMetrics().size(flags, text());
    const GlyphCaptionPlacement place =
        PlaceGlyphAndCaption(face.size(), picture.size(), captionSize);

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
