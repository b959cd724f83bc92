/*
 * Checks that a snapshot carries a whole game: its well, figures, scores, level and speed. One
 * test plays a game, restores it into a differently built one and lets both play on. The others
 * restore hand-made boards and look at the running state, or at the colours read back from a new
 * snapshot.
 */
#include "GlassTestSupport.h"

#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

TEST(GlassSnapshot, RestoredGameTakesTheSameSnapshotAndPlaysOnAlike)
{
    for (Variant variant : {Variant::Tetris, Variant::AdvancedPentix, Variant::ColorTetris}) {
        GameSettings settings;
        settings.Difficulty = 3;
        settings.BlockSet = 7;
        HeadlessGame original(settings, variant, 12, 20, [] { return 77ull; });
        original.Glass().NewGame();
        for (int i = 0; i < 25; ++i)
            AutoPlayer::PlaceFigure(original);
        ASSERT_TRUE(original.Glass().Playing());
        original.Apply('T');
        const GameSnapshot saved = original.Glass().TakeSnapshot();

        // Variant, size, settings and seed all differ from the original, so whatever agrees after
        // the restore must have come from the snapshot.
        HeadlessGame copy(GameSettings{}, Variant::Tetris, 10, 24, [] { return 5ull; });
        copy.Glass().RestoreSnapshot(saved);
        EXPECT_EQ(copy.Glass().TakeSnapshot(), saved) << "variant " << VariantNumber(variant);
        EXPECT_EQ(copy.Glass().Settings().Pictures(), 42);
        // The figure in play and the next one are part of the snapshot: the
        // same moves land them alike, whatever the seed.
        for (const char* moves : {"LLUS", "RRRUS"}) {
            // Both games get the same move before either gets the next one. Two move strings are
            // enough, for the snapshot knows two figures; later ones depend on the seed, which is
            // why just the cells are compared at the end.
            for (const char* m = moves; *m; ++m) {
                original.Apply(*m);
                copy.Apply(*m);
            }
            ASSERT_EQ(copy.Glass().Figure() == nullptr, original.Glass().Figure() == nullptr);
        }
        EXPECT_EQ(copy.Glass().TakeSnapshot().Cells, original.Glass().TakeSnapshot().Cells)
            << "variant " << VariantNumber(variant);
    }
}

TEST(GlassSnapshot, RestoreStartsTheGameAtTheSavedLevelAndSpeed)
{
    GlassTest t;
    t.effects.log.clear();
    t.Restore({.rows = std::vector<std::string>(8, ".........."), .figure = "..../.XX./.XX./....",
               .x = 2, .y = 3, .level = 5, .toGo = 7, .score = 999});
    EXPECT_TRUE(t.Glass().Playing());
    EXPECT_TRUE(t.Glass().PieceActive());
    EXPECT_EQ(t.Glass().FallTimer().Interval(), 206u);
    EXPECT_EQ(t.Glass().Scores().GameScore(), 999u);
    EXPECT_EQ(t.Glass().Scores().ToGo(), 7);
    EXPECT_EQ(t.Glass().Figure()->Col(), 2);
    EXPECT_EQ(t.Glass().Figure()->Row(), 3);
    // "halt" is asked for but not expected: its absence shows that the restored game starts
    // without a halt.
    EXPECT_EQ(t.effects.Only({"capture", "menus", "resume", "halt"}),
              (std::vector<std::string>{"capture", "menus:running", "resume"}));
}

TEST(GlassSnapshot, ColorFigureKeepsTheColourOfEveryRow)
{
    GlassTest t(Variant::ColorTetris);
    t.Restore({.rows = std::vector<std::string>(6, ".........."), .figure = "..../..X./..X./..X.",
               .picture = 502, .x = 3, .y = 2, .variant = Variant::ColorTetris, .toGo = 90});
    const GameSnapshot s = t.Glass().TakeSnapshot();
    EXPECT_EQ(s.FigurePicture, 502);
    // The decimal digits of the picture colour the blocks from the top down, lowest digit first:
    // 502 gives 2, 0 and 5. Restore() writes 2 into every slot, so the other colours have to come
    // from the picture number.
    EXPECT_EQ(s.FigureSlots[1][2], std::optional<uint8_t>(2));
    EXPECT_EQ(s.FigureSlots[2][2], std::optional<uint8_t>(0));
    EXPECT_EQ(s.FigureSlots[3][2], std::optional<uint8_t>(5));
}
