/*
 * Checks which picture numbers belong to each block set and that BlockImageList serves them at the
 * requested size. An unknown set or an index past the end gives an empty result, not an error.
 */
#include "app/BlockImageList.h"

#include <gtest/gtest.h>

#include <vector>

namespace brikkon {
namespace {

TEST(BlockImageList, EachSetListsItsSixPicturesAndMiscListsAllByPictureNumber)
{
    EXPECT_EQ(BlockSetResourceIds(0), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(BlockSetResourceIds(6), (std::vector<int>{61, 62, 63, 64, 65, 66}));
    const std::vector<int> misc = BlockSetResourceIds(7);
    ASSERT_EQ(misc.size(), 42u);
    // Misc goes across the sets: the first picture of all seven, then the second of each, from 2
    // on.
    EXPECT_EQ(std::vector<int>(misc.begin(), misc.begin() + 8), (std::vector<int>{1, 11, 21, 31, 41, 51, 61, 2}));
    EXPECT_EQ(misc.back(), 66);
    EXPECT_TRUE(BlockSetResourceIds(8).empty());
}

TEST(BlockImageList, PicturesComeAtTheCellSizeAndSixteenPixelsIsTheSmallDrawing)
{
    BlockImageList images;
    images.SetBlockSet(3);
    ASSERT_EQ(images.Count(), 6);
    const QImage small(QStringLiteral(":/blocks/35.png"));
    // Index 4 of set 3 is picture 35, that is 3 * 10 + 4 + 1. Converting to the same format leaves
    // only the pixels to compare.
    EXPECT_EQ(images.Picture(4, QSize(16, 16)).toImage().convertToFormat(small.format()), small);
    EXPECT_EQ(images.Picture(4, QSize(24, 20)).size(), QSize(24, 20));
    EXPECT_TRUE(images.Picture(6, QSize(16, 16)).isNull());
    images.SetBlockSet(9);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_TRUE(images.Picture(0, QSize(16, 16)).isNull());
}

}  // namespace
}  // namespace brikkon
