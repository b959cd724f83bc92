#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace brikkon {

// "--help" and "--version" anywhere on the command line: the usage or the
// version goes to out and the program ends with the status returned,
// before any window or display is touched. Nothing for any other command
// line, whose single argument names a saved game.
std::optional<int> AnswerInformationOptions(std::span<const std::string_view> args, std::ostream& out);

}  // namespace brikkon
