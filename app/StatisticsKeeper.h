#pragma once

#include "app/PlayerStatistics.h"
#include "app/StatisticsFile.h"

#include <QString>

#include <optional>
#include <utility>

namespace brikkon {

// Counts the player's games into the statistics as they end, and writes
// them to their file after each (without a file: in memory only).
class StatisticsKeeper {
public:
    StatisticsKeeper() = default;
    // Reads the file; a damaged one is set aside (see SetAsideAs).
    explicit StatisticsKeeper(const QString& path);

    // The game in play removed `rows` full rows at once.
    void RowsRemoved(int rows) { game_.CountRemoval(rows); }
    // The game in play has ended: counted with the rows it removed and the
    // play time since the last game ended (the clock stands still between
    // games), then written.
    void GameEnded(Variant variant, std::uint32_t score, int level, std::int64_t playClock);

    const PlayerStatistics& Statistics() const { return statistics_; }
    // The variant's counts start afresh, on disk too.
    void Reset(Variant variant);

    // Where a damaged file found at start-up was moved to, once: empty
    // after the first call, and when none was.
    QString TakeSetAsideAs() { return std::exchange(setAsideAs_, {}); }

private:
    void Store() const;

    std::optional<StatisticsFile> file_;
    PlayerStatistics statistics_;
    GameTally game_;
    std::int64_t lastEnd_ = 0;
    QString setAsideAs_;
};

}  // namespace brikkon
