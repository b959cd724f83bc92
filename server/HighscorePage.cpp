#include "server/HighscorePage.h"

#include <ctime>

namespace brikkon::server {

namespace {

constexpr std::string_view Head = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Brikkon: World's Highscores: )";

constexpr std::string_view Style = R"(</title>
<style>
body { margin: 0; font: 15px/1.4 "Segoe UI", "DejaVu Sans", Arial, sans-serif; color: #1c2340;
       background: linear-gradient(#fffbf0, #e8f3ff) fixed; }
header { background: #1f3c88; color: #fff; padding: 18px 24px 14px; box-shadow: 0 2px 6px #0003; }
h1 { margin: 0; font-size: 26px; letter-spacing: 1px; }
h1 small { font-weight: normal; font-size: 15px; opacity: .8; margin-left: 10px; }
nav { display: flex; flex-wrap: wrap; gap: 6px; margin-top: 12px; }
nav a { color: #fff; text-decoration: none; padding: 5px 12px; border-radius: 14px; background: #ffffff22; }
nav a:hover { background: #ffffff44; }
nav a[aria-current] { background: #ffd54a; color: #1c2340; font-weight: bold; }
main { max-width: 760px; margin: 24px auto; padding: 0 16px; }
table { width: 100%; border-collapse: collapse; background: #fff; border-radius: 8px; overflow: hidden;
        box-shadow: 0 1px 4px #0002; }
th, td { padding: 7px 12px; text-align: left; }
th { background: #dce8fb; font-size: 13px; text-transform: uppercase; letter-spacing: .5px; }
tr:nth-child(even) td { background: #f5f8fe; }
td.rank, td.score { text-align: right; font-variant-numeric: tabular-nums; }
td.score { font-weight: bold; }
td.name { overflow-wrap: anywhere; }
tbody tr:nth-child(-n+3) td.rank { color: #b8860b; font-weight: bold; }
p.empty { background: #fff; padding: 24px; border-radius: 8px; text-align: center; color: #5a6480; }
</style>
</head>
<body>
<header>
<h1>Brikkon <small>World's Highscores</small></h1>
<nav>
)";

std::string Day(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

} // namespace

std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string RenderHighscorePage(int type, const std::vector<StoredResult>& best)
{
    std::string page;
    page.reserve(8000 + best.size() * 160);
    page.append(Head).append(Traits(VariantFromNumber(type)).Caption).append(Style);
    for (int variant = 0; variant < VariantCount; ++variant) {
        page.append("<a href=\"/cgi-bin/version.pl?prg=Brikkon&amp;show&amp;type=").append(std::to_string(variant));
        page.append(variant == type ? "\" aria-current=\"page\">" : "\">");
        page.append(Traits(VariantFromNumber(variant)).Caption).append("</a>\n");
    }
    page.append("</nav>\n</header>\n<main>\n");
    if (best.empty()) {
        page.append("<p class=\"empty\">No results yet. Be the first!</p>\n");
    } else {
        page.append("<table>\n<thead><tr><th>#</th><th>Name</th><th>Score</th><th>Country</th><th>Date</th></tr></thead>\n<tbody>\n");
        int rank = 0;
        for (const StoredResult& result : best) {
            page.append("<tr><td class=\"rank\">").append(std::to_string(++rank));
            page.append("</td><td class=\"name\">").append(EscapeHtml(result.name));
            page.append("</td><td class=\"score\">").append(std::to_string(result.score));
            page.append("</td><td>").append(EscapeHtml(result.country));
            page.append("</td><td>").append(Day(result.submitted)).append("</td></tr>\n");
        }
        page.append("</tbody>\n</table>\n");
    }
    page.append("</main>\n</body>\n</html>\n");
    return page;
}

} // namespace brikkon::server
