#pragma once

#include "core/ReplayRunner.h"
#include "core/TGlass.h"

#include <string>

namespace brikkon {

// The state of a headless game as one JSON object on one line.
std::string GameReportJson(const TGlass& glass);

// The end of a replayed game: the same object with the verdict added
// ("verdict":"reached", "differs", ...).
std::string ReplayReportJson(const TGlass& glass, ReplayVerdict verdict);

}  // namespace brikkon
