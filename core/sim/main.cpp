// brikkon-sim: plays one game without a window and prints its state as JSON.
#include "core/sim/SimDriver.h"
#include "core/sim/SimOptions.h"

#include <iostream>
#include <string_view>
#include <vector>

using namespace brikkon;

int main(int argc, char** argv)
{
    // The range starts at argv + 1, so the program's own name is not parsed as an option.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const SimParse parse = ParseSimOptions(args);
    if (!parse.options) {
        std::cerr << "brikkon-sim: " << parse.error << '\n';
        return SimBadOption;
    }
    const SimOptions& o = *parse.options;
    // Help is tested before the version, so when both are set only the usage is printed; neither
    // request starts a game.
    if (o.showHelp) {
        std::cout << SimUsage();
        return 0;
    }
    if (o.showVersion) {
        std::cout << "brikkon-sim " << BRIKKON_VERSION << '\n';
        return 0;
    }
    return RunSim(o, std::cout, std::cerr);
}
