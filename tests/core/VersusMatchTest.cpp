/*
 * Plays matches between two wells and tests the computer players that drive them. A match is built
 * from settings, a variant, a well size and a seed, is given its players, is started, and then
 * runs on its own clock through PlayToEnd or AdvanceTo. Some tests drop the figures by hand to
 * control what each side does. The others let players act, partly through a wrapper that inspects
 * the well after each turn. The last test compares the planning board's removals with those of a
 * real well.
 */
#include "GlassTestSupport.h"

#include "core/ComputerPlayer.h"
#include "core/MovesPlayer.h"
#include "core/PlanBoard.h"
#include "core/VersusMatch.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace brikkon;
using namespace brikkon::test;

namespace {

// Time handed to PlayToEnd, 3,600,000 ms on the match clock; the tests then expect the match to be
// over, so a match that is still running shows up as a failure.
constexpr std::uint32_t HourMs = 60u * 60 * 1000;

// The result of one match in a form that can be compared whole: two runs count as equal when
// winner, end time, both scores and both row counts agree. An empty winner means that neither side
// won.
struct MatchEnd {
    std::optional<int> winner;
    std::uint32_t time = 0;
    std::array<uint32_t, 2> scores{};
    std::array<int, 2> sent{};
    friend bool operator==(const MatchEnd&, const MatchEnd&) = default;
};

MatchEnd PlayMatch(Variant variant, std::uint64_t seed, Strength a, Strength b)
{
    // The match and the two players get different seeds derived from one number: 11 gives 11 for
    // the match and 12 and 13 for the players. The same arguments therefore repeat the whole
    // match.
    VersusMatch match(GameSettings{}, variant, 8, 16, seed);
    ComputerPlayer first(a, seed + 1);
    ComputerPlayer second(b, seed + 2);
    // The match is given pointers to local players, so they have to stay alive while it plays.
    match.SetPlayer(0, &first);
    match.SetPlayer(1, &second);
    match.Start();
    match.PlayToEnd(HourMs);
    EXPECT_TRUE(match.Over());
    return {match.Winner(), match.Now(), {match.Well(0).Scores().GameScore(), match.Well(1).Scores().GameScore()},
            {match.RowsSent(0), match.RowsSent(1)}};
}

// Checks the well after every turn of its player: the blocks and cells
// agree, the figure stands on empty cells, and it moved no further than
// the actions the player applied (one column or one row each).
class CheckedPlayer : public VersusPlayer {
public:
    // Keeps a reference, so the wrapped player must outlive this one.
    explicit CheckedPlayer(VersusPlayer& player) : player_(player) {}

    int Play(TGlass& glass, std::uint32_t now) override
    {
        // The figure count and column are read before the turn, because the wrapped player may
        // drop the figure and bring in the next one.
        const std::uint32_t figure = glass.FiguresEntered();
        const int x = glass.FigureX();
        const int acted = player_.Play(glass, now);
        // The column is compared while the same figure is still falling. After a drop the new
        // figure stands at its own entry column, and the difference would say nothing about the
        // moves.
        if (glass.Figure() && glass.FiguresEntered() == figure) {
            EXPECT_LE(std::abs(glass.FigureX() - x), acted);
        }
        if (glass.Figure()) {
            EXPECT_TRUE(glass.FigureFits(glass.FigureX(), glass.FigureY(), glass.Figure()->Mask()));
        }
        // A cell value other than 0 and a block must go together at every position, both after
        // moves and after removals.
        for (int r = 1; r <= glass.RowCount(); ++r)
            for (int c = 1; c <= glass.ColCount(); ++c)
                EXPECT_EQ(glass.Cell(r, c) != 0, glass.Block(r, c).has_value()) << r << "," << c;
        actions += acted;
        return acted;
    }
    // Passed on unchanged, so the wrapper reports the same next action time as the player inside.
    std::optional<std::uint32_t> NextActionTime() const override { return player_.NextActionTime(); }

    // Sum of the actions over all turns; a test uses it to see that the player really did
    // something.
    int actions = 0;

private:
    VersusPlayer& player_;
};

}  // namespace

TEST(VersusMatch, OneSeedPlaysTheSameMatchAndBothWellsGetTheSameFigures)
{
    const MatchEnd first = PlayMatch(Variant::Tetris, 11, Strength::Hard, Strength::Normal);
    EXPECT_EQ(first, PlayMatch(Variant::Tetris, 11, Strength::Hard, Strength::Normal));
    EXPECT_NE(first, PlayMatch(Variant::Tetris, 12, Strength::Hard, Strength::Normal));
    EXPECT_TRUE(first.winner.has_value());
    EXPECT_GT(first.sent[0] + first.sent[1], 0);

    VersusMatch match(GameSettings{}, Variant::Pentix, 10, 20, 5);
    match.Start();
    // Dropped in the middle, the figures pile up alike until neither well
    // can take one.
    int figures = 0;
    for (; match.Well(0).Playing(); ++figures) {
        ASSERT_TRUE(match.Well(1).Playing());
        EXPECT_EQ(match.Well(0).Figure()->Mask(), match.Well(1).Figure()->Mask());
        EXPECT_EQ(match.Well(0).NextShape(), match.Well(1).NextShape());
        // Both wells drop before the clock moves on. If the figures do not fit any more, both
        // games end at the same match time, which is why no winner is expected below.
        match.Well(0).DropFigure();
        match.Well(1).DropFigure();
        match.AdvanceTo(match.Now() + 20);  // the drop re-arms
    }
    EXPECT_GT(figures, 3);
    EXPECT_FALSE(match.Well(1).Playing());
    EXPECT_FALSE(match.Winner().has_value());  // both ended at one moment
}

TEST(VersusMatch, RowsSentRiseInTheOtherWellWithTheSendersHoles)
{
    // Side 0 removes two rows at once with a line it drops at 50 ms; side 1
    // gets one garbage row at its next landing.
    VersusMatch match(GameSettings{}, Variant::Tetris, 10, 12, 3);
    match.Start();
    TGlass& sender = match.Well(0);
    // The snapshot is taken from the running game and edited, so everything not set here keeps its
    // value. EndGame then stops that game before the edited state is restored.
    GameSnapshot s = sender.TakeSnapshot();
    s.Cells.assign(120, std::nullopt);
    for (int r = 11; r <= 12; ++r)
        for (int c = 2; c <= 10; ++c)
            s.Cells[static_cast<size_t>((r - 1) * 10 + c - 1)] = 1;
    s.FigureSlots = {};
    for (int r = 0; r < 4; ++r)
        s.FigureSlots[static_cast<size_t>(r)][2] = 2;
    // The line fills matrix index 2, the third column, so x = -1 places it over well column 1. Its
    // drop completes both rows, and two rows send one.
    s.FigureX = -1;
    sender.EndGame();
    sender.RestoreSnapshot(s);
    sender.DropFigure();
    EXPECT_EQ(match.RowsSent(0), 1);
    EXPECT_EQ(match.Well(1).GarbageWaiting(), 1);
    // Well 1 was empty, so after this landing the garbage row is the bottom row, 12, with the
    // landed figure pushed up above it. Exactly one empty cell there is its hole.
    match.Well(1).DropFigure();
    int holes = 0;
    for (int c = 1; c <= 10; ++c)
        holes += !match.Well(1).Block(12, c).has_value();
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(match.Well(1).GarbageWaiting(), 0);
}

TEST(VersusMatch, TheWellThatCannotTakeAFigureLosesAndTheOtherStops)
{
    // Side 1 never moves: its figures pile up in the middle until one cannot enter.
    VersusMatch match(GameSettings{}, Variant::Tetris, 10, 14, 8);
    ComputerPlayer player(Strength::Normal, 1);
    MovesPlayer idle("");
    match.SetPlayer(0, &player);
    match.SetPlayer(1, &idle);
    match.Start();
    match.PlayToEnd(HourMs);
    ASSERT_TRUE(match.Over());
    EXPECT_EQ(match.Winner(), 0);
    EXPECT_FALSE(match.Well(1).Playing());
    EXPECT_TRUE(match.Well(0).Playing());
    // The winner's game does not count as ended, yet it has no active piece, and asking the match
    // for a later time no longer moves its clock.
    EXPECT_FALSE(match.Well(0).PieceActive());  // held where it stood
    const std::uint32_t end = match.Now();
    match.AdvanceTo(end + 10000);
    EXPECT_EQ(match.Now(), end);
}

TEST(ComputerPlayer, PlaysEveryVariantThroughSingleStepsOnConsistentWells)
{
    for (int v = 0; v < VariantCount; ++v) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const Variant variant = VariantFromNumber(v);
            // Seeds 1 to 3 also vary the width, 9, 10 and 11 columns, and give the weaker player
            // strengths number 1, 2 and 0.
            VersusMatch match(GameSettings{}, variant, 8 + static_cast<int>(seed), 16, seed);
            ComputerPlayer strong(Strength::Expert, seed);
            ComputerPlayer weak(static_cast<Strength>(seed % 3), seed);
            CheckedPlayer first(strong);
            CheckedPlayer second(weak);
            match.SetPlayer(0, &first);
            match.SetPlayer(1, &second);
            match.Start();
            match.PlayToEnd(HourMs);
            EXPECT_TRUE(match.Over()) << Traits(variant).Caption << " seed " << seed;
            EXPECT_GT(match.Well(0).FiguresEntered(), 10u) << Traits(variant).Caption << " seed " << seed;
            EXPECT_GT(first.actions, 0);
            // Stops at the first match with a failure; the checks run after every turn, and going
            // on would bury the first message.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(ComputerPlayer, KeepsItsPaceAndActsAtOnceWithThePaceOff)
{
    GlassTest t;
    t.Glass().NewGame();
    ComputerPlayer easy(Strength::Easy, 4);
    ComputerPlayer expert(Strength::Expert, 4);
    EXPECT_GT(easy.ActionMs(), expert.ActionMs());
    // Seen at 0 ms: nothing before its reaction time, then one action per step.
    EXPECT_EQ(expert.Play(t.Glass(), 0), 0);
    EXPECT_EQ(expert.NextActionTime(), expert.ReactionMs());
    // One millisecond before the second step is due, a single action is allowed: the first falls
    // at ReactionMs, the second at ReactionMs + ActionMs.
    EXPECT_EQ(expert.Play(t.Glass(), expert.ReactionMs() + expert.ActionMs() - 1), 1);
    EXPECT_EQ(expert.NextActionTime(), expert.ReactionMs() + expert.ActionMs());

    GlassTest unpaced;
    unpaced.Glass().NewGame();
    ComputerPlayer fast(Strength::Expert, 4);
    fast.SetPaceOff(true);
    // The whole figure at once: it ends with a drop, whose re-arm the next one waits for.
    EXPECT_GT(fast.Play(unpaced.Glass(), 0), 0);
    // The drop at the end of the turn has already brought in figure 2. With no next action time,
    // the player is not asking to be woken at a set moment.
    EXPECT_EQ(unpaced.Glass().FiguresEntered(), 2u);
    EXPECT_FALSE(fast.NextActionTime().has_value());
}

TEST(ComputerPlayer, ThePlanningBoardRemovesAColorTetrisCascadeAsTheWellDoes)
{
    GlassTest t(Variant::ColorTetris);
    t.Restore({.rows = {"..........", "..........", "..........", "..........", "..1.......", "221......."},
               .figure = "..../..X./..X./..X.", .picture = 123, .x = 1, .y = 1, .variant = Variant::ColorTetris});
    // The board must be built before DropFigure, since it starts from the same position as the
    // well.
    PlanBoard board(t.Glass());
    const Shape stick = t.Glass().Figure()->Mask();
    // The last argument colours the stick by matrix row from the top, with -1 for the empty first
    // row. The 1 completes a column of three, then the 2 drops next to "22" in row 6: two steps of
    // three blocks, 6 in all, leaving the 3 in row 6, column 3.
    const PlanBoard::Removal removal = board.Place(stick, 1, board.DropRow(stick, 1, 1), {-1, 3, 2, 1});
    EXPECT_EQ(removal.steps, 2);
    EXPECT_EQ(removal.blocks, 6);
    t.Glass().DropFigure();
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(board.Colour(6, c), t.Glass().Block(6, c) ? t.Glass().Block(6, c)->Tag() : -1) << c;
}
