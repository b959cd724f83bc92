#include "app/BlockImageList.h"
#include "core/ManualTimer.h"
#include "core/TGlass.h"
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
