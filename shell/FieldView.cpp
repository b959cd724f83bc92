/*
 * Paints the well from the TGlass model and decides when to do so. Changes arrive through
 * RequestRepaint, which updates at once for a player's move and otherwise spaces paints by the
 * display's refresh. paintEvent draws from back to front and records the cells of the figure and
 * its shadow, which the next small repaint needs to clear them. Without a glass only the
 * background and the border appear.
 */
#include "shell/FieldView.h"

#include "app/BlockImageList.h"
#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/FieldLayout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace brikkon {

FieldView::FieldView(const BlockImageList& images, const BackgroundView& background, QWidget* parent)
    : QWidget(parent)
    , images_(images)
    , background_(background)
{
    // Qt no longer clears the area first, so paintEvent must cover all of it; drawing the
    // background does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void FieldView::RequestRepaint()
{
    if (playerMoving_) {
        playerChanged_ = true;
        // A change of the fall still waiting for its frame goes with it.
        if (figureOnly_ && !frameTimer_.isActive()) {
            // Old and new cells are both needed, or the figure would leave a trail.
            update(figurePainted_ + FigureRegion() + landingPainted_ + LandingRegion());
        } else {
            frameTimer_.stop();
            update();
        }
        return;
    }
    // The waiting paint reads the model when it runs, so it will show this change too.
    if (frameTimer_.isActive())
        return;
    const QScreen* display = screen();
    // Without a usable rate 60 Hz is assumed, giving a frame of 16 ms: a change 5 ms after the
    // last paint waits another 11.
    const qreal refresh = display && display->refreshRate() > 1 ? display->refreshRate() : 60;
    const auto frame = static_cast<qint64>(1000 / refresh);
    // Before the first paint a full frame counts as elapsed, so nothing waits.
    const qint64 since = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : frame;
    if (since >= frame)
        update();
    else
        frameTimer_.start(static_cast<int>(frame - since));
}

void FieldView::SetGlass(const TGlass* glass)
{
    // The view does not own the glass and reads it at each paint, so no paint may come between the
    // glass's end and the next SetGlass.
    glass_ = glass;
    update();
}

void FieldView::SetShowBorder(bool show)
{
    showBorder_ = show;
    update();
}

void FieldView::SetShowLandingPlace(bool show)
{
    showLandingPlace_ = show;
    update();
}

QRect FieldView::BlockRect(const TPoint& block) const
{
    return CellRect(block.Col(), block.Row());
}

QRect FieldView::CellRect(int col, int row) const
{
    const WellGeometry well{width(), height(), glass_->RowCount(), glass_->ColCount()};
    return ToQRect(well.CellRect(col, row));
}

QRegion FieldView::FigureRegion() const
{
    QRegion cells;
    if (const TFigure* figure = glass_ ? glass_->Figure() : nullptr)
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (const auto& block = figure->Slot(r, c))
                    cells += BlockRect(*block);
    return cells;
}

QRegion FieldView::LandingRegion() const
{
    QRegion cells;
    if (showLandingPlace_ && glass_)
        for (const TGlass::WellCell& cell : glass_->LandingCells())
            cells += CellRect(cell.col, cell.row);
    return cells;
}

// The figure's own picture, faint, in the empty cells, and a frame dark
// outside and light inside that stands out on any picture and background;
// an eraser's target keeps its block and gets the frame alone.
QRegion FieldView::PaintLandingPlace(QPainter& painter, const QRect& dirty) const
{
    const TFigure* figure = glass_->Figure();
    std::optional<TPoint> picture;
    // The first filled slot supplies the picture for the whole shadow; without a figure only
    // frames are drawn.
    for (int r = 1; r <= 4 && figure && !picture; ++r)
        for (int c = 1; c <= 4 && !picture; ++c)
            picture = figure->Slot(r, c);
    QRegion cells;
    for (const TGlass::WellCell& cell : glass_->LandingCells()) {
        const QRect at = CellRect(cell.col, cell.row);
        // Added before the dirty test because paintEvent stores the result: a skipped cell would
        // be missing from the next small repaint.
        cells += at;
        if (!at.intersects(dirty))
            continue;
        if (picture && glass_->Cell(cell.row, cell.col) == WellGrid::Empty) {
            painter.setOpacity(0.35);
            painter.drawPixmap(at.topLeft(), images_.Picture(picture->BlockSet(), picture->Tag(), at.size()));
            painter.setOpacity(1.0);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 170), 1));
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
        // In a 16-pixel cell this frame covers pixels 0 to 15 and the light one 1 to 14.
        painter.drawRect(at.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(QColor(255, 255, 255, 210), 1));
        painter.drawRect(at.adjusted(1, 1, -2, -2));
    }
    return cells;
}

void FieldView::paintEvent(QPaintEvent* event)
{
    // Restarted by the paint itself, not by the request, so the spacing follows what was really
    // shown.
    sinceLastPaint_.start();
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The source is shifted by the view's position in background_, so the picture continues
    // without a seam; mapTo requires background_ to be an ancestor of this view.
    painter.drawImage(dirty, background_.Scaled(), dirty.translated(mapTo(&background_, QPoint())));
    if (glass_) {
        figurePainted_ = FigureRegion();
        const auto paintBlock = [&](const TPoint& block) {
            const QRect at = BlockRect(block);
            if (at.intersects(dirty))
                painter.drawPixmap(at.topLeft(), images_.Picture(block.BlockSet(), block.Tag(), at.size()));
        };
        for (int r = 1; r <= glass_->RowCount(); ++r)
            for (int c = 1; c <= glass_->ColCount(); ++c)
                if (const auto& block = glass_->Block(r, c))
                    paintBlock(*block);
        // Painted after the well's blocks, so that an eraser's frame lies on its target, and
        // before the figure, which covers the shadow where they overlap.
        landingPainted_ = showLandingPlace_ ? PaintLandingPlace(painter, dirty) : QRegion();
        if (const TFigure* figure = glass_->Figure())
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 4; ++c)
                    if (const auto& block = figure->Slot(r, c))
                        paintBlock(*block);
    }
    if (showBorder_)
        PaintLoweredBox(painter, rect());
}

}  // namespace brikkon
