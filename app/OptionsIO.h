#pragma once

#include "app/DataPaths.h"
#include "app/SettingsStore.h"
#include "app/TOptions.h"

#include <QString>
#include <QStringList>

namespace brikkon {

// The key under which every setting is kept.
inline constexpr QLatin1StringView SettingsKeyPath("Software\\Quillmark Ltd.\\Brikkon\\4.0");

// Fills options and lastName from the store and reads the best-scores file;
// only then does the screen hear of the values, each setter running once.
// Absent, mistyped or out-of-range values take their defaults (the settings
// table). today: the current date at midnight, as a stored date.
void LoadOptions(TOptions& options, QString& lastName, const SettingsStore& store,
                 const DataPaths& paths, int screenWidth, double today);

// Writes every setting but "SndRotate" and "ServerAddress" into the store,
// which keeps what it holds for those and for any value it does not know;
// then it writes the best-scores file, unless told not to.
void SaveOptions(const TOptions& options, const QString& lastName, SettingsStore& store,
                 const DataPaths& paths, bool writeBestScores = true);

// Reads the best-scores file from where SaveBestScores puts it. True only
// for a complete file.
bool LoadBestScores(TScoresAll& scores, const DataPaths& paths);
// Writes the program folder's "bk.scr"; where that cannot be written, the
// user's data folder takes it. Once a data-folder copy exists it is the one
// that is read and written, so a result never goes where it will not be read.
bool SaveBestScores(const TScoresAll& scores, const DataPaths& paths);

// SaveBestScores, but a file in unreadable (one that could not be read at
// start-up) is not written over.
bool StoreBestScoresFile(const TScoresAll& scores, const DataPaths& paths, const QStringList& unreadable);

// A file that is there but cannot be read (no permission, a folder, a read
// error): the run goes on with the defaults, and the file is not written
// over at the end, since it may hold what the player would lose.
bool ExistsButUnreadable(const QString& path);

// The start-up and shut-down steps over the real files. Loading returns the
// files that exist but could not be read; saving leaves those alone, and the
// settings file too when it cannot be read at the end.
QStringList LoadOptionsFromFiles(TOptions& options, QString& lastName, const DataPaths& paths,
                                 int screenWidth);
bool SaveOptionsToFiles(const TOptions& options, const QString& lastName, const DataPaths& paths,
                        const QStringList& unreadable = {});

// Today at midnight as days since 30 December 1899.
double TodayAsDate();

} // namespace brikkon
