/*
 * Checks what a change of block set does to a game under way: blocks and figures already made keep
 * their set, and later draws use the new one. MiscGame first plays with the "Misc" set until the
 * well holds a picture beyond the first six. The tests then choose another set and look at the
 * live blocks, or at the cells after a save and a load.
 */
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/SavedGameFile.h"

#include <gtest/gtest.h>

#include <set>

using namespace brikkon;

namespace {

// A "Misc" game played until its well holds pictures that no six-picture
// set has.
struct MiscGame {
    MiscGame() : game(Misc(), Variant::Tetris, 10, 24, [] { return 41ull; })
    {
        game.Glass().NewGame();
        // Gives up after 12 figures, so each test asserts first that such a picture was found.
        for (int i = 0; i < 12 && !WellHoldsMiscOnlyPictures(); ++i)
            AutoPlayer::PlaceFigure(game);
    }

    static GameSettings Misc()
    {
        GameSettings settings;
        settings.BlockSet = 7;
        return settings;
    }

    bool WellHoldsMiscOnlyPictures() const
    {
        // The snapshot is a temporary, but binding its member in the loop keeps it alive until the
        // loop ends. Empty cells hold no value and are skipped.
        for (const auto& cell : game.Glass().TakeSnapshot().Cells)
            if (cell && *cell >= 6)
                return true;
        return false;
    }

    void ChooseSet(int set)
    {
        // Starting from the current settings changes the block set and nothing else.
        GameSettings settings = game.Glass().Settings();
        settings.BlockSet = set;
        game.Glass().SetSettings(settings);
    }

    HeadlessGame game;
};

// Collects pairs of set and picture number. Equal pairs collapse, so a comparison shows which
// pictures stand in the well, not where or how many.
std::set<std::pair<int, int>> StandingPictures(const TGlass& glass)
{
    std::set<std::pair<int, int>> pictures;
    for (int r = 1; r <= glass.RowCount(); ++r)
        for (int c = 1; c <= glass.ColCount(); ++c)
            if (const auto& block = glass.Block(r, c))
                pictures.insert({block->BlockSet(), block->Tag()});
    return pictures;
}

}  // namespace

TEST(BlockSetChange, StandingBlocksAndTheNextFigureKeepTheSetTheyWereMadeWith)
{
    MiscGame misc;
    ASSERT_TRUE(misc.WellHoldsMiscOnlyPictures());
    TGlass& glass = misc.game.Glass();
    const auto before = StandingPictures(glass);
    // Read before the change, to recognise the waiting figure when it enters.
    const int nextImage = glass.NextImage();

    misc.ChooseSet(0);
    EXPECT_EQ(StandingPictures(glass), before);
    for (const auto& [set, tag] : before)
        EXPECT_EQ(set, 7);

    // Without a new draw the next figure enters as it was drawn, from "Misc".
    misc.game.Apply('S');
    ASSERT_NE(glass.Figure(), nullptr);
    EXPECT_EQ(glass.Figure()->PictureNumber(), nextImage);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (const auto& block = glass.Figure()->Slot(r, c)) {
                EXPECT_EQ(block->BlockSet(), 7);
            }
        }
    }
    // The figure drawn after the change is of the new set.
    const TFigure* preview = glass.NextWindow().Preview();
    ASSERT_NE(preview, nullptr);
    // A six-picture set numbers its pictures 0 to 5.
    EXPECT_LT(glass.NextImage(), 6);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (const auto& block = preview->Slot(r, c)) {
                EXPECT_EQ(block->BlockSet(), 0);
            }
        }
    }

    misc.ChooseSet(7);
    // Looks for each earlier pair instead of comparing whole sets, because a figure has landed
    // meanwhile and may have added pictures.
    for (const auto& [set, tag] : before)
        EXPECT_TRUE(StandingPictures(glass).contains({set, tag})) << "tag " << tag;
}

TEST(BlockSetChange, AGameSavedAfterLeavingMiscNamesEachPictureByItsNumberAndReadsBack)
{
    MiscGame misc;
    ASSERT_TRUE(misc.WellHoldsMiscOnlyPictures());
    misc.ChooseSet(2);
    const GameSnapshot game = misc.game.Glass().TakeSnapshot();
    // The snapshot names the newly chosen set although some cells still hold "Misc" numbers; the
    // encoder has to reconcile the two.
    EXPECT_EQ(game.BlockSet, 2);

    for (SavedGameFormat format : {SavedGameFormat::Original, SavedGameFormat::Lossless}) {
        const auto read = DecodeGame(EncodeGame(game, format));
        ASSERT_TRUE(read.has_value()) << "the file names only pictures of its set";
        ASSERT_EQ(read->Cells.size(), game.Cells.size());
        for (std::size_t i = 0; i < game.Cells.size(); ++i) {
            if (!game.Cells[i])
                continue;
            // Index 7 (i - 1) + s of "Misc" is picture i of set s.
            const int tag = *game.Cells[i];
            // A number below 6 is kept, so 4 stays 4. Tag 16 is 7 * 2 + 2, the third picture of
            // set 2, and reads back as 16 / 7 = 2, counted from zero.
            EXPECT_EQ(read->Cells[i], std::optional<uint8_t>(tag < 6 ? tag : tag / 7)) << "cell " << i;
        }
    }
}
