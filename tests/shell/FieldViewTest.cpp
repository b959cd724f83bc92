#include "app/BlockImageList.h"
#include "core/ManualTimer.h"
#include "core/TGlass.h"
#include "core/TPoint.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"

#include <QCoreApplication>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// The window's answer to a changed well.
struct Repainting : GameEffects {
    FieldView* field = nullptr;
    bool ConfirmStop() override { return true; }
    bool EnterBestScore(uint32_t, Variant) override { return false; }
    void WellChanged() override { field->RequestRepaint(); }
};

// What the field painted.
struct PaintedRegion : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

void Paint()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class FieldViewTest : public ::testing::Test {
protected:
    FieldViewTest()
    {
        background.setFixedSize(634, 436);
        field.setGeometry(253, 25, 162, 386);
        field.SetGlass(&glass);
        effects.field = &field;
        background.show();
        // Before the first paint every change is painted at once: no frame
        // of the fall is left waiting when the test begins.
        glass.NewGame();
        Paint();
        field.installEventFilter(&region);
    }

    QRegion Landing() const
    {
        QRegion cells;
        for (const TGlass::WellCell& cell : glass.LandingCells())
            cells += field.BlockRect(TPoint(0, 0, cell.col, cell.row));
        return cells;
    }

    QRegion Figure() const
    {
        QRegion cells;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (const auto& block = glass.Figure()->Slot(r, c))
                    cells += field.BlockRect(*block);
        return cells;
    }

    ManualTimerFactory timers;
    Repainting effects;
    BlockImageList images;
    BackgroundView background{images};
    FieldView field{images, background, &background};
    TGlass glass{effects, timers, GameSettings{}, Variant::Tetris, 10, 24};
    PaintedRegion region;
};

TEST_F(FieldViewTest, AMoveOfTheFigureRepaintsOnlyTheCellsItLeftAndEntered)
{
    const QRegion left = Figure();
    {
        const FieldView::PlayerMove move(field, true);
        ASSERT_TRUE(glass.MoveFigureLeft());
        EXPECT_TRUE(move.Changed());
    }
    Paint();
    EXPECT_EQ(region.painted, left + Figure());
}

// The shadow moves with the figure: its old and new cells are repainted
// with the figure's, and the shadow is painted where it now lies.
TEST_F(FieldViewTest, AMoveRepaintsTheLandingPlaceItLeftAndEnteredWhileItIsShown)
{
    const QImage plain = field.grab().toImage();
    field.SetShowLandingPlace(true);
    Paint();
    const QRegion left = Figure() + Landing();
    region.painted = {};
    {
        const FieldView::PlayerMove move(field, true);
        ASSERT_TRUE(glass.MoveFigureLeft());
    }
    Paint();
    EXPECT_EQ(region.painted, left + Figure() + Landing());
    ASSERT_FALSE(Landing().intersects(Figure())) << "the shadow lies on the floor, the figure at the top";

    // The corner of a shadow cell is its frame's, on the floor's picture.
    const QPoint corner = Landing().begin()->topLeft();
    EXPECT_NE(field.grab().toImage().pixel(corner), plain.pixel(corner));
    field.SetShowLandingPlace(false);
    Paint();
    EXPECT_EQ(field.grab().toImage().pixel(corner), plain.pixel(corner));
}

TEST_F(FieldViewTest, ARefusedMoveChangesNothingAndADropRepaintsTheWholeWell)
{
    while (glass.MoveFigureLeft()) {
    }
    Paint();
    region.painted = {};
    {
        const FieldView::PlayerMove move(field, true);
        EXPECT_FALSE(glass.MoveFigureLeft());
        EXPECT_FALSE(move.Changed());
    }
    {
        const FieldView::PlayerMove move(field, false);
        glass.DropFigure();
        EXPECT_TRUE(move.Changed());
    }
    Paint();
    EXPECT_EQ(region.painted, QRegion(field.rect()));
}

}  // namespace
}  // namespace brikkon
