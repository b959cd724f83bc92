// brikkon-sim: plays one game without a window and prints its state as JSON.
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/SavedGameFile.h"
#include "core/sim/SimOptions.h"
#include "core/sim/SimReport.h"

#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

using namespace brikkon;

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const SimParse parse = ParseSimOptions(args);
    if (!parse.options) {
        std::cerr << "brikkon-sim: " << parse.error << '\n';
        return 2;
    }
    const SimOptions& o = *parse.options;
    if (o.showHelp) {
        std::cout << SimUsage();
        return 0;
    }
    if (o.showVersion) {
        std::cout << "brikkon-sim " << BRIKKON_VERSION << '\n';
        return 0;
    }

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
            std::cerr << "File reading error.\n";
            return 1;
        }
        settings.ShowNextFigure = saved->ShowNextFigure;
        settings.BlockSet = saved->BlockSet;
    }

    HeadlessGame game(settings, saved ? saved->Variant : VariantFromNumber(o.variant), saved ? saved->ColCount : o.cols,
                      saved ? saved->RowCount : o.rows, seed);
    if (saved)
        game.Glass().RestoreSnapshot(*saved);
    else
        game.Glass().NewGame();
    for (char action : o.actions)
        game.Apply(action);
    for (int i = 0; i < o.autoFigures && AutoPlayer::PlaceFigure(game); ++i) {
    }

    // Only a game in progress has anything to save.
    if (!o.savePath.empty() && (!game.Glass().Playing() || !SaveGame(o.savePath, game.Glass().TakeSnapshot()))) {
        std::cerr << "File saving error.\n";
        return 1;
    }
    std::cout << GameReportJson(game.Glass()) << '\n';
    return 0;
}
