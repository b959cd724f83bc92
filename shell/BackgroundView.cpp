/*
 * Paints the window's background in layers: the stretched picture, glass panes, frame bevels and
 * the preview figure. The setters store state and ask for a repaint, of the whole area or only of
 * the parts that changed, and paintEvent draws from that state. Scaled makes the stretched picture
 * on demand and keeps it until the size or the picture changes. The preview's blocks are found by
 * one walk, used both for painting and for working out the area to repaint.
 */
#include "shell/BackgroundView.h"

#include "app/BlockImageList.h"
#include "components/GlassPane.h"
#include "core/TNextWindow.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace brikkon {

// Two rings, as a sunken box has them: grey over dark at the top and left,
// white over light grey at the bottom and right. The grey and white rings
// show on a dark picture, the dark and light grey ones on a bright one.
void PaintLoweredBox(QPainter& painter, const QRect& box)
{
    // The four strips meet without overlapping, since the colours are translucent and a pixel
    // painted twice would come out stronger. A 10 by 10 box takes 9 + 8 + 10 + 9 = 36 pixels, its
    // exact outline.
    const auto ring = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
        painter.fillRect(r.left(), r.top() + 1, 1, r.height() - 2, topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height() - 1, bottomRight);
    };
    ring(box, QColor(128, 128, 128, 230), QColor(255, 255, 255, 230));
    ring(box.adjusted(1, 1, -1, -1), QColor(48, 48, 48, 230), QColor(200, 200, 200, 230));
}

BackgroundView::BackgroundView(const BlockImageList& images, QWidget* parent)
    : QWidget(parent)
    , images_(images)
{
    // Qt then does not clear the area before a paint, so paintEvent has to cover all of the dirty
    // part itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackgroundView::SetPicture(QImage picture)
{
    picture_ = std::move(picture);
    // Without this, Scaled would go on returning the old picture, or take it as its source when
    // the new one is null.
    scaled_ = QImage();
    update();
}

const QImage& BackgroundView::Scaled() const
{
    if (!scaled_.isNull() && scaled_.size() == size())
        return scaled_;
    // The source is dropped once stretched, so after a resize the last stretched picture becomes
    // the source for the next.
    if (picture_.isNull() && !scaled_.isNull())
        picture_ = scaled_;
    if (picture_.isNull()) {
        scaled_ = QImage(size(), QImage::Format_RGB32);
        scaled_.fill(Qt::black);
    } else {
        scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture_ = QImage();
    return scaled_;
}

void BackgroundView::SetFrames(const Rect& scorePanel, const Rect& nextFrame)
{
    scorePanel_ = ToQRect(scorePanel);
    nextFrame_ = ToQRect(nextFrame);
    update();
}

void BackgroundView::SetPreviewBox(const DesignScale& scale, const Rect& nextFrame, int captionHeight)
{
    scale_ = scale;
    previewFrame_ = nextFrame;
    previewCaptionHeight_ = captionHeight;
    PreviewChanged();
}

// The occupied part of the preview's own matrix is what gets centred.
PreviewPlacement BackgroundView::PreviewAt() const
{
    // Reads next_ and its preview without a check; ForEachPreviewBlock makes sure of both before
    // it calls this.
    return PreviewOrigin(scale_, previewFrame_, previewCaptionHeight_, next_->Preview()->Mask());
}

QRect BackgroundView::PreviewBlockRect(const TPoint& block) const
{
    return ToQRect(PreviewAt().CellRect(block.Col(), block.Row()));
}

template <class Visit>
void BackgroundView::ForEachPreviewBlock(const Visit& visit) const
{
    const TFigure* preview = next_ ? next_->Preview() : nullptr;
    if (!preview)
        return;
    const PreviewPlacement at = PreviewAt();
    // Slots count from 1, and an empty one is passed over.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const auto& block = preview->Slot(r, c))
                visit(*block, ToQRect(at.CellRect(block->Col(), block->Row())));
}

void BackgroundView::SetPanelGlass(bool glass)
{
    if (glass == panelGlass_)
        return;
    panelGlass_ = glass;
    // The panes reach beyond the panels, so repainting just the two frames would leave their edges
    // behind.
    update();
}

void BackgroundView::SetShowBorders(bool show)
{
    showBorders_ = show;
    // The bevel lies inside the frames, so these two areas are enough.
    update(scorePanel_);
    update(nextFrame_);
}

void BackgroundView::SetNextWindow(const TNextWindow* next)
{
    next_ = next;
    PreviewChanged();
}

// Only the old and the new preview need painting again.
void BackgroundView::PreviewChanged()
{
    // The old area is marked before it is forgotten, or the previous figure would stay on screen.
    // The new one is the union of the block rectangles, and stays empty without a preview.
    update(previewArea_);
    previewArea_ = QRect();
    ForEachPreviewBlock([this](const TPoint&, const QRect& at) { previewArea_ |= at; });
    update(previewArea_);
}

void BackgroundView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawImage(dirty, Scaled(), dirty);
    if (panelGlass_) {
        // As the backgrounds have it: four design pixels round each panel.
        painter.setRenderHint(QPainter::Antialiasing);
        // At a scale of 1.5 each pane reaches 6 pixels past its panel on every side.
        for (const QRect& panel : {scorePanel_, nextFrame_}) {
            const QRectF pane = QRectF(panel).adjusted(-4 * scale_.Sx(), -4 * scale_.Sy(), 4 * scale_.Sx(),
                                                       4 * scale_.Sy());
            PaintGlassPane(painter, pane, NightGlass(), 6 * std::min(scale_.Sx(), scale_.Sy()));
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (showBorders_) {
        PaintLoweredBox(painter, scorePanel_);
        PaintLoweredBox(painter, nextFrame_);
    }
    // Drawn last, so that the figure lies over the glass and the frames.
    ForEachPreviewBlock([&](const TPoint& block, const QRect& at) {
        painter.drawPixmap(at.topLeft(), images_.Picture(block.BlockSet(), block.Tag(), at.size()));
    });
}

}  // namespace brikkon
