/*
 * Checks that turning a falling figure back is the exact inverse of turning it forward. Shapes are
 * turned through the running game, restored from a text board, and their slot pictures are
 * compared; the three-colour column is turned directly on a TFigure, where the picture number
 * shows the colour order. A special figure must ignore the turn back and stay silent.
 */
#include "GlassTestSupport.h"

#include "core/Shapes.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

namespace {

std::vector<std::string> EmptyRows(int n) { return std::vector<std::string>(n, std::string(10, '.')); }

}  // namespace

TEST(GlassTurnBack, TurningBackIsTheTurnForwardUndoneForEveryShape)
{
    const VariantTraits& traits = Traits(Variant::Pentix);
    for (std::uint32_t n = 0; n < traits.Drawn; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        Board board{.rows = EmptyRows(8), .x = 3, .y = 3, .variant = Variant::Pentix};
        // A row takes five characters of the text, four cells and a slash, so row 2, column 1 is
        // character 11.
        for (std::size_t r = 0; r < 4; ++r)
            for (std::size_t c = 0; c < 4; ++c)
                board.figure[r * 5 + c] = traits.Shapes[n][r][c] ? 'X' : '.';
        GlassTest t(Variant::Pentix);
        t.Restore(board);
        const TFigure& figure = *t.Glass().Figure();
        // This has to be a copy, because figure refers to the live piece and changes with every
        // turn.
        const PictureMatrix start = figure.SlotPictures();
        t.Glass().RotateFigure();
        t.Glass().RotateFigureBack();
        EXPECT_EQ(figure.SlotPictures(), start) << "the turn undone";
        t.Glass().RotateFigureBack();
        const PictureMatrix back = figure.SlotPictures();
        t.Glass().RotateFigure();
        EXPECT_EQ(figure.SlotPictures(), start) << "the turn back undone";
        for (int turn = 0; turn < 3; ++turn)
            t.Glass().RotateFigure();
        EXPECT_EQ(figure.SlotPictures(), back) << "three turns forward";
    }
}

// Colours (units row 2, tens row 3, hundreds row 4) move up a row with the
// turn and down a row with the turn back.
TEST(GlassTurnBack, ColourColumnTurnedBackMovesItsColoursDown)
{
    TFigure figure(Variant::ColorTetris, 123, 0, Shape{}, 1, 1);
    figure.RotateProc();
    EXPECT_EQ(figure.PictureNumber(), 312);
    figure.RotateBackProc();
    EXPECT_EQ(figure.PictureNumber(), 123);
    // From 123 the units 3 move to the tens, the tens 2 to the hundreds, and the hundreds 1 wrap
    // round to the units.
    figure.RotateBackProc();
    EXPECT_EQ(figure.PictureNumber(), 231);
}

TEST(GlassTurnBack, SpecialFigureDoesNotTurnBack)
{
    GlassTest t(Variant::AdvancedTetris);
    const std::string eraser = "..../..X./..X./....";
    t.Restore({.rows = EmptyRows(6), .figure = eraser, .x = 3, .y = 3, .variant = Variant::AdvancedTetris,
               .special = true});
    t.effects.log.clear();
    t.Glass().RotateFigureBack();
    EXPECT_EQ(t.Glass().Figure()->Mask(), ShapeFromText(eraser));
    EXPECT_TRUE(t.effects.Sounds().empty());
}
