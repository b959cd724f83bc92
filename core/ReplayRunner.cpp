/*
 * Plays recorded events on a well and judges whether the game ends as recorded. Start must come
 * first and sets the well up; each Step then applies one event, and after the last one Conclude
 * compares the well with the recorded result. Once a verdict is set, no further step is taken.
 * CheckReplay drives the same runner on a headless game of its own, within limits on events and
 * CPU time.
 */
#include "core/ReplayRunner.h"

#include "core/HeadlessGame.h"
#include "core/PieceAction.h"
#include "core/SavedGameFile.h"
#include "core/TGlass.h"
#include "core/WellLimits.h"

#include <ctime>

namespace brikkon {

namespace {

// A well of that size and variant can be made at all.
bool Playable(const ReplayStart& start)
{
    return WellLimits::Fits(start.RowCount, start.ColCount) && IsVariantNumber(VariantNumber(start.Variant));
}

}  // namespace

ReplayRunner::ReplayRunner(TGlass& glass, const Replay& replay) : glass_(glass), replay_(replay) {}

bool ReplayRunner::Start()
{
    const ReplayStart& start = replay_.Start;
    std::optional<GameSnapshot> saved;
    if (start.Loaded())
        saved = DecodeGame(start.SavedGame);
    // These refusals come before the well is touched, so a failed start leaves it as it was. A
    // runner starts only once, and not on a well with a game under way.
    if (started_ || glass_.Playing() || !Playable(start) || (start.Loaded() && !saved)) {
        verdict_ = ReplayVerdict::BadStart;
        return false;
    }
    started_ = true;
    glass_.SetVariant(start.Variant);
    if (start.RowCount != glass_.RowCount() || start.ColCount != glass_.ColCount())
        glass_.SetDimensions(start.RowCount, start.ColCount);
    glass_.SetSettings(start.Settings);
    // The seed source is swapped only while the game is set up, so that a new game draws the
    // recorded seed; the old source goes back below.
    SeedSource before = glass_.SetSeedSource([seed = start.Seed] { return seed; });
    if (saved) {
        glass_.RestoreSnapshot(*saved);
    } else {
        // Not the mark this well's last game left: the recorded one's.
        glass_.SetCurrentSpecial(start.CurrentSpecial);
        glass_.NewGame();
    }
    glass_.SetSeedSource(std::move(before));
    if (replay_.Events.empty())
        Conclude();
    return true;
}

bool ReplayRunner::AtEnd() const { return next_ >= replay_.Events.size(); }

std::uint32_t ReplayRunner::NextTime() const
{
    return AtEnd() ? replay_.Duration() : replay_.Events[next_].time;
}

bool ReplayRunner::Step()
{
    if (!started_ || verdict_ || AtEnd())
        return false;
    if (!glass_.Playing()) {
        verdict_ = ReplayVerdict::EventsAfterEnd;
        return false;
    }
    // The position moves on before the verdict is tested, so after a bad event Position() counts
    // that event too.
    Apply(replay_.Events[next_++]);
    if (verdict_)
        return false;
    if (AtEnd())
        Conclude();
    return true;
}

void ReplayRunner::RunToEnd()
{
    while (Step()) {
    }
}

void ReplayRunner::Apply(const ReplayEvent& event)
{
    if (const PieceAction action = PieceActionOfReplayKind(event.kind); action != PieceAction::None) {
        ApplyPieceAction(glass_, action);
        return;
    }
    switch (event.kind) {
    case ReplayEventKind::FallTick: glass_.FallTick(); break;
    case ReplayEventKind::DropRearm: glass_.DropReadyTick(); break;
    case ReplayEventKind::Settings: {
        // Unpacking into a copy means a bad byte leaves the well's settings unchanged.
        GameSettings settings = glass_.Settings();
        if (!UnpackRuleSettings(event.arg, settings)) {
            verdict_ = ReplayVerdict::BadEvent;
            return;
        }
        glass_.SetSettings(settings);
        break;
    }
    case ReplayEventKind::NextFigure: glass_.PrepareNextFigure(); break;
    case ReplayEventKind::Stop: glass_.EndGame(); break;
    default: verdict_ = ReplayVerdict::BadEvent; break;
    }
}

void ReplayRunner::Conclude()
{
    if (glass_.Playing())
        verdict_ = ReplayVerdict::Unfinished;
    else
        verdict_ = Reached() == replay_.Result ? ReplayVerdict::Reached : ReplayVerdict::Differs;
}

ReplayResult ReplayRunner::Reached() const
{
    const TScoresWindow& scores = glass_.Scores();
    return {scores.GameScore(), scores.GameLevel(), scores.ToGo(), glass_.FiguresEntered()};
}

namespace {

std::uint64_t ThreadCpuMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // The fraction is cut off: 2 s and 345,678,901 ns give 2345. Time the thread spends asleep is
    // not counted.
    return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1'000'000;
}

}  // namespace

ReplayCheck CheckReplay(const Replay& replay, const ReplayBudget& budget)
{
    const ReplayStart& start = replay.Start;
    if (!Playable(start))
        return {ReplayVerdict::BadStart, {}};
    if (replay.Events.size() > budget.maxEvents)
        return {ReplayVerdict::OverBudget, {}};
    const std::uint64_t began = ThreadCpuMilliseconds();
    // The zero seed is not the one a new game is replayed with: Start puts the recorded seed in
    // its place.
    HeadlessGame game(start.Settings, start.Variant, start.ColCount, start.RowCount, [] { return std::uint64_t(0); });
    ReplayRunner runner(game.Glass(), replay);
    if (!runner.Start())
        return {ReplayVerdict::BadStart, {}};
    // Reading the CPU clock costs more than an event; every 1024th will do.
    while (runner.Step()) {
        // The clock is read after events 1024, 2048 and so on, and the time counts from before the
        // well was made.
        if ((runner.Position() & 1023) == 0 && ThreadCpuMilliseconds() - began > budget.maxCpuMilliseconds)
            return {ReplayVerdict::OverBudget, runner.Reached()};
    }
    return {runner.Verdict().value_or(ReplayVerdict::Unfinished), runner.Reached()};
}

}  // namespace brikkon
