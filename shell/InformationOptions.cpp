/*
 * Answers the two informational command-line options on the given stream and leaves any other
 * command line to the caller.
 */
#include "shell/InformationOptions.h"

#include "online/VersionCheck.h"

#include <algorithm>

namespace brikkon {
namespace {

constexpr std::string_view Usage =
    "Usage: brikkon [SAVED-GAME | REPLAY]\n"
    "A falling-block puzzle game.\n"
    "\n"
    "  SAVED-GAME   a saved game (.bks) to continue; it opens paused\n"
    "  REPLAY       a recorded game (.bkr) to watch\n"
    "  --help       show this help and end\n"
    "  --version    show the version and end\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/brikkon/settings.reg (default ~/.config).\n";

}  // namespace

std::optional<int> AnswerInformationOptions(std::span<const std::string_view> args, std::ostream& out)
{
    const auto given = [&](std::string_view option) { return std::ranges::find(args, option) != args.end(); };
    // Help is looked for first, so `--version --help` prints the usage alone.
    if (given("--help")) {
        out << Usage;
        return 0;
    }
    if (given("--version")) {
        // The view is built from data and size, so the version text need not end in a null.
        out << "brikkon " << std::string_view(ProgramVersion.data(), std::size_t(ProgramVersion.size())) << '\n';
        return 0;
    }
    return std::nullopt;
}

}  // namespace brikkon
