#include "app/OptionsIO.h"

#include "app/AtomicFile.h"
#include "app/SettingsTable.h"
#include "lang/SystemLanguage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

// A first start plays the effects the program ships; from then on the
// stored paths hold, an empty one meaning silence.
void UseShippedSounds(TOptions& o, const QDir& folder)
{
    const std::pair<QString*, const char*> effects[] = {{&o.SndThrow, "drop.wav"},
                                                       {&o.sndBoom, "removal.wav"},
                                                       {&o.sndNextLevel, "nextlevel.wav"},
                                                       {&o.SndEndGame, "gameover.wav"},
                                                       {&o.SndClap, "bestscore.wav"}};
    for (const auto& [path, name] : effects) {
        const QString shipped = folder.filePath(QLatin1StringView(name));
        if (QFileInfo::exists(shipped))
            *path = shipped;
    }
}

} // namespace

void LoadOptions(TOptions& o, QString& lastName, const SettingsStore& store,
                 const DataPaths& paths, int screenWidth, double today)
{
    const SettingsKey* key = store.OpenKey(SettingsKeyPath);
    const TOptions::Shown before = o.OnScreen();
    ReadSettings(key, LoadContext{.screenWidth = screenWidth, .today = today}, o, lastName);
    if (!key) {
        UseShippedSounds(o, QDir(paths.SoundsFolder()));
        // A first start speaks the player's language; from then on the
        // stored choice holds, an empty one meaning the built-in English.
        o.LanguageFile =
            SystemLanguageFile(LanguageFolder(QDir(paths.ProgramFolder).filePath(u"Lang"_s)), PreferredLocales());
    }
    o.SetFixedValues();
    LoadBestScores(o.Scores, paths); // a missing or short file is no reason to stop
    o.TellScreen(before);
}

void SaveOptions(const TOptions& o, const QString& lastName, SettingsStore& store,
                 const DataPaths& paths, bool writeBestScores)
{
    WriteSettings(o, lastName, store.CreateKey(SettingsKeyPath));
    if (writeBestScores)
        SaveBestScores(o.Scores, paths); // a failure must not keep the settings from being written
}

namespace {

// The best-scores file that is read, and so the one written back.
QString BestScoresFileInUse(const DataPaths& paths)
{
    const QString user = paths.UserBestScoresFile();
    return SomethingAt(user) ? user : paths.ProgramBestScoresFile();
}

} // namespace

bool LoadBestScores(TScoresAll& scores, const DataPaths& paths)
{
    return scores.LoadFromFile(BestScoresFileInUse(paths));
}

bool SaveBestScores(const TScoresAll& scores, const DataPaths& paths)
{
    const QString user = paths.UserBestScoresFile();
    if (!SomethingAt(user) && scores.SaveToFile(paths.ProgramBestScoresFile()))
        return true;
    return QDir().mkpath(paths.DataFolder) && scores.SaveToFile(user);
}

bool StoreBestScoresFile(const TScoresAll& scores, const DataPaths& paths, const QStringList& unreadable)
{
    return !unreadable.contains(BestScoresFileInUse(paths)) && SaveBestScores(scores, paths);
}

bool ExistsButUnreadable(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        char byte = 0;
        return file.read(&byte, 1) < 0;
    }
    return SomethingAt(path);
}

QStringList LoadOptionsFromFiles(TOptions& options, QString& lastName, const DataPaths& paths,
                                 int screenWidth)
{
    QStringList unreadable;
    for (const QString& file : {paths.SettingsFile(), BestScoresFileInUse(paths)})
        if (ExistsButUnreadable(file))
            unreadable << file;
    LoadOptions(options, lastName, SettingsStore::LoadFile(paths.SettingsFile()).value_or(SettingsStore()),
                paths, screenWidth, TodayAsDate());
    return unreadable;
}

bool SaveOptionsToFiles(const TOptions& options, const QString& lastName, const DataPaths& paths,
                        const QStringList& unreadable)
{
    // Start from what the file holds now, so values this program does not
    // write ("SndRotate", anything unknown) are kept.
    std::optional<SettingsStore> store = SettingsStore::LoadFile(paths.SettingsFile());
    const bool keepSettings = !store || unreadable.contains(paths.SettingsFile());
    if (!store)
        store.emplace();
    SaveOptions(options, lastName, *store, paths, !unreadable.contains(BestScoresFileInUse(paths)));
    return !keepSettings && store->SaveFile(paths.SettingsFile(), SettingsKeyPath);
}

double TodayAsDate()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

} // namespace brikkon
