/*
 * Decides whether a replay file proves a stored result: nothing is returned when it does, else a
 * status and a reason. The comparisons with the file's own data come first, so that CheckReplay
 * plays only a replay that could still match.
 */
#include "server/ReplayReview.h"

#include "core/ReplayFile.h"

#include <span>

namespace brikkon::server {

std::optional<ReplayRefusal> ReviewReplay(std::string_view bytes, const StoredResult& result, const ReplayBudget& budget)
{
    const auto replay = DecodeReplay(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!replay)
        return ReplayRefusal{400, "unreadable replay"};
    // Default settings serve as the standard for the two units compared below.
    const GameSettings standard;
    const ReplayStart& start = replay->Start;
    if (start.Loaded())
        return ReplayRefusal{422, "replay of a continued game"};
    if (VariantNumber(start.Variant) != result.type)
        return ReplayRefusal{422, "replay of another variant"};
    if (start.Settings.PointUnit != standard.PointUnit || start.Settings.LineUnit != standard.LineUnit)
        return ReplayRefusal{422, "replay with other point or line units"};
    // This is merely the score the file claims; the one reached by playing is compared at the end.
    if (replay->Result.Score != result.score)
        return ReplayRefusal{422, "replay of another score"};
    const ReplayCheck check = CheckReplay(*replay, budget);
    // Answered apart from a failed replay, since a play cut short does not tell what score it
    // would have reached.
    if (check.verdict == ReplayVerdict::OverBudget)
        return ReplayRefusal{422, "replay over the checking budget"};
    if (check.verdict != ReplayVerdict::Reached || check.reached.Score != result.score)
        return ReplayRefusal{422, "replay does not reach the score"};
    return std::nullopt;
}

} // namespace brikkon::server
