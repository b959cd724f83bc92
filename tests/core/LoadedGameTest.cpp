// Games continued from saved files, including files no save of this program
// writes: whatever the reader accepts must play on, and whatever a game can
// reach must save and load again.
#include "GlassTestSupport.h"
#include "LoadedGameFiles.h"

#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/SavedGameFile.h"
#include "core/Shapes.h"

#include <gtest/gtest.h>

#include <climits>

using namespace brikkon;
using namespace brikkon::test;

namespace {

HeadlessGame& Restored(std::unique_ptr<HeadlessGame>& holder, const GameSnapshot& game, uint64_t seed = 9)
{
    GameSettings settings;
    settings.ShowNextFigure = game.ShowNextFigure;
    settings.BlockSet = game.BlockSet;
    holder = std::make_unique<HeadlessGame>(settings, game.Variant, game.ColCount, game.RowCount,
                                            [seed] { return seed; });
    holder->Glass().RestoreSnapshot(game);
    return *holder;
}

}  // namespace

TEST(LoadedGame, FigureWithoutBlocksCountsAsLandedAndTheNextOneEnters)
{
    // Down moves nothing; a tick or a drop brings in the file's next figure,
    // and the game plays on from there.
    for (const BlocklessFile& file : BlocklessFiles()) {
        for (const std::string actions : {"T", "S", "DT"}) {
            SCOPED_TRACE(std::string(file.name) + " / " + actions);
            const std::optional<GameSnapshot> loaded = DecodeGame(file.bytes);
            ASSERT_TRUE(loaded.has_value());
            std::unique_ptr<HeadlessGame> holder;
            HeadlessGame& game = Restored(holder, *loaded);
            TGlass& glass = game.Glass();
            EXPECT_EQ(glass.Figure(), nullptr);
            EXPECT_FALSE(glass.CurrentSpecial());
            for (char a : actions)
                game.Apply(a);
            ASSERT_NE(glass.Figure(), nullptr);
            EXPECT_EQ(glass.Figure()->Mask(), loaded->NextShape);
            EXPECT_EQ(glass.FiguresEntered(), 1u);
            EXPECT_EQ(glass.Cell(loaded->RowCount, 1), 1) << "the well is kept";
            for (char a : std::string("SSLSRSUTTTSD"))
                game.Apply(a);
            EXPECT_GE(glass.FiguresEntered(), 3u);
        }
    }
}

TEST(LoadedGame, FigureWithoutBlocksSavesAndLoadsAsItWas)
{
    const std::optional<GameSnapshot> loaded = DecodeGame(BlocklessFiles().front().bytes);
    ASSERT_TRUE(loaded.has_value());
    std::unique_ptr<HeadlessGame> holder;
    const GameSnapshot again = Restored(holder, *loaded).Glass().TakeSnapshot();
    EXPECT_EQ(DecodeGame(EncodeGame(again)), again);
    EXPECT_EQ(BlockCount(MaskOf(again.FigureSlots)), 0);
}

TEST(LoadedGame, TwoBlocksThatAreNotTheErasersShapeAreRefusedAndNeverShoot)
{
    // Blocks in the figure's first or last slot column, at either wall of the
    // widest and of the narrowest well: an eraser would shoot at slot column
    // 3, in or beyond the wall. A file cannot bring them in (a turn could make
    // them look like the eraser); restored as the ordinary figures they are,
    // they drop and land.
    struct Case {
        const char* figure;
        int cols;
        int rows;
        int x;
        int landedCol;
    };
    const Case cases[] = {
        {"X.../X.../..../....", 20, 48, 20, 20},
        {"...X/...X/..../....", 4, 4, -2, 1},
        {"..../..../XX../....", 4, 6, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        GameSnapshot g = BlocklessGame(Variant::AdvancedTetris, c.rows, c.cols);
        g.FigureX = c.x;
        g.FigureY = 1;
        const Shape shape = ShapeFromText(c.figure);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                if (shape[r][col])
                    g.FigureSlots[r][col] = uint8_t(3);
        g.FigurePicture = 3;
        EXPECT_FALSE(DecodeGame(EncodeGame(g)).has_value());

        std::unique_ptr<HeadlessGame> holder;
        HeadlessGame& game = Restored(holder, g);
        const uint32_t score = game.Glass().Scores().GameScore();
        game.Apply('S');
        EXPECT_EQ(game.Glass().FiguresEntered(), 1u);
        EXPECT_EQ(game.Glass().Scores().GameScore(), score);
        EXPECT_TRUE(game.Glass().Block(c.rows - 1, c.landedCol).has_value());
        for (int r = 1; r <= c.rows; ++r) {
            EXPECT_EQ(game.Glass().Cell(r, 0), 1) << "left wall, row " << r;
            EXPECT_EQ(game.Glass().Cell(r, c.cols + 1), 1) << "right wall, row " << r;
        }
    }
}

TEST(LoadedGame, SaveRightAfterAFillerShotUnderAnOverhangLoadsAgain)
{
    // The filler stands under the block in row 3; its shot completes row 6,
    // and that block falls into the filler's own cell.
    GlassTest t(Variant::AdvancedTetris, 4, 6);
    t.Restore({.rows = {"....", "....", ".1..", "....", "....", "1.11"},
               .figure = "..../..../..X./....",
               .picture = 2,
               .x = 0,
               .y = 2,
               .variant = Variant::AdvancedTetris,
               .special = true});
    t.Glass().DropFigure();
    ASSERT_EQ(t.Well(), (std::vector<std::string>{"....", "....", "....", ".1..", "....", "...."}));
    EXPECT_EQ(t.Glass().FigureY(), 2);

    const GameSnapshot saved = t.Glass().TakeSnapshot();
    const std::optional<GameSnapshot> loaded = DecodeGame(EncodeGame(saved));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, saved);
    std::unique_ptr<HeadlessGame> holder;
    HeadlessGame& game = Restored(holder, *loaded);
    EXPECT_EQ(game.Glass().TakeSnapshot(), saved);
    // The filler falls out of the block, lands and leaves nothing.
    for (int tick = 0; tick < 5 && game.Glass().FiguresEntered() == 0; ++tick)
        game.Apply('T');
    EXPECT_EQ(game.Glass().FiguresEntered(), 1u);
    EXPECT_EQ(game.Glass().Cell(4, 2), 1);
    EXPECT_EQ(game.Glass().Cell(6, 2), 0);
}

TEST(LoadedGame, CounterAtItsLeastValueRaisesTheLevelWithoutOverflow)
{
    GlassTest t(Variant::Tetris, 4, 6);
    t.Restore({.rows = {"....", "....", "....", "....", "....", "111."},
               .figure = "..../..../...X/...X",
               .picture = 1,
               .x = 1,
               .y = 3,
               .toGo = INT32_MIN});
    t.Glass().DropFigure();
    EXPECT_EQ(t.Glass().Scores().GameLevel(), 2);
    EXPECT_EQ(t.Glass().Scores().ToGo(), INT32_MIN + 36);
}

// A loaded game with a random well (about half its cells filled), a figure
// of the variant's table (in the Advanced variants most often a special one)
// somewhere it fits, and a random next figure.
std::optional<GameSnapshot> RandomLoadedGame(Random& chance)
{
    GameSnapshot g;
    g.Variant = VariantFromNumber(int(chance.Next(VariantCount)));
    g.RowCount = 5 + int(chance.Next(10));
    g.ColCount = 4 + int(chance.Next(5));
    g.BlockSet = int(chance.Next(8));
    g.ShowNextFigure = chance.Next(2) != 0;
    g.GameLevel = 1 + int(chance.Next(20));
    g.ToGo = 1 + int(chance.Next(30));
    const int pictures = g.BlockSet == 7 ? 42 : 6;
    for (int i = 0; i < g.RowCount * g.ColCount; ++i)
        g.Cells.push_back(chance.Next(2) ? std::optional<uint8_t>(uint8_t(chance.Next(uint32_t(pictures))))
                                         : std::nullopt);
    Random draw(chance.Next(1000));
    const ShapeDraw next = ChooseShape(g.Variant, false, draw);
    g.NextShape = next.shape;
    g.NextImage = ChooseNextImage(g.Variant, pictures, 3, draw);
    ShapeDraw figure = ChooseShape(g.Variant, false, draw);
    if (HasSpecialFigures(g.Variant) && chance.Next(2))
        figure = {TetrisShapes()[28 + chance.Next(2)], true};
    const int picture = ChooseNextImage(g.Variant, pictures, 3, draw);
    const Shape shape = Traits(g.Variant).Colors ? ColorShape() : figure.shape;
    g.FigurePicture = picture;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (shape[r][c])
                g.FigureSlots[r][c] = uint8_t(Traits(g.Variant).Colors ? 0 : picture);
    if (Traits(g.Variant).Colors) {
        g.FigureSlots[1][2] = uint8_t(picture % 10);
        g.FigureSlots[2][2] = uint8_t(picture / 10 % 10);
        g.FigureSlots[3][2] = uint8_t(picture / 100);
    }
    g.FigureX = int(chance.Next(uint32_t(g.ColCount + 3))) - 2;
    g.FigureY = int(chance.Next(uint32_t(g.RowCount + 3))) - 2;
    // The reader decides what is a loadable game.
    return DecodeGame(EncodeGame(g));
}

TEST(LoadedGame, EverySavedStateOfRandomPlayLoadsBackUnchanged)
{
    // New games and random loaded ones, played on with random inputs; after
    // every input the game is saved and loaded, and the loaded game must
    // equal it and take the same snapshot again.
    Random chance(2024);
    int states = 0;
    int loadedGames = 0;
    for (int round = 0; round < 600; ++round) {
        std::unique_ptr<HeadlessGame> game;
        if (round % 2 == 0) {
            std::optional<GameSnapshot> loaded;
            while (!loaded)
                loaded = RandomLoadedGame(chance);
            Restored(game, *loaded, uint64_t(round));
            ++loadedGames;
        } else {
            GameSettings settings;
            settings.Difficulty = 1 + int(chance.Next(3));
            settings.BlockSet = int(chance.Next(8));
            settings.ShowNextFigure = chance.Next(2) != 0;
            game = std::make_unique<HeadlessGame>(settings, VariantFromNumber(int(chance.Next(VariantCount))), 4 + int(chance.Next(5)),
                                                  5 + int(chance.Next(10)), [round] { return uint64_t(round); });
            game->Glass().NewGame();
        }
        for (int step = 0; step < 100 && game->Glass().Playing(); ++step) {
            game->Apply("LRRLDDUSSTT"[chance.Next(11)]);
            if (!game->Glass().Playing())
                break;
            const GameSnapshot saved = game->Glass().TakeSnapshot();
            const std::optional<GameSnapshot> loaded = DecodeGame(EncodeGame(saved));
            ASSERT_TRUE(loaded.has_value()) << "round " << round << " step " << step;
            ASSERT_EQ(*loaded, saved) << "round " << round << " step " << step;
            ++states;
            if (step % 15 == 0) {
                std::unique_ptr<HeadlessGame> copy;
                ASSERT_EQ(Restored(copy, *loaded).Glass().TakeSnapshot(), saved) << "round " << round;
            }
        }
    }
    EXPECT_EQ(loadedGames, 300);
    EXPECT_GT(states, 5000);
}
