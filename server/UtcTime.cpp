/*
 * Formats seconds as UTC text through gmtime_r and strftime; when gmtime_r fails, the text stays
 * empty.
 */
#include "server/UtcTime.h"

#include <ctime>

namespace brikkon::server {

std::string FormatUtcTime(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char text[32] = "";
    if (gmtime_r(&time, &parts))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace brikkon::server
