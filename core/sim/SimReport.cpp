/*
 * Writes the state of a well as JSON by hand, reading the glass without changing it. The helpers
 * each append one complete value to a shared stream, with no comma after it, so the caller can
 * place them behind any key. No text is escaped, because the strings written are fixed words or
 * rows of X and dots.
 */
#include "core/sim/SimReport.h"

#include <sstream>

namespace brikkon {

namespace {

void WriteFigure(std::ostringstream& out, const TGlass& glass)
{
    const TFigure* figure = glass.Figure();
    if (!figure) {
        out << "null";
        return;
    }
    out << "{\"x\":" << glass.FigureX() << ",\"y\":" << glass.FigureY()
        << ",\"picture\":" << figure->PictureNumber()
        << ",\"special\":" << (glass.CurrentSpecial() ? "true" : "false") << ",\"cells\":[";
    // Empty until the first cell is out, as which slot that is depends on the shape.
    const char* separator = "";
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (figure->Slot(r, c)) {
                // Slots count from 1, hence the - 1, and the row comes before the column, unlike x
                // and y above: with x 4 and y 1, slot (2, 3) is cell [2,6].
                out << separator << '[' << glass.FigureY() + r - 1 << ',' << glass.FigureX() + c - 1 << ']';
                separator = ",";
            }
    out << "]}";
}

void WriteNext(std::ostringstream& out, const TGlass& glass)
{
    out << "{\"picture\":" << glass.NextImage()
        << ",\"special\":" << (glass.NextSpecial() ? "true" : "false") << ",\"shape\":[";
    for (int r = 0; r < 4; ++r) {
        out << (r ? ",\"" : "\"");
        // A uint8_t would be streamed as a raw character, so the slot is turned into a printable
        // one.
        for (uint8_t slot : glass.NextShape()[r])
            out << (slot ? 'X' : '.');
        out << '"';
    }
    out << "]}";
}

const char* VerdictName(ReplayVerdict verdict)
{
    switch (verdict) {
    case ReplayVerdict::Reached: return "reached";
    case ReplayVerdict::Differs: return "differs";
    case ReplayVerdict::Unfinished: return "unfinished";
    case ReplayVerdict::EventsAfterEnd: return "events after the end";
    case ReplayVerdict::BadStart: return "bad start";
    case ReplayVerdict::BadEvent: return "bad event";
    case ReplayVerdict::OverBudget: return "over budget";
    }
    // Reached by a value that has no case above, so the report still gets a string.
    return "unknown";
}

void WriteWell(std::ostringstream& out, const TGlass& glass)
{
    out << '[';
    for (int r = 1; r <= glass.RowCount(); ++r) {
        out << (r > 1 ? ",[" : "[");
        for (int c = 1; c <= glass.ColCount(); ++c) {
            const auto& block = glass.Block(r, c);
            // An empty cell is -1, which keeps it apart from a block with tag 0: a lone block
            // tagged 5 in the middle of three columns gives [-1,5,-1].
            out << (c > 1 ? "," : "") << (block ? block->Tag() : -1);
        }
        out << ']';
    }
    out << ']';
}

}  // namespace

std::string GameReportJson(const TGlass& glass)
{
    std::ostringstream out;
    out << "{\"variant\":" << VariantNumber(glass.Variant()) << ",\"rows\":" << glass.RowCount()
        << ",\"cols\":" << glass.ColCount() << ",\"playing\":" << (glass.Playing() ? "true" : "false")
        << ",\"score\":" << glass.Scores().GameScore() << ",\"level\":" << glass.Scores().GameLevel()
        << ",\"togo\":" << glass.Scores().ToGo() << ",\"interval_ms\":" << glass.FallTimer().Interval()
        << ",\"figures\":" << glass.FiguresEntered() << ",\"figure\":";
    WriteFigure(out, glass);
    out << ",\"next\":";
    WriteNext(out, glass);
    out << ",\"well\":";
    WriteWell(out, glass);
    out << '}';
    return out.str();
}

std::string ReplayReportJson(const TGlass& glass, ReplayVerdict verdict)
{
    std::string json = GameReportJson(glass);
    // Takes off the closing brace so that the verdict can join the same object; this relies on
    // GameReportJson ending in exactly that character, with no line break.
    json.pop_back();
    return json + ",\"verdict\":\"" + VerdictName(verdict) + "\"}";
}

}  // namespace brikkon
