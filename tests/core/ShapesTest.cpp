/*
 * Checks the shape tables, the random choice of shapes and pictures, the turning of figures and
 * the random source underneath. Text renders a shape as a string, so that table entries, drawn
 * shapes and figure masks can be compared and read in a failure message. The tests that draw use
 * fixed seeds, which makes their statistical limits give the same result on each run.
 */
#include "core/Random.h"
#include "core/Shapes.h"
#include "core/TFigure.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace brikkon;

namespace {

// Rows run from top to bottom, joined by slashes with none at the ends, so a shape gives 19
// characters.
std::string Text(const Shape& s)
{
    std::string t;
    for (int r = 0; r < 4; ++r) {
        if (r)
            t += '/';
        for (int c = 0; c < 4; ++c)
            t += s[r][c] ? 'X' : '.';
    }
    return t;
}

}  // namespace

TEST(Shapes, TablesHaveTheirSizesAndBlockCounts)
{
    struct Case {
        std::span<const Shape> table;
        size_t size;
        // Pairs must ascend by entry, because the last one reached wins: Tetris entry 28 passes
        // {0, 4} and then {28, 1}, so one block is expected, not four.
        std::vector<std::pair<size_t, int>> firstEntryWithBlocks;  // from entry on, blocks
    };
    const Case cases[] = {
        {TetrisShapes(), 30, {{0, 4}, {28, 1}, {29, 2}}},
        {PentixShapes(), 50, {{0, 5}, {48, 1}, {49, 2}}},
        {SmallShapes(), 16, {{0, 1}, {4, 2}, {8, 3}}},
        {KidsTetrisShapes(), 44, {{0, 1}, {4, 2}, {8, 3}, {16, 4}}},
        {KidsPentixShapes(), 92, {{0, 1}, {4, 2}, {8, 3}, {16, 4}, {44, 5}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.table.size(), c.size);
        for (size_t i = 0; i < c.table.size(); ++i) {
            int expected = 0;
            for (const auto& [from, blocks] : c.firstEntryWithBlocks)
                if (i >= from)
                    expected = blocks;
            EXPECT_EQ(BlockCount(c.table[i]), expected) << "table of " << c.size << " entry " << i;
        }
    }
    EXPECT_EQ(BlockCount(ColorShape()), 3);
}

TEST(Shapes, EntriesReadAsPrinted)
{
    EXPECT_EQ(Text(TetrisShapes()[0]), "..../..X./.XXX/....");
    EXPECT_EQ(Text(TetrisShapes()[24]), "..X./..X./..X./..X.");
    EXPECT_EQ(Text(TetrisShapes()[29]), "..../..X./..X./....");
    EXPECT_EQ(Text(PentixShapes()[9]), "...X/.XXX/.X../....");
    EXPECT_EQ(Text(PentixShapes()[33]), "..../X.../XXXX/....");
    EXPECT_EQ(Text(PentixShapes()[48]), Text(TetrisShapes()[28]));
    EXPECT_EQ(Text(SmallShapes()[15]), "..../.XX./..X./....");
    // The kids' tables start with 16 small shapes and go on with the ordinary figures, without the
    // specials: 16 + 28 = 44 entries for Tetris, then 44 + 48 = 92 for Pentix, whose last entry 91
    // matches Pentix entry 47.
    EXPECT_EQ(Text(KidsTetrisShapes()[16]), Text(TetrisShapes()[0]));
    EXPECT_EQ(Text(KidsPentixShapes()[44]), Text(PentixShapes()[0]));
    EXPECT_EQ(Text(KidsPentixShapes()[91]), Text(PentixShapes()[47]));
    EXPECT_EQ(Text(ColorShape()), "..../..X./..X./..X.");
}

TEST(Shapes, OrdinaryVariantsNeverDrawSpecialFigures)
{
    Random random(5);
    for (Variant variant : {Variant::Tetris, Variant::Pentix, Variant::ColorTetris, Variant::KidsTetris,
                            Variant::KidsPentix}) {
        for (int i = 0; i < 3000; ++i) {
            const ShapeDraw draw = ChooseShape(variant, false, random);
            EXPECT_FALSE(draw.special);
            if (variant == Variant::Tetris) {
                // Compares the cells as well, so a special shape that comes without its flag is
                // caught too.
                ASSERT_NE(Text(draw.shape), Text(TetrisShapes()[28]));
                ASSERT_NE(Text(draw.shape), Text(TetrisShapes()[29]));
            }
        }
    }
}

TEST(Shapes, AdvancedVariantsDrawSpecialsButNeverTwoInARow)
{
    Random random(9);
    for (Variant variant : {Variant::AdvancedTetris, Variant::AdvancedPentix}) {
        // Of 5000 draws about 167 should be special for Tetris and 200 for Pentix; the limits of
        // 100 and 300 leave room for chance.
        int specials = 0;
        for (int i = 0; i < 5000; ++i) {
            const ShapeDraw draw = ChooseShape(variant, true, random);
            // Passing true stands for a special figure just before, after which no other may
            // follow. The call with false may give one, and its results are counted.
            ASSERT_FALSE(draw.special);
            specials += ChooseShape(variant, false, random).special;
        }
        // About 1/30 (Tetris, after the second draw) and 2/50 (Pentix).
        EXPECT_GT(specials, 100) << "variant " << VariantNumber(variant);
        EXPECT_LT(specials, 300) << "variant " << VariantNumber(variant);
    }
}

TEST(Shapes, ColorTetrisUsesDifficultyPlusThreeColoursEvenWithFortyTwoPictures)
{
    Random random(3);
    for (int difficulty : {1, 2, 3}) {
        std::set<int> colours;
        for (int i = 0; i < 2000; ++i) {
            const int number = ChooseNextImage(Variant::ColorTetris, 42, difficulty, random);
            ASSERT_LT(number, 1000);
            // Splits the number into three colour digits, lowest first. 21 gives 1, 2 and 0, so a
            // missing leading digit counts as colour 0.
            for (int n = number, k = 0; k < 3; ++k, n /= 10)
                colours.insert(n % 10);
        }
        EXPECT_EQ(static_cast<int>(colours.size()), difficulty + 3);
        // Count and highest value together fix the set: at difficulty 1, four colours with 3 as
        // the highest are 0 to 3.
        EXPECT_EQ(*colours.rbegin(), difficulty + 2);
    }
}

TEST(Shapes, OtherVariantsDrawAnyPictureOfTheSet)
{
    Random random(4);
    std::set<int> pictures;
    for (int i = 0; i < 5000; ++i)
        pictures.insert(ChooseNextImage(Variant::Tetris, 42, 1, random));
    EXPECT_EQ(pictures.size(), 42u);
    EXPECT_EQ(*pictures.rbegin(), 41);
}

TEST(Figure, RotateCellsTurnsTheMatrixCounterClockwise)
{
    const auto slots = [](const TFigure& f) { return Text(f.Mask()); };
    // The whole four-by-four matrix turns, not the block about itself, so even a single block
    // changes its slot: (row, col) goes to (5 - col, row).
    TFigure single(Variant::KidsTetris, 2, 0, SmallShapes()[0], 1, 1);
    single.RotateProc();
    EXPECT_EQ(slots(single), "..../..X./..../....");  // row 3, col 3 -> row 2, col 3

    TFigure square(Variant::Tetris, 1, 0, TetrisShapes()[12], 1, 1);
    square.RotateProc();
    EXPECT_EQ(slots(square), Text(TetrisShapes()[12]));

    for (size_t i = 0; i < 28; ++i) {
        TFigure f(Variant::Tetris, 1, 0, TetrisShapes()[i], 1, 1);
        for (int turn = 0; turn < 4; ++turn)
            f.RotateProc();
        EXPECT_EQ(slots(f), Text(TetrisShapes()[i])) << "entry " << i;
    }
}

TEST(Figure, TurnsKeepBlocksOnTheirSlotPositions)
{
    TFigure f(Variant::Tetris, 3, 0, TetrisShapes()[0], 8, 4);
    f.RotateProc();
    f.ShiftLeft();
    f.ShiftDown();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const auto& b = f.Slot(r, c)) {
                // Started at column 8, row 4 and moved one left and one down, slot (1, 1) stands
                // at column 7, row 5. The filled slot (2, 3) is therefore at column 9, row 6.
                EXPECT_EQ(b->Col(), 7 + (c - 1));
                EXPECT_EQ(b->Row(), 5 + (r - 1));
                EXPECT_EQ(b->Tag(), 3);
            }
}

TEST(Figure, ColorFigureCyclesItsColoursUpwards)
{
    // Picture 321: row 2 colour 1, row 3 colour 2, row 4 colour 3.
    TFigure f(Variant::ColorTetris, 321, 0, ColorShape(), 1, 1);
    EXPECT_EQ(f.CellCount(), 3);
    EXPECT_EQ(f.Slot(2, 3)->Tag(), 1);
    EXPECT_EQ(f.Slot(4, 3)->Tag(), 3);
    f.RotateProc();
    EXPECT_EQ(f.Slot(2, 3)->Tag(), 2);
    EXPECT_EQ(f.Slot(3, 3)->Tag(), 3);
    EXPECT_EQ(f.Slot(4, 3)->Tag(), 1);
    // The top block is the units digit: 2, 3, 1 from top to bottom gives 2 + 30 + 100 = 132. The
    // next two turns pass through 213 back to 321.
    EXPECT_EQ(f.PictureNumber(), 132);
    f.RotateProc();
    f.RotateProc();
    EXPECT_EQ(f.PictureNumber(), 321);
}

TEST(Random, SameSeedSameSequenceAndEveryValueInRange)
{
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t v = a.Next(7);
        EXPECT_EQ(v, b.Next(7));
        EXPECT_LT(v, 7u);
        differs = differs || v != c.Next(7);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Next(1), 0u);
    EXPECT_EQ(a.Next(0), 0u);
}

TEST(Random, BoundedDrawsAreUniform)
{
    // 60,000 draws of six values: each count lies well within 4 standard
    // deviations (about 365) of 10,000 unless the mapping is biased.
    Random random(2024);
    std::map<uint32_t, int> counts;
    for (int i = 0; i < 60000; ++i)
        ++counts[random.Next(6)];
    // A value that was not drawn has no map entry, so the loop below would miss it without this
    // count.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts)
        EXPECT_NEAR(count, 10000, 365) << "value " << value;
}
