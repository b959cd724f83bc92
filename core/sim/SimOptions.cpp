#include "core/sim/SimOptions.h"

#include "core/HeadlessGame.h"

#include <array>
#include <charconv>
#include <functional>

namespace brikkon {

namespace {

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

Setter IntOption(int SimOptions::*field, int min, int max)
{
    return [=](SimOptions& o, std::string_view v) -> std::string {
        const auto n = ParseNumber<int>(v, min, max);
        if (!n)
            return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        o.*field = *n;
        return {};
    };
}

struct KnownOption {
    std::string_view name;
    Setter set;
};

Setter PathOption(std::string SimOptions::*field)
{
    return [=](SimOptions& o, std::string_view v) -> std::string {
        if (v.empty())
            return "expects a file name";
        o.*field = std::string(v);
        return {};
    };
}

const std::array<KnownOption, 12>& Options()
{
    static const std::array<KnownOption, 12> options = {{
        {"--variant", IntOption(&SimOptions::variant, 0, 6)},
        {"--rows", IntOption(&SimOptions::rows, 1, 48)},
        {"--cols", IntOption(&SimOptions::cols, 4, 20)},
        {"--level", IntOption(&SimOptions::level, 1, 10)},
        {"--difficulty", IntOption(&SimOptions::difficulty, 1, 3)},
        {"--next",
         [](SimOptions& o, std::string_view v) -> std::string {
             if (v != "0" && v != "1")
                 return "expects 0 or 1";
             o.showNext = v == "1";
             return {};
         }},
        {"--blockset", IntOption(&SimOptions::blockSet, 0, 7)},
        {"--seed",
         [](SimOptions& o, std::string_view v) -> std::string {
             o.seed = ParseNumber<uint64_t>(v, 0, UINT64_MAX);
             return o.seed ? "" : "expects a whole number from 0 to 18446744073709551615";
         }},
        {"--actions",
         [](SimOptions& o, std::string_view v) -> std::string {
             o.actions.clear();
             for (char c : v) {
                 if (c == ' ')
                     continue;
                 if (!HeadlessGame::IsAction(c))
                     return std::string("does not know the action '") + c + "' (use L R D U S T)";
                 o.actions += c;
             }
             return {};
         }},
        {"--auto", IntOption(&SimOptions::autoFigures, 0, 100'000'000)},
        {"--load", PathOption(&SimOptions::loadPath)},
        {"--save", PathOption(&SimOptions::savePath)},
    }};
    return options;
}

}  // namespace

SimParse ParseSimOptions(std::span<const std::string_view> args)
{
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        const KnownOption* known = nullptr;
        for (const KnownOption& candidate : Options())
            if (candidate.name == name)
                known = &candidate;
        if (!known)
            return {std::nullopt, "unknown option '" + std::string(name) + "'"};
        if (i + 1 >= args.size())
            return {std::nullopt, std::string(name) + " needs a value"};
        const std::string error = known->set(options, args[++i]);
        if (!error.empty())
            return {std::nullopt, std::string(name) + " " + error};
    }
    return {options, {}};
}

}  // namespace brikkon
