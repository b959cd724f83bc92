/*
 * Builds the highscore page as one string, in document order: fixed head and style, a navigation
 * link per variant, the view switch, then a table or a note that there are no results.
 * RenderHighscorePage drives this and the helpers append to its string, so the order of the calls
 * is the order of the HTML. Stored names and countries, and the links, go through EscapeHtml;
 * numbers, dates and captions are appended as they are.
 */
#include "server/HighscorePage.h"

#include "protocol/ScriptRequest.h"

#include <ctime>

namespace brikkon::server {

namespace {

// Ends inside the open title element: the variant's caption is appended next, and Style begins by
// closing the title.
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
.played { display: inline-block; width: 18px; height: 18px; border-radius: 9px; background: #2e9e5b; color: #fff;
          font-size: 12px; line-height: 18px; text-align: center; font-weight: bold; vertical-align: 1px; cursor: help; }
td.score { position: relative; padding-right: 36px; }
td.score .played { position: absolute; right: 10px; top: 50%; margin-top: -9px; }
td.replay a { color: #1f3c88; font-weight: bold; text-decoration: none; white-space: nowrap; }
td.replay a:hover { text-decoration: underline; }
p.legend, p.view { color: #5a6480; font-size: 13px; margin: 10px 4px; }
p.view { text-align: right; }
p.view a { color: #1f3c88; font-weight: bold; }
@media (max-width: 560px) { th.date, td.date { display: none; } th, td { padding: 7px 6px; } }
tbody tr:nth-child(-n+3) td.rank { color: #b8860b; font-weight: bold; }
p.empty { background: #fff; padding: 24px; border-radius: 8px; text-align: center; color: #5a6480; }
</style>
</head>
<body>
<header>
<h1>Brikkon <small>World's Highscores</small></h1>
<nav>
)";

// The UTC date of a time in seconds since 1970, so the page does not depend on the server's time
// zone; 86400 gives 1970-01-02. gmtime_r fills a local struct, which lets several threads render
// at once, where gmtime would share one.
std::string Day(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Already HTML, so it is appended without escaping; the rows and the legend share it so that they
// show the same mark.
constexpr std::string_view PlayedMark =
    "<span class=\"played\" title=\"Played: the server replayed this game to its score\">&#10003;</span>";

// A link to the script with the query, as an attribute value.
std::string ScriptLink(const std::string& query)
{
    // The escaping comes last, over the whole target, because an & between query parameters has to
    // be written as &amp; inside an attribute.
    return EscapeHtml(ScriptTarget(query));
}

std::string PageLink(Variant variant, bool played)
{
    return ScriptLink(PageQuery(variant, played));
}

// Writes the line above the table. All and PlayedOnly link to each other for the same variant,
// while PlayedAlways gets plain text, as there is no fuller list to lead to.
void AppendViewSwitch(std::string& page, Variant variant, PageView view)
{
    if (view == PageView::All)
        page.append("<p class=\"view\"><a href=\"").append(PageLink(variant, true)).append("\">Only played results</a></p>\n");
    else if (view == PageView::PlayedOnly)
        page.append("<p class=\"view\">Only played results &middot; <a href=\"").append(PageLink(variant, false))
            .append("\">All results</a></p>\n");
    else
        page.append("<p class=\"view\">Only results the server has seen played are listed.</p>\n");
}

// Adds one table row, whose cells must keep the order of the header row in RenderHighscorePage.
// The mark and the replay link both hang on result.played; without it the replay cell is still
// written, but empty, so the columns stay aligned.
void AppendRow(std::string& page, int rank, const StoredResult& result)
{
    page.append("<tr><td class=\"rank\">").append(std::to_string(rank));
    page.append("</td><td class=\"name\">").append(EscapeHtml(result.name));
    page.append("</td><td class=\"score\">").append(std::to_string(result.score));
    if (result.played)
        page.append(PlayedMark);
    page.append("</td><td>").append(EscapeHtml(result.country));
    page.append("</td><td class=\"date\">").append(Day(result.submitted));
    page.append("</td><td class=\"replay\">");
    if (result.played)
        page.append("<a href=\"").append(ScriptLink(DownloadQuery(result.id)))
            .append("\" title=\"Download the replay and open it in Brikkon to watch the game\">Replay</a>");
    page.append("</td></tr>\n");
}

} // namespace

// Works byte by byte, which is sound for UTF-8 because the bytes of a multibyte character are all
// 0x80 or above and so match none of the five cases. The text a<b&c becomes a&lt;b&amp;c. Escaping
// twice would show the entities themselves, so call it once per text.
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

std::string RenderHighscorePage(Variant variant, const std::vector<StoredResult>& best, PageView view)
{
    std::string page;
    // An estimate to spare reallocations, not a bound: 100 results reserve 24000 bytes, and a
    // longer page simply grows.
    page.reserve(8000 + best.size() * 160);
    page.append(Head).append(Traits(variant).Caption).append(Style);
    for (int number = 0; number < VariantCount; ++number) {
        const Variant other = VariantFromNumber(number);
        // The view carries over to the other variants only for PlayedOnly. Under PlayedAlways the
        // plain links are used, since the service applies that view whatever the link asks for.
        page.append("<a href=\"").append(PageLink(other, view == PageView::PlayedOnly));
        page.append(other == variant ? "\" aria-current=\"page\">" : "\">");
        page.append(Traits(other).Caption).append("</a>\n");
    }
    page.append("</nav>\n</header>\n<main>\n");
    AppendViewSwitch(page, variant, view);
    if (best.empty()) {
        page.append(view == PageView::All ? "<p class=\"empty\">No results yet. Be the first!</p>\n"
                                          : "<p class=\"empty\">No played results yet. Be the first!</p>\n");
    } else {
        page.append("<table>\n<thead><tr><th>#</th><th>Name</th><th>Score</th><th>Country</th><th class=\"date\">Date</th>"
                    "<th>Replay</th></tr></thead>\n<tbody>\n");
        // The rank is the position in the list, so best must arrive already sorted, and equal
        // scores still get successive ranks.
        int rank = 0;
        for (const StoredResult& result : best)
            AppendRow(page, ++rank, result);
        page.append("</tbody>\n</table>\n");
        page.append("<p class=\"legend\">").append(PlayedMark)
            .append(" played: the server replayed the game to exactly this score. Download a replay and open it in "
                    "Brikkon to watch the game.</p>\n");
    }
    page.append("</main>\n</body>\n</html>\n");
    return page;
}

} // namespace brikkon::server
