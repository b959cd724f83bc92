#include "shell/TraceKeys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brikkon {
namespace {

// Keys and names are both kept in alphabetical order, so that a key added
// in one list and not at the same place in the other is caught here; a name
// with a blank would read as a key and a value.
TEST(TraceKeys, NamesAreDistinctOneWordAndInTheKeysOrder)
{
    EXPECT_TRUE(std::is_sorted(TraceKeyNames.begin(), TraceKeyNames.end()));
    EXPECT_EQ(std::adjacent_find(TraceKeyNames.begin(), TraceKeyNames.end()), TraceKeyNames.end());
    for (const std::string_view name : TraceKeyNames)
        EXPECT_TRUE(!name.empty() && name.find(' ') == std::string_view::npos) << name;
    EXPECT_EQ(TraceKeyName(TraceKey::Action), "action");
    EXPECT_EQ(TraceKeyName(TraceKey::Paused), "paused");
    EXPECT_EQ(TraceKeyName(TraceKey::WellSize), "well-size");
}

}  // namespace
}  // namespace brikkon
