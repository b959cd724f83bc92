#include "shell/Rounding.h"

#include <gtest/gtest.h>

#include <utility>

using namespace brikkon;

TEST(Rounding, RoundsHalvesToTheEvenNeighbour)
{
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.49f, 3},
                                           {3.51f, 4}, {-0.5f, 0}, {-1.5f, -2}, {7.0f, 7}};
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(RoundHalfEven(v), expected) << v;
}

TEST(Rounding, KeepsTheDoublePrecisionOfTheJoystickAverage)
{
    // Just off a half in double precision, exactly a half as a float.
    EXPECT_EQ(RoundHalfEven(0.5000000001), 1);
    EXPECT_EQ(RoundHalfEven(3.4999999999), 3);
}
