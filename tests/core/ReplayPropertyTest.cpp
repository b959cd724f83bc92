// Random games of every kind, recorded as the window records them, must
// replay through the file to exactly their recorded end.
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "core/SavedGameFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

namespace brikkon {
namespace {

// Draws every choice of one game from a generator seeded with the game's number, so the seed in a
// failure trace brings back the same settings, well and events. The draws share one sequence, so
// adding or moving a call to Below changes all choices after it.
class RandomPlay {
public:
    explicit RandomPlay(std::uint64_t seed) : rng_(seed) {}

    // Gives 0 to n - 1. n must be above zero, since the remainder by zero is undefined.
    int Below(int n) { return int(rng_() % std::uint64_t(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

    GameSettings Settings()
    {
        GameSettings s;
        s.StartLevel = 1 + Below(10);
        s.Difficulty = 1 + Below(3);
        s.ShowNextFigure = !OneIn(3);
        s.BlockSet = Below(8);
        return s;
    }

    // One thing a player or the window does to a running game.
    void Event(HeadlessGame& game)
    {
        TGlass& glass = game.Glass();
        // Of a hundred picks, 0-54 are keys, 55-74 direct calls on the well, 75-87 fall ticks,
        // 88-91 re-arms, 92-95 settings, 96-97 the next-figure switch and 98-99 a pause.
        const int pick = Below(100);
        if (pick < 55) {
            // The string holds 13 letters, so Below(13) cannot reach its closing null. Repeated
            // letters weigh the choice: T has three chances in 13, B and S one each.
            game.Apply("LLRRDDUUBSTTT"[Below(13)]);
        } else if (pick < 75) {
            // The mouse and the joystick reach the well without the keys' letters.
            if (!glass.PieceActive())
                return;
            // Left, right and rotate get two chances in eight, down and drop one each, so that
            // figures are moved about before they land.
            switch (Below(8)) {
            case 0: case 1: glass.MoveFigureLeft(); break;
            case 2: case 3: glass.MoveFigureRight(); break;
            case 4: glass.MoveFigureDown(); break;
            case 5: case 6: glass.RotateFigure(); break;
            default: glass.DropFigure(); break;
            }
        } else if (pick < 88) {
            game.Tick();
        } else if (pick < 92) {
            game.RearmDrop();
        } else if (pick < 96) {
            ChangeSettings(glass);
        } else if (pick < 98) {
            glass.SetShowNextFigure(!glass.Settings().ShowNextFigure);
        } else {
            // A pause: nothing reaches the well until it resumes.
            glass.SetHalted(true);
            // The key and the tick are sent while the well is halted. If one were recorded without
            // acting, or acted without being recorded, the replay could end differently from the
            // game.
            game.Apply('L');
            game.Tick();
            glass.SetHalted(false);
        }
    }

    // The options dialogs: the window hands every setting over again, and
    // the block-set dialog draws a new next figure when the set changed.
    void ChangeSettings(TGlass& glass)
    {
        GameSettings s = glass.Settings();
        // Kept from before the change, because Below(8) can draw the set already in use, and then
        // no new next figure may be drawn.
        const int before = s.BlockSet;
        switch (Below(3)) {
        case 0: s.Difficulty = 1 + Below(3); break;
        case 1: s.ShowNextFigure = !s.ShowNextFigure; break;
        default: s.BlockSet = Below(8); break;
        }
        glass.SetSettings(s);
        if (s.BlockSet != before && glass.Playing())
            glass.PrepareNextFigure();
        // Counts each hand-over, even when the drawn value equals the old one.
        ++settingsChanges;
    }

    int settingsChanges = 0;

private:
    std::mt19937_64 rng_;
};

// Carries the game together with how it began; the test compares loaded with what the replay's
// start says.
struct PlayedGame {
    std::unique_ptr<HeadlessGame> game;
    bool loaded = false;
};

// A new game, or a game played a little, saved through the file and
// continued in a new well with the recorder on, as the window loads one.
PlayedGame StartGame(RandomPlay& play, std::uint64_t seed)
{
    // The well gets 8 to 48 rows and 4 to 20 columns.
    const Variant variant = VariantFromNumber(play.Below(VariantCount));
    const int rows = 8 + play.Below(41);
    const int cols = 4 + play.Below(17);
    GameSettings settings = play.Settings();
    // Settings are captured by reference, so a second call builds its well from the values changed
    // below. The inner lambda copies the seed and so depends on no local of this function.
    const auto make = [&] {
        return std::make_unique<HeadlessGame>(settings, variant, cols, rows, [seed] { return seed; });
    };
    PlayedGame played{make()};
    // About one game in three is first played without a recorder for up to 39 events. If it is
    // lost on the way there is nothing to save, and control falls through to a recorded new game
    // in that same used well.
    if (play.OneIn(3)) {
        HeadlessGame& first = *played.game;
        first.Glass().NewGame();
        for (int i = play.Below(40); i > 0 && first.Glass().Playing(); --i)
            play.Event(first);
        if (first.Glass().Playing()) {
            const std::optional<GameSnapshot> saved = DecodeGame(EncodeGame(first.Glass().TakeSnapshot()));
            EXPECT_TRUE(saved);
            // Events may have switched these two since the first well was made, so the second well
            // takes them from the snapshot. The difficulty stays as first drawn.
            settings.ShowNextFigure = saved->ShowNextFigure;
            settings.BlockSet = saved->BlockSet;
            PlayedGame loaded{make(), true};
            // The recorder goes on before the restore, as it does before NewGame below, so that it
            // is there when the game starts.
            loaded.game->Record();
            loaded.game->Glass().RestoreSnapshot(*saved);
            return loaded;
        }
    }
    played.game->Record();
    played.game->Glass().NewGame();
    return played;
}

// Drops where the figure stands until the well fills; false when it did not.
bool PlayToTheEnd(HeadlessGame& game)
{
    // Three drops, then one fall tick, over and over. The limit of 5000 keeps a well that never
    // fills from hanging the test.
    for (int i = 0; i < 5000 && game.Glass().Playing(); ++i)
        game.Apply(i % 4 == 3 ? 'T' : 'S');
    return !game.Glass().Playing();
}

TEST(ReplayProperty, RandomGamesOfEveryKindReplayThroughTheFileToTheirRecordedEnd)
{
    int loaded = 0;
    int lost = 0;
    int stopped = 0;
    int settingsChanges = 0;
    std::array<int, ReplayEventKinds> kinds{};
    constexpr std::uint64_t Games = 2000;
    // Stops at the first failing seed, because HasFailure also sees the EXPECT failures inside the
    // helpers.
    for (std::uint64_t seed = 1; seed <= Games && !HasFailure(); ++seed) {
        SCOPED_TRACE("game seed " + std::to_string(seed));
        RandomPlay play(seed);
        PlayedGame played = StartGame(play, seed);
        HeadlessGame& game = *played.game;
        for (int i = play.Below(500); i > 0 && game.Glass().Playing(); --i)
            play.Event(game);
        if (game.Glass().Playing()) {
            // Two in three of the games still running are stopped by the player; the others are
            // dropped to a loss.
            if (!play.OneIn(3))
                game.Glass().EndGame();
            else
                PlayToTheEnd(game);
        }
        // Covers a game that PlayToTheEnd gave up on, since the recorder must have a finished
        // replay below.
        if (game.Glass().Playing())
            game.Glass().EndGame();

        ASSERT_TRUE(game.Record().Finished());
        const Replay& replay = *game.Record().Finished();
        const TGlass& glass = game.Glass();
        ASSERT_EQ(replay.Result, (ReplayResult{glass.Scores().GameScore(), glass.Scores().GameLevel(),
                                               glass.Scores().ToGo(), glass.FiguresEntered()}));
        ASSERT_EQ(replay.Start.Loaded(), played.loaded);
        // A Stop as the last event tells a stopped game from a lost one.
        const bool endedByStop = !replay.Events.empty() && replay.Events.back().kind == ReplayEventKind::Stop;
        (endedByStop ? stopped : lost) += 1;
        loaded += played.loaded ? 1 : 0;
        settingsChanges += play.settingsChanges;
        for (const ReplayEvent& event : replay.Events)
            ++kinds[std::size_t(event.kind)];

        // Equality after the file comes first, so a failed check further down points at the
        // replaying and not at the encoding.
        const std::optional<Replay> decoded = DecodeReplay(EncodeReplay(replay));
        ASSERT_TRUE(decoded);
        ASSERT_EQ(*decoded, replay);
        const ReplayCheck check = CheckReplay(*decoded);
        EXPECT_EQ(check.verdict, ReplayVerdict::Reached);
        EXPECT_EQ(check.reached, replay.Result);
    }
    // The games really were of every kind.
    EXPECT_GT(loaded, int(Games) / 6);
    // These floors keep the random mix honest: 2000 / 6 gives 333, so more than 333 games must be
    // lost, and as many stopped or loaded. Without them a change to the odds could leave a kind
    // untested while the test still passed.
    EXPECT_GT(lost, int(Games) / 6);
    EXPECT_GT(stopped, int(Games) / 6);
    EXPECT_GT(settingsChanges, int(Games));
    for (int kind = 0; kind < ReplayEventKinds; ++kind)
        EXPECT_GT(kinds[std::size_t(kind)], 100) << "event kind " << kind;
}

// A lost game with rows removed on the way: its result depends on every event.
Replay LostGame()
{
    GameSettings settings;
    settings.Difficulty = 2;
    HeadlessGame game(settings, Variant::Tetris, 10, 16, [] { return std::uint64_t(77); });
    game.Record();
    game.Glass().NewGame();
    for (int i = 0; i < 120 && AutoPlayer::PlaceFigure(game); ++i) {
    }
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a Replay. For the same reason value_or supplies an empty replay after a failure.
    EXPECT_TRUE(PlayToTheEnd(game));
    EXPECT_GT(game.Glass().Scores().GameScore(), 0u);
    return game.Record().Finished().value_or(Replay{});
}

// Changes one thing at a time in a replay known to reach its end, and checks that the change is
// noticed both in memory and after the file.
TEST(ReplayProperty, AlteredReplaysDoNotReachTheirResult)
{
    const Replay original = LostGame();
    ASSERT_EQ(CheckReplay(original).verdict, ReplayVerdict::Reached);
    const std::size_t middle = original.Events.size() / 2;
    // No expected verdict: anything but Reached.
    const struct {
        const char* name;
        std::function<void(Replay&)> alter;
        std::optional<ReplayVerdict> verdict;
    } cases[] = {
        {"score one higher", [](Replay& r) { r.Result.Score += 1; }, ReplayVerdict::Differs},
        {"level one higher", [](Replay& r) { r.Result.Level += 1; }, ReplayVerdict::Differs},
        {"one figure more", [](Replay& r) { r.Result.Figures += 1; }, ReplayVerdict::Differs},
        {"another seed", [](Replay& r) { r.Start.Seed += 1; }, std::nullopt},
        {"another difficulty", [](Replay& r) { r.Start.Settings.Difficulty = 1; }, std::nullopt},
        {"the losing event cut", [](Replay& r) { r.Events.pop_back(); }, ReplayVerdict::Unfinished},
        {"half the events cut", [=](Replay& r) { r.Events.resize(middle); }, ReplayVerdict::Unfinished},
        {"a drop in the middle dropped",
         [=](Replay& r) {
             // Searches from the middle on. The second half must hold a drop, because erase needs
             // an event that was found.
             auto drop = std::find_if(r.Events.begin() + std::ptrdiff_t(middle), r.Events.end(),
                                      [](const ReplayEvent& e) { return e.kind == ReplayEventKind::Drop; });
             r.Events.erase(drop);
         },
         std::nullopt},
        {"a move after the loss",
         [](Replay& r) { r.Events.push_back({r.Duration() + 50, ReplayEventKind::MoveLeft, 0}); },
         ReplayVerdict::EventsAfterEnd},
        {"a stop after the loss",
         [](Replay& r) { r.Events.push_back({r.Duration(), ReplayEventKind::Stop, 0}); },
         ReplayVerdict::EventsAfterEnd},
        {"settings with no difficulty",
         [=](Replay& r) { r.Events.insert(r.Events.begin() + std::ptrdiff_t(middle), {r.Events[middle].time, ReplayEventKind::Settings, 0x04}); },
         ReplayVerdict::BadEvent},
        {"settings with unused bits",
         [=](Replay& r) { r.Events.insert(r.Events.begin() + std::ptrdiff_t(middle), {r.Events[middle].time, ReplayEventKind::Settings, 0x41}); },
         ReplayVerdict::BadEvent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so the changes do not add up.
        Replay altered = original;
        c.alter(altered);
        const ReplayCheck check = CheckReplay(altered);
        EXPECT_NE(check.verdict, ReplayVerdict::Reached);
        if (c.verdict) {
            EXPECT_EQ(check.verdict, *c.verdict);
        }
        // The file carries what it can; a settings byte out of range it refuses.
        const std::optional<Replay> decoded = DecodeReplay(EncodeReplay(altered));
        // An empty optional never equals a value, so cases without an expected verdict take the
        // branch that demands a readable file.
        if (c.verdict == ReplayVerdict::BadEvent) {
            EXPECT_FALSE(decoded);
        } else {
            ASSERT_TRUE(decoded);
            // Going through the file must neither repair nor worsen an altered replay.
            EXPECT_EQ(CheckReplay(*decoded).verdict, check.verdict);
        }
    }
}

}  // namespace
}  // namespace brikkon
