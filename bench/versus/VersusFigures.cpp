// Figures of the computer player, printed as tables:
//   ladder   each strength against the one below, in many seeded matches
//   rows     the expert alone without pace: rows removed per game
//   levels   the level each strength reaches alone at its own pace
//   think    the expert's time per figure on the largest well
// Usage: brikkon_versus_figures [ladder|rows|levels|think]... [--matches N]
//        [--seeds N] [--rows-cap N]
#include "core/ClockedWell.h"
#include "core/ComputerPlayer.h"
#include "core/HeadlessGame.h"
#include "core/VersusMatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

using namespace brikkon;

namespace {

// A set, so a part named twice runs once, and main picks the order of the parts whatever the order
// of the arguments.
struct Options {
    std::set<std::string> parts;
    int matches = 200;
    int seeds = 20;
    long rowsCap = 20000;
};

// CPU time of the calling thread, so time spent waiting or given to other programs is not counted.
// Only the difference between two calls on the same thread means anything.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Counts the rows (or Color Tetris blocks) a well removes.
class CountingEffects : public HeadlessGame::SilentEffects {
public:
    void RemovalMade(const RemovalReport& removal) override { removed += removal.count; }
    long removed = 0;
};

// One well and one player on a play clock, until the game ends, `done`
// says so, or the player and the timers have nothing left to do.
template <typename Done>
void PlayAlone(ClockedWell& well, std::uint32_t& clock, VersusPlayer& player, Done done)
{
    // The caller must pass the same clock variable the well was built with, since FireDue is given
    // no time of its own.
    well.Glass().NewGame();
    while (well.Glass().Playing() && !done()) {
        player.Play(well.Glass(), clock);
        // Asked only after Play, so that the times include whatever its moves have just set. The
        // clock then jumps to the earlier of the two events: with a timer due at 500 and an action
        // at 320 it goes to 320, and no real time is waited for.
        std::optional<std::uint32_t> next = well.NextDue();
        if (const std::optional<std::uint32_t> act = player.NextActionTime(); act && (!next || *act < *next))
            next = act;
        // With neither a timer nor an action to come nothing would change any more, and the loop
        // would never end.
        if (!next)
            break;
        // A time that has already passed must not turn the clock back. The clock is set before
        // FireDue, so that the timers due at the new time run before the player acts again.
        clock = std::max(clock, *next);
        well.FireDue();
    }
}

// Works on a copy, so the caller's order survives the sort. An even count gives the mean of the
// two middle values: 1, 3, 8, 10 yields 5.5. An empty list yields 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Ladder(const Options& o)
{
    std::printf("== ladder: %d matches per pair, 10 x 24 wells, level 1, difficulty 1, seeds 1..%d,\n"
                "   the stronger player on side 0 for odd seeds and side 1 for even ones\n",
                o.matches, o.matches);
    std::printf("%-14s %-16s %8s %8s %8s %12s\n", "variant", "pair", "wins", "losses", "draws", "win rate");
    for (Variant variant : {Variant::Tetris, Variant::Pentix, Variant::ColorTetris}) {
        // Starts at 1 because each strength meets the one below it, and strength 0 has none below.
        for (int strong = 1; strong < StrengthCount; ++strong) {
            int wins = 0, losses = 0;
            for (int seed = 1; seed <= o.matches; ++seed) {
                VersusMatch match(GameSettings{}, variant, 10, 24, std::uint64_t(seed));
                // Changing sides with the seed keeps an advantage of one side from always helping
                // the same strength. An odd number of matches still gives side 0 to the stronger
                // player once more.
                const int strongSide = seed % 2 == 1 ? 0 : 1;
                // The two players of a match get different seeds, and no seed returns in a later
                // match of the pair: match 1 uses 3 and 4, match 2 uses 5 and 6.
                ComputerPlayer strongPlayer(static_cast<Strength>(strong), std::uint64_t(seed) * 2 + 1);
                ComputerPlayer weakPlayer(static_cast<Strength>(strong - 1), std::uint64_t(seed) * 2 + 2);
                match.SetPlayer(strongSide, &strongPlayer);
                match.SetPlayer(1 - strongSide, &weakPlayer);
                match.Start();
                // The limit is 24 hours of play in milliseconds, 86,400,000.
                match.PlayToEnd(24u * 3600 * 1000);
                if (match.Winner() == strongSide)
                    ++wins;
                else if (match.Winner())
                    ++losses;
            }
            const std::string pair = std::string(StrengthName(static_cast<Strength>(strong))) + " v " +
                                     StrengthName(static_cast<Strength>(strong - 1));
            // Draws are what wins and losses leave over, and they lower the rate because it
            // divides by all matches: 120 wins and 70 losses of 200 show 10 draws and 60.0%.
            std::printf("%-14s %-16s %8d %8d %8d %11.1f%%\n", Traits(variant).Caption, pair.c_str(), wins, losses,
                        o.matches - wins - losses, 100.0 * wins / o.matches);
        }
    }
}

void Rows(const Options& o)
{
    std::printf("== rows: the expert alone without pace, Tetris 10 x 20, difficulty 2 (normal), level 1,\n"
                "   seeds 1..%d, a game stops at %ld rows\n",
                o.seeds, o.rowsCap);
    std::vector<double> rows;
    int capped = 0;
    const double start = ThreadSeconds();
    for (int seed = 1; seed <= o.seeds; ++seed) {
        // New effects, clock, well and player for each seed keep the games independent. The
        // effects and the clock are declared before the well that works with them, so they are
        // destroyed after it.
        CountingEffects effects;
        std::uint32_t clock = 0;
        GameSettings settings;
        settings.Difficulty = 2;
        ClockedWell well(effects, clock, settings, Variant::Tetris, 10, 20, std::uint64_t(seed));
        ComputerPlayer expert(Strength::Expert, std::uint64_t(seed));
        expert.SetPaceOff(true);
        // The cap is tested only between steps of PlayAlone, so one removal can pass it: four rows
        // removed at 19,998 end the game at 20,002.
        PlayAlone(well, clock, expert, [&] { return effects.removed >= o.rowsCap; });
        capped += effects.removed >= o.rowsCap;
        rows.push_back(double(effects.removed));
        std::printf("  seed %2d: %ld rows%s\n", seed, effects.removed, effects.removed >= o.rowsCap ? " (cap)" : "");
    }
    // A capped game counts with the rows it had when it was stopped, so with capped games the
    // figures are lower bounds. The minimum and maximum need at least one game, which main ensures
    // by refusing fewer than one seed.
    std::printf("median %.0f rows, min %.0f, max %.0f, %d of %d games reached the cap (%.1f s CPU)\n", Median(rows),
                *std::min_element(rows.begin(), rows.end()), *std::max_element(rows.begin(), rows.end()), capped,
                o.seeds, ThreadSeconds() - start);
}

void Levels(const Options& o)
{
    // At most ten seeds, even when more are asked for: the default of 20 runs 10 here. The heading
    // prints the reduced number.
    const int seeds = std::min(o.seeds, 10);
    std::printf("== levels: each strength alone at its own pace, 10 x 24, level 1, difficulty 1,\n"
                "   median (min-max) over seeds 1..%d\n",
                seeds);
    std::printf("%-14s", "variant");
    for (int s = 0; s < StrengthCount; ++s)
        std::printf(" %14s", StrengthName(static_cast<Strength>(s)));
    std::printf("\n");
    for (Variant variant : {Variant::Tetris, Variant::Pentix, Variant::ColorTetris, Variant::AdvancedTetris}) {
        std::printf("%-14s", Traits(variant).Caption);
        for (int s = 0; s < StrengthCount; ++s) {
            std::vector<double> levels;
            for (int seed = 1; seed <= seeds; ++seed) {
                HeadlessGame::SilentEffects effects;
                std::uint32_t clock = 0;
                ClockedWell well(effects, clock, GameSettings{}, variant, 10, 24, std::uint64_t(seed));
                ComputerPlayer player(static_cast<Strength>(s), std::uint64_t(seed));
                // No stop condition of its own: the game runs until it is over or nothing is left
                // to do.
                PlayAlone(well, clock, player, [] { return false; });
                levels.push_back(well.Glass().Scores().GameLevel());
            }
            // The three numbers are joined first so that they can be padded as one column: levels
            // 3, 5 and 9 become "5 (3-9)".
            char cell[32];
            std::snprintf(cell, sizeof cell, "%.0f (%.0f-%.0f)", Median(levels),
                          *std::min_element(levels.begin(), levels.end()),
                          *std::max_element(levels.begin(), levels.end()));
            std::printf(" %14s", cell);
        }
        std::printf("\n");
    }
}

// Times each call of Play in which a new figure is planned (with the
// landing of the figure before it, when the same call dropped it).
class TimedPlayer : public VersusPlayer {
public:
    explicit TimedPlayer(VersusPlayer& player) : player_(player) {}
    // Passes the call on and measures it, but keeps the time only if the well's figure count has
    // changed since the last kept call. Calls that merely move a figure would otherwise pull the
    // percentiles down. Two figures entering in one call give one entry.
    int Play(TGlass& glass, std::uint32_t now) override
    {
        const double start = ThreadSeconds();
        const int acted = player_.Play(glass, now);
        const double spent = ThreadSeconds() - start;
        if (glass.FiguresEntered() != seen_) {
            seen_ = glass.FiguresEntered();
            // Stored in microseconds.
            times.push_back(spent * 1e6);
        }
        return acted;
    }
    // PlayAlone schedules by this answer, so the wrapped player keeps its own pace.
    std::optional<std::uint32_t> NextActionTime() const override { return player_.NextActionTime(); }
    std::vector<double> times;

private:
    // Not owned: the wrapped player must outlive this one.
    VersusPlayer& player_;
    std::uint32_t seen_ = 0;
};

void Think(const Options& o)
{
    // At most five seeds, whatever was asked for.
    const int seeds = std::min(o.seeds, 5);
    std::printf("== think: the expert at its own pace on a 20 x 48 well, level 1, seeds 1..%d,\n"
                "   at most 3000 figures a game; thread CPU time of each call that plans a figure\n",
                seeds);
    std::printf("%-14s %8s %10s %10s %10s %10s\n", "variant", "figures", "median us", "p99 us", "max us", "p99 spread");
    for (Variant variant : {Variant::Tetris, Variant::Pentix, Variant::ColorTetris, Variant::AdvancedPentix}) {
        std::vector<double> all;
        std::vector<double> p99s;
        for (int seed = 1; seed <= seeds; ++seed) {
            HeadlessGame::SilentEffects effects;
            std::uint32_t clock = 0;
            ClockedWell well(effects, clock, GameSettings{}, variant, 20, 48, std::uint64_t(seed));
            ComputerPlayer expert(Strength::Expert, std::uint64_t(seed));
            TimedPlayer timed(expert);
            PlayAlone(well, clock, timed, [&] { return well.Glass().FiguresEntered() >= 3000; });
            // A reference, so the player's own list is sorted in place; its order in time is not
            // needed any more.
            std::vector<double>& times = timed.times;
            std::sort(times.begin(), times.end());
            // Of 3000 sorted times this takes index 2970, the 30th largest. It needs at least one
            // recorded time per game.
            p99s.push_back(times[times.size() * 99 / 100]);
            all.insert(all.end(), times.begin(), times.end());
        }
        std::sort(all.begin(), all.end());
        char spread[32];
        // The spread runs from the lowest to the highest p99 of the single seeds and shows how far
        // it depends on the game, while the p99 column pools all seeds.
        std::snprintf(spread, sizeof spread, "%.0f-%.0f", *std::min_element(p99s.begin(), p99s.end()),
                      *std::max_element(p99s.begin(), p99s.end()));
        // These indices rely on the sort above. For an even count the median here is the upper of
        // the two middle values, unlike in Median.
        std::printf("%-14s %8zu %10.0f %10.0f %10.0f %10s\n", Traits(variant).Caption, all.size(),
                    all[all.size() / 2], all[all.size() * 99 / 100], all.back(), spread);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last without its value matches no branch and ends in the usage
        // message.
        if (arg == "--matches" && i + 1 < argc)
            o.matches = std::atoi(argv[++i]);
        else if (arg == "--seeds" && i + 1 < argc)
            o.seeds = std::atoi(argv[++i]);
        else if (arg == "--rows-cap" && i + 1 < argc)
            o.rowsCap = std::atol(argv[++i]);
        else if (arg == "ladder" || arg == "rows" || arg == "levels" || arg == "think")
            o.parts.insert(arg);
        else {
            std::fprintf(stderr, "usage: %s [ladder|rows|levels|think]... [--matches N] [--seeds N] [--rows-cap N]\n", argv[0]);
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so "--seeds x" stops here too. The parts below take
    // minima and maxima of lists with one entry per seed.
    if (o.matches < 1 || o.seeds < 1)
        return 2;
    if (o.parts.empty())
        o.parts = {"ladder", "rows", "levels", "think"};
    if (o.parts.count("ladder"))
        Ladder(o);
    if (o.parts.count("rows"))
        Rows(o);
    if (o.parts.count("levels"))
        Levels(o);
    if (o.parts.count("think"))
        Think(o);
    return 0;
}
