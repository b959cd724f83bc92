#pragma once

#include "app/PlayerStatistics.h"

#include <QString>

namespace brikkon {

// The player's statistics file, $XDG_DATA_HOME/brikkon/statistics (see
// DataPaths::StatisticsFile), written whole and atomically after every
// counted game.
class StatisticsFile {
public:
    explicit StatisticsFile(QString path);

    struct Loaded {
        PlayerStatistics Statistics;
        // Where a damaged file was moved to; empty when none was. The
        // counting starts afresh, and the damaged file is kept for the
        // player, so that the next start neither reads nor reports it.
        QString SetAsideAs;
    };
    // A missing file is no statistics yet.
    Loaded Load() const;
    // False (and the file as it was) when it could not be written.
    bool Save(const PlayerStatistics& statistics) const;

private:
    QString path_;
};

}  // namespace brikkon
