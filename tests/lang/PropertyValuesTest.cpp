/*
 * Checks the two conversions from text to a property value: StrToInt with its exact error message,
 * and SplitBySeparator for lists.
 */
#include "lang/PropertyValues.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace Qt::StringLiterals;

namespace {

TEST(StrToInt, ReadsTheNumbersThePlatformReads)
{
    // Hexadecimal may fill all 32 bits, so $FFFFFFFF wraps to -1, while decimal 2147483648 is out
    // of range and refused.
    const std::pair<QString, int> cases[] = {
        {u"42"_s, 42},       {u"  -7"_s, -7},           {u"+5"_s, 5},
        {u"$1F"_s, 31},      {u"0x10"_s, 16},           {u"$FFFFFFFF"_s, -1},
        {u"2147483647"_s, 2147483647}, {u"-2147483648"_s, -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StrToInt(text), value) << text.toStdString();
}

TEST(StrToInt, RefusesAnythingElseWithThePlatformsMessage)
{
    // Spaces are accepted before a number but not after it, and a digit outside ASCII is no digit
    // here.
    for (const QString& text : {u"abc"_s, u""_s, u"12 "_s, u"1.5"_s, u"-"_s, u"$"_s, u"2147483648"_s, u"٣"_s}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), u"'%1' is not a valid integer value"_s.arg(text));
        }
    }
}

TEST(SplitBySeparator, KeepsEmptyInnerItemsAndDropsAnEmptyTail)
{
    EXPECT_EQ(SplitBySeparator(u"a, ,b,"_s, u","_s), QStringList({u"a"_s, u""_s, u"b"_s}));
    // The separator matches whole, spaces included, so the bare ";" in "b;c" does not split.
    EXPECT_EQ(SplitBySeparator(u"a ; b;c"_s, u" ; "_s), QStringList({u"a"_s, u"b;c"_s}));
    EXPECT_EQ(SplitBySeparator(u" a,b "_s, QString()), QStringList({u"a,b"_s}));
    EXPECT_EQ(SplitBySeparator(u"one"_s, u","_s), QStringList({u"one"_s}));
}

}  // namespace
