/*
 * Reads the command line through one table. Each row pairs an option's name with a setter that
 * checks the text and stores it in SimOptions, or returns an error text; the parser walks the
 * arguments, calls the setters and stops at the first error. Combinations that exclude each other
 * are checked only after all arguments are read, so their order does not matter. The help text
 * comes from the same table.
 */
#include "core/sim/SimOptions.h"

#include "core/HeadlessGame.h"
#include "core/WellLimits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace brikkon {

namespace {

// The whole text must be the number: \"12x\", \" 12\", \"+12\" and an empty text are refused, as
// is a number too large for T. For an unsigned T a minus sign is refused as well.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T min, T max)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Returns an error text, empty when the value was taken.
using Setter = std::function<std::string(SimOptions&, std::string_view)>;

// A whole number from min to max, stored as `convert` makes it.
template <typename Field, typename Convert = std::identity>
Setter IntOption(Field SimOptions::*field, int min, int max, Convert convert = {})
{
    // Captures by value, because the setter lives on in the option table long after this call has
    // returned. The range is checked before `convert`, which therefore sees only numbers from min
    // to max.
    return [=](SimOptions& o, std::string_view v) -> std::string {
        const auto n = ParseNumber<int>(v, min, max);
        if (!n)
            return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        o.*field = convert(*n);
        return {};
    };
}

// One row of the option table: the parser uses the name and the setter, SimUsage the name and the
// two help texts.
struct KnownOption {
    std::string_view name;
    Setter set;
    std::string_view value;  // what follows the name, for --help
    std::string_view usage;  // what it does, for --help
};

Setter PathOption(std::string SimOptions::*field)
{
    return [=](SimOptions& o, std::string_view v) -> std::string {
        // An empty path means elsewhere that the option was not given, so it cannot be a value.
        // Whether the file exists shows only when it is opened.
        if (v.empty())
            return "expects a file name";
        o.*field = std::string(v);
        return {};
    };
}

Setter NextOption()
{
    return [](SimOptions& o, std::string_view v) -> std::string {
        // Compares text, not numbers, so \"01\" is refused here although IntOption would take it
        // as 1.
        if (v != "0" && v != "1")
            return "expects 0 or 1";
        o.showNext = v == "1";
        return {};
    };
}

Setter SeedOption()
{
    return [](SimOptions& o, std::string_view v) -> std::string {
        // A failed parse leaves the seed empty, which is what the next line tests; a seed of 0 is
        // therefore a valid one and does not fall back to the clock.
        o.seed = ParseNumber<uint64_t>(v, 0, UINT64_MAX);
        return o.seed ? "" : "expects a whole number from 0 to 18446744073709551615";
    };
}

Setter ActionsOption()
{
    return [](SimOptions& o, std::string_view v) -> std::string {
        // A repeated --actions replaces the earlier inputs instead of adding to them. \"LL S\" is
        // stored as \"LLS\".
        o.actions.clear();
        for (char c : v) {
            if (c == ' ')
                continue;
            if (!HeadlessGame::IsAction(c))
                return std::string("does not know the action '") + c + "' (use " + HeadlessGame::ActionLetters() + ")";
            o.actions += c;
        }
        return {};
    };
}

Setter VersusOption()
{
    return [](SimOptions& o, std::string_view v) -> std::string {
        // Splits at the first colon, so \"easy:b:c\" gives \"easy\" and \"b:c\", and only the
        // second side can name a file with a colon in it. Both parts must have text, since a
        // filled versus[0] is the sign that a match is wanted.
        const size_t colon = v.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == v.size())
            return "expects A:B, each easy, normal, hard, expert or a file of moves";
        o.versus = {std::string(v.substr(0, colon)), std::string(v.substr(colon + 1))};
        return {};
    };
}

const std::array<KnownOption, 15>& Options()
{
    // Built once, at the first call, so pointers to its rows stay valid. The array size must equal
    // the number of rows: a larger one would add a row with an empty name and no setter.
    static const std::array<KnownOption, 15> options = {{
        {"--variant", IntOption(&SimOptions::variant, 0, VariantCount - 1, VariantFromNumber), "N", "variant 0 to 6 (0 Tetris ... 6 Kids Pentix), default 0"},
        {"--rows", IntOption(&SimOptions::rows, WellLimits::MinRows, WellLimits::MaxRows), "N", "rows of the well, 1 to 48, default 24"},
        {"--cols", IntOption(&SimOptions::cols, WellLimits::MinCols, WellLimits::MaxCols), "N", "columns of the well, 4 to 20, default 10"},
        {"--level", IntOption(&SimOptions::level, 1, 10), "N", "start level, 1 to 10, default 1"},
        {"--difficulty", IntOption(&SimOptions::difficulty, 1, 3), "N", "1 easy, 2 normal, 3 hard, default 1"},
        {"--next", NextOption(), "0|1", "show the next figure, default 1"},
        {"--blockset", IntOption(&SimOptions::blockSet, 0, 7), "N", "block set 0 to 7, default 0"},
        {"--seed", SeedOption(), "N", "seed of the figures, default the clock"},
        {"--actions", ActionsOption(),
         "TEXT", "inputs in order: L left, R right, D down, U turn, B turn back, S drop, T tick"},
        {"--auto", IntOption(&SimOptions::autoFigures, 0, 100'000'000), "N", "then the built-in player places N figures"},
        {"--load", PathOption(&SimOptions::loadPath), "FILE", "continue this saved game instead of a new one"},
        {"--save", PathOption(&SimOptions::savePath), "FILE", "save the game here at the end"},
        {"--record", PathOption(&SimOptions::recordPath), "FILE",
         "write the game's replay here (.bkr); a game still on at the end is\n"
         "                    stopped by the player first, so that the replay has an end"},
        {"--replay", PathOption(&SimOptions::replayPath), "FILE",
         "play this replay instead (no other option), print its end and its\n"
         "                    verdict; exit 3 when it does not reach its recorded result"},
        {"--versus", VersusOption(), "A:B",
         "play a match of two wells instead, A against B, each easy, normal,\n"
         "                    hard, expert (the computer) or a file of input letters\n"
         "                    (one each 50 ms, T a pause); prints both results, the\n"
         "                    garbage rows sent each way and the winner"},
    }};
    return options;
}

}  // namespace

std::optional<Strength> SimStrength(std::string_view name)
{
    // The match is exact, so a name in other letter case is taken as a file of moves.
    for (int i = 0; i < StrengthCount; ++i)
        if (name == StrengthName(static_cast<Strength>(i)))
            return static_cast<Strength>(i);
    return std::nullopt;
}

SimParse ParseSimOptions(std::span<const std::string_view> args)
{
    SimOptions options;
    // Set by every option with a value except --replay, even one given its default, so \"--replay
    // a --rows 24\" is refused while \"--replay a --help\" passes.
    bool playsOwnGame = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        // These two take no value and do not end the loop, so a bad option after --help is still
        // an error.
        if (name == "--help" || name == "--version") {
            (name == "--help" ? options.showHelp : options.showVersion) = true;
            continue;
        }
        const KnownOption* known = nullptr;
        for (const KnownOption& candidate : Options())
            if (candidate.name == name)
                known = &candidate;
        if (!known)
            return {std::nullopt, "unknown option '" + std::string(name) + "'"};
        if (i + 1 >= args.size())
            return {std::nullopt, std::string(name) + " needs a value"};
        // The next argument is taken as the value whatever it looks like: \"--save --load\" names
        // a file called \"--load\".
        const std::string error = known->set(options, args[++i]);
        if (!error.empty())
            return {std::nullopt, std::string(name) + " " + error};
        playsOwnGame = playsOwnGame || name != "--replay";
    }
    // A replay brings its own start and inputs.
    if (!options.replayPath.empty() && playsOwnGame)
        return {std::nullopt, "--replay takes no other option"};
    // A match has its own players and starts both wells anew.
    if (!options.versus[0].empty() && (!options.actions.empty() || options.autoFigures > 0 ||
                                       !options.loadPath.empty() || !options.savePath.empty() ||
                                       !options.recordPath.empty()))
        return {std::nullopt, "--versus takes no --actions, --auto, --load, --save or --record"};
    // The check for --versus looks at stored values, not at which options were given, so
    // \"--versus easy:hard --auto 0\" gets here.
    return {options, {}};
}

std::string SimUsage()
{
    std::string text = "Usage: brikkon-sim [OPTION VALUE]...\n"
                       "Plays one game, or a match of two (--versus), without a window and prints\n"
                       "its state as JSON on one line.\n\n";
    for (const KnownOption& option : Options()) {
        std::string head = std::string(option.name) + " " + std::string(option.value);
        // Pads to 18 characters, or adds one space to a longer head. With the two spaces in front,
        // the help starts at column 20, where the continued lines in the table are indented to as
        // well.
        head.resize(std::max<std::size_t>(head.size() + 1, 18), ' ');
        text += "  " + head + std::string(option.usage) + "\n";
    }
    text += "  --help            show this help and end\n"
            "  --version         show the version and end\n\n"
            "Exit status: 0 done, 1 a file could not be read or written, 2 a bad option,\n"
            "3 a replay that does not reach its recorded result.\n";
    return text;
}

}  // namespace brikkon
