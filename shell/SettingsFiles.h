#pragma once

#include "app/DataPaths.h"
#include "app/TScoresAll.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brikkon {

class TOptions;
class Tracer;

// The player's settings and best-scores files, when there are any (tests
// run without): read at start-up, the best scores written whenever a result
// enters them, everything written at the end. A file that exists but could
// not be read is left as it is, since it may hold what the player would lose.
class SettingsFiles {
public:
    SettingsFiles(std::optional<DataPaths> paths, const Tracer& trace);

    const std::optional<DataPaths>& Paths() const { return paths_; }
    // Fills the options and the last name from the files; without files the
    // options keep the values they were given.
    void Load(TOptions& options, QString& lastName, int screenWidth);
    // The files that exist but could not be read at start-up.
    const QStringList& Unreadable() const { return unreadable_; }
    // Writes the settings and the best scores.
    void Save(const TOptions& options, const QString& lastName) const;
    // Writes the best-scores file now, so that a result survives a crash.
    // True when the file now holds the table (always, without files).
    bool StoreBestScores(const TScoresAll& scores) const;
    // The table on disk, when it was read whole.
    std::optional<TScoresAll> StoredBestScores() const;

private:
    std::optional<DataPaths> paths_;
    const Tracer& trace_;
    QStringList unreadable_;
};

}  // namespace brikkon
