/*
 * Turns a set of options into one headless run and its exit status. A replay is looked for first,
 * then a match, and otherwise a single game is set up, started or restored, fed its inputs, saved,
 * recorded and reported, in that order. A file failure returns at once, so `out` then gets no
 * report.
 */
#include "core/sim/SimDriver.h"

#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "core/SavedGameFile.h"
#include "core/sim/SimReport.h"
#include "core/sim/SimVersus.h"

#include <ctime>
#include <optional>

namespace brikkon {

namespace {

int PlayReplay(const std::string& path, std::ostream& out, std::ostream& err)
{
    const std::optional<Replay> replay = LoadReplay(path);
    if (!replay) {
        err << "File reading error.\n";
        return SimFileError;
    }
    const ReplayStart& start = replay->Start;
    HeadlessGame game(start.Settings, start.Variant, start.ColCount, start.RowCount, ClockSeed);
    ReplayRunner runner(game.Glass(), *replay);
    if (runner.Start())
        runner.RunToEnd();
    // A runner that has no verdict counts as unfinished; the report is printed for a missed result
    // too, and only the exit status tells them apart.
    const ReplayVerdict verdict = runner.Verdict().value_or(ReplayVerdict::Unfinished);
    out << ReplayReportJson(game.Glass(), verdict) << '\n';
    return verdict == ReplayVerdict::Reached ? 0 : SimReplayMissed;
}

}  // namespace

int RunSim(const SimOptions& o, std::ostream& out, std::ostream& err)
{
    if (!o.replayPath.empty())
        return PlayReplay(o.replayPath, out, err);
    if (!o.versus[0].empty())
        return RunVersus(o, out, err);

    GameSettings settings;
    settings.StartLevel = o.level;
    settings.Difficulty = o.difficulty;
    settings.ShowNextFigure = o.showNext;
    settings.BlockSet = o.blockSet;
    SeedSource seed = ClockSeed;
    if (o.seed)
        seed = [value = *o.seed] { return value; };

    std::optional<GameSnapshot> saved;
    if (!o.loadPath.empty()) {
        saved = LoadGame(o.loadPath);
        if (!saved) {
            err << "File reading error.\n";
            return SimFileError;
        }
        // Taken over before the well is made, like the variant and size below, so the saved game
        // wins over the options for these.
        settings.ShowNextFigure = saved->ShowNextFigure;
        settings.BlockSet = saved->BlockSet;
    }

    HeadlessGame game(settings, saved ? saved->Variant : o.variant, saved ? saved->ColCount : o.cols,
                      saved ? saved->RowCount : o.rows, seed);
    if (!o.recordPath.empty())
        game.Record();
    if (saved)
        game.Glass().RestoreSnapshot(*saved);
    else
        game.Glass().NewGame();
    for (char action : o.actions)
        game.Apply(action);
    // Placing is the condition itself, so the loop ends early once no figure can be placed.
    for (int i = 0; i < o.autoFigures && AutoPlayer::PlaceFigure(game); ++i) {
    }

    // Only a game in progress has anything to save.
    if (!o.savePath.empty() && (!game.Glass().Playing() || !SaveGame(o.savePath, game.Glass().TakeSnapshot()))) {
        // Reached when the game is already over, without trying to write, as well as when writing
        // fails; no replay is written then either.
        err << "File saving error.\n";
        return SimFileError;
    }
    if (!o.recordPath.empty()) {
        // Comes after the save, which needs a game in progress, and before Finished, whose result
        // is used without a test.
        if (game.Glass().Playing())
            game.Glass().EndGame();
        Replay replay = *game.Record().Finished();
        replay.Recorded = std::int64_t(std::time(nullptr));
        if (!SaveReplay(o.recordPath, replay)) {
            err << "File saving error.\n";
            return SimFileError;
        }
    }
    out << GameReportJson(game.Glass()) << '\n';
    return 0;
}

}  // namespace brikkon
