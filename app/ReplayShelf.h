#pragma once

#include "core/Replay.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace brikkon {

class TScoresAll;

// Replays kept beside the best scores, in DataPaths' replays folder
// ($XDG_DATA_HOME/brikkon/replays/), one file per best-score entry that has
// one. A file is named by its entry (variant, score, name), never by its
// rank, so that a new result pushing entries down renames nothing. The
// folder is the player's alone (0700, files 0600): a replay holds a name
// and the way a player plays.
class ReplayShelf {
public:
    explicit ReplayShelf(QString folder);

    // Stores the replay of the entry `name` has just taken with the replay's
    // score, naming that player in it. False when nothing was written: the
    // replay is of another variant, or the folder or file cannot be written.
    bool Keep(int variant, const QString& name, const Replay& replay);

    // The entry's file, when it exists and holds a replay of that variant,
    // score and player (names compare as the best-scores table keeps them).
    std::optional<QString> Find(int variant, std::uint32_t score, const QString& name) const;

    // Removes every file of ours that no entry of the table names: the
    // replays of entries that left the table or were reset. Files the shelf
    // did not name are left alone.
    void Prune(const TScoresAll& table);

    // The file name an entry's replay is kept under.
    static QString FileName(int variant, std::uint32_t score, const QString& name);

private:
    QString Folder;
};

} // namespace brikkon
