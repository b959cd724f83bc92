#pragma once

#include "core/TGlass.h"

#include <string>

namespace brikkon {

// The state of a headless game as one JSON object on one line.
std::string GameReportJson(const TGlass& glass);

}  // namespace brikkon
