#pragma once

#include "core/Replay.h"
#include "core/Variant.h"

#include <QString>

#include <optional>

namespace brikkon {

class TScoresAll;

// Replays kept beside the best scores, in DataPaths' replays folder
// ($XDG_DATA_HOME/brikkon/replays/), one file per best-score entry that has
// one. A file is named by its entry (variant, score, name, and which of the
// lines with all three alike it is, counted from the top), never by its
// rank, so that a new result pushing entries down renames nothing: a new
// line never goes above an equal one, and lines leave from the bottom. The
// folder is the player's alone (0700, files 0600 from the moment they are
// made): a replay holds a name and the way a player plays.
class ReplayShelf {
public:
    explicit ReplayShelf(QString folder);

    // Stores the replay of the table's entry (variant, rank), naming its
    // player in it as the table does. False when nothing was written: the
    // replay is of another variant or score, or the folder or file cannot
    // be written. What killed writers left in the folder goes first.
    bool Keep(const TScoresAll& table, Variant variant, int rank, const Replay& replay);

    // The entry's file, when it exists and holds a replay of that variant,
    // score and player.
    std::optional<QString> Find(const TScoresAll& table, Variant variant, int rank) const;

    // Removes every file of ours that no entry of the table names: the
    // replays of entries that left the table or were reset. Files the shelf
    // did not name are left alone.
    void Prune(const TScoresAll& table);

    // The file name an entry's replay is kept under.
    static QString FileName(const TScoresAll& table, Variant variant, int rank);

private:
    QString Folder;
};

} // namespace brikkon
