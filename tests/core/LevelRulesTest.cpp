/*
 * Pins the level arithmetic: each level's fall interval is 0.7 times the one before, rounded, and
 * the target grows linearly with the level.
 */
#include "core/LevelRules.h"

#include <gtest/gtest.h>

using namespace brikkon;

TEST(LevelRules, FallIntervalsFollowTheTableAndStayAtOneMillisecond)
{
    const unsigned expected[] = {860, 602, 421, 295, 206, 144, 101, 71, 50, 35,
                                 24, 17, 12, 8, 6, 4, 3, 2, 1};
    for (int level = 1; level <= 19; ++level)
        EXPECT_EQ(FallIntervalForLevel(level), expected[level - 1]) << "level " << level;
    // One is a fixed point, since 0.7 rounds back up to 1, so the interval cannot reach zero.
    EXPECT_EQ(FallIntervalForLevel(255), 1u);
    EXPECT_EQ(NextFallInterval(1), 1u);
    // Halves go to the even neighbour: 295 x 0.7 = 206.5, 35 x 0.7 = 24.5.
    EXPECT_EQ(NextFallInterval(295), 206u);
    EXPECT_EQ(NextFallInterval(35), 24u);
}

TEST(LevelRules, LevelTargetsInLinesAndInColourBlocks)
{
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(LevelTarget(Variant::Tetris, level, 30), 30 + 6 * (level - 1));
        EXPECT_EQ(LevelTarget(Variant::ColorTetris, level, 30), 90 + 12 * (level - 1));
    }
    // 30 + 6 x 9 = 84 lines, and 3 x 30 + 12 x 9 = 198 blocks.
    EXPECT_EQ(LevelTarget(Variant::KidsPentix, 10, 30), 84);
    EXPECT_EQ(LevelTarget(Variant::ColorTetris, 10, 30), 198);
}
