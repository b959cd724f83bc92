#include "shell/KeyRepeat.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// The repeats a key held from 0 to `held` ms makes, asked for every ms as a
// timer would, and asked once at the end: both count the same.
TEST(KeyRepeat, AHeldKeyRepeatsAfterItsDelayAtItsRate)
{
    const struct {
        int delay;
        int rate;
        std::int64_t held;
        int repeats;
    } cases[] = {
        {150, 30, 1000, 25},  // at 183, 216, ... 983: every 33 1/3 ms from 150
        {150, 30, 182, 0},    // a tap is one move
        {150, 30, 183, 1},
        {0, 60, 1000, 60},    // no delay: the first repeat one period after the press
        {500, 5, 1000, 2},    // 700, 900
        {0, 5, 199, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " ms, " << c.rate << "/s, held " << c.held);
        KeyRepeat stepped;
        stepped.Press(37, PieceAction::MoveLeft, {c.delay, c.rate}, 0);
        int counted = 0;
        for (std::int64_t now = 0; now <= c.held; ++now)
            counted += stepped.TakeDue(now);
        EXPECT_EQ(counted, c.repeats);
        KeyRepeat once;
        once.Press(37, PieceAction::MoveLeft, {c.delay, c.rate}, 0);
        EXPECT_EQ(once.TakeDue(c.held), c.repeats);
        EXPECT_EQ(once.TakeDue(c.held), 0) << "each repeat is counted once";
    }
}

TEST(KeyRepeat, OnlyTheHeldKeysReleaseStopsItAndANewPressTakesOver)
{
    KeyRepeat repeat;
    EXPECT_FALSE(repeat.NextDue());
    repeat.Press(37, PieceAction::MoveLeft, {100, 10}, 1000);
    EXPECT_EQ(repeat.NextDue(), 1200);
    repeat.Release(39);
    EXPECT_EQ(repeat.TakeDue(1300), 2) << "another key's release changes nothing";
    repeat.Press(39, PieceAction::MoveRight, {100, 10}, 1350);
    EXPECT_EQ(repeat.Action(), PieceAction::MoveRight);
    EXPECT_EQ(repeat.TakeDue(1549), 0) << "the new key's delay runs from its own press";
    repeat.Release(37);
    EXPECT_TRUE(repeat.Holding());
    repeat.Release(39);
    EXPECT_FALSE(repeat.Holding());
    EXPECT_EQ(repeat.Action(), PieceAction::None);
    EXPECT_EQ(repeat.TakeDue(5000), 0);
    EXPECT_FALSE(repeat.NextDue());
}

}  // namespace
}  // namespace brikkon
