/*
 * Moves the game's settings between the options object and the settings store, and the best scores
 * between that object and a file of their own. At start-up, LoadOptionsFromFiles first notes which
 * files exist but cannot be read, then has LoadOptions pass the stored values through KeyReader,
 * which puts a default in place of a missing or out-of-range number. At the end, the caller hands
 * that list back to SaveOptionsToFiles, which merges the current values into a freshly loaded
 * store and leaves the listed files alone. Loading, saving and the unreadable check share one rule
 * for choosing between the two best-scores files.
 */
#include "app/OptionsIO.h"

#include "app/AtomicFile.h"
#include "core/WellLimits.h"
#include "lang/SystemLanguage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

// Reads one key, applying defaults: a missing key acts as a key with no
// values. Ranges are the ones the menus and dialogs offer; anything else
// would reach parts of the program that do not expect it.
class KeyReader {
public:
    // The key may be null, and each read then gives its fallback. The reader keeps the bare
    // pointer, so the store must outlive it.
    explicit KeyReader(const SettingsKey* key) : Key(key) {}

    // A number kept as decimal text.
    long long Number(const char* name, long long min, long long max, long long fallback) const
    {
        const auto text = Key ? Key->ReadString(QLatin1StringView(name)) : std::nullopt;
        if (!text)
            return fallback;
        bool ok = false;
        // Empty text, trailing letters and numbers too large for the type all clear ok, so they
        // end in the fallback just as an out-of-range value does: with limits 1 to 10 and fallback
        // 1, both "12" and "5x" give 1.
        const long long value = text->toLongLong(&ok, 10);
        return ok && value >= min && value <= max ? value : fallback;
    }

    long long Integer(const char* name, long long min, long long max, long long fallback) const
    {
        const auto value = Key ? Key->ReadInteger(QLatin1StringView(name)) : std::nullopt;
        return value && *value >= min && *value <= max ? *value : fallback;
    }

    bool Bool(const char* name, bool fallback) const
    {
        return Key ? Key->ReadBool(QLatin1StringView(name)).value_or(fallback) : fallback;
    }

    QString String(const char* name) const
    {
        return Key ? Key->ReadString(QLatin1StringView(name)).value_or(QString()) : QString();
    }

    double Date(const char* name, double fallback) const
    {
        return Key ? Key->ReadDate(QLatin1StringView(name)).value_or(fallback) : fallback;
    }

    // A user key: -1 (none) or a virtual-key code.
    std::int16_t KeyCode(const char* name) const
    {
        // Code 0 is no key, so it is folded into -1 and the rest of the program has a single
        // "none" to test for. "37" gives 37, while "0", "-5" and "300" all give -1.
        const long long code = Number(name, -1, 254, -1);
        return std::int16_t(code == 0 ? -1 : code);
    }

private:
    const SettingsKey* Key;
};

// Three bytes of colour. The limit also keeps a loaded colour within a signed 32-bit integer, the
// type SaveOptions writes it as.
constexpr std::uint32_t MaxColour = 0x00FFFFFF;

// A first start plays the effects the program ships; from then on the
// stored paths hold, an empty one meaning silence.
void UseShippedSounds(TOptions& o, const QDir& folder)
{
    // Each entry pairs the address of an option with its file, so the loop can assign through the
    // pointer. SndRotate has no entry and keeps what was read for it.
    const std::pair<QString*, const char*> effects[] = {{&o.SndThrow, "drop.wav"},
                                                       {&o.sndBoom, "removal.wav"},
                                                       {&o.sndNextLevel, "nextlevel.wav"},
                                                       {&o.SndEndGame, "gameover.wav"},
                                                       {&o.SndClap, "bestscore.wav"}};
    for (const auto& [path, name] : effects) {
        const QString shipped = folder.filePath(QLatin1StringView(name));
        // A sound file that is not there leaves the path as it was, which on a first start is
        // empty and so silent.
        if (QFileInfo::exists(shipped))
            *path = shipped;
    }
}

} // namespace

void LoadOptions(TOptions& o, QString& lastName, const SettingsStore& store,
                 const DataPaths& paths, int screenWidth, double today)
{
    const SettingsKey* key = store.OpenKey(SettingsKeyPath);
    const KeyReader r(key);

    // These six codes are set here and not read from the store, and SaveOptions does not write
    // them. The second set below is the one that is stored.
    o.DefaultLeftKey = 37;
    o.DefaultRightKey = 39;
    o.DefaultDownKey = 40;
    o.DefaultRotateKey = 38;
    o.DefaultDropKey = 32;
    o.PauseKey = 80;

    o.LeftKeyP2 = r.KeyCode("LeftKeyP2");
    o.RightKeyP2 = r.KeyCode("RightKeyP2");
    o.DownKeyP2 = r.KeyCode("DownKeyP2");
    o.RotateKeyP2 = r.KeyCode("RotateKeyP2");
    o.ThrowKeyP2 = r.KeyCode("ThrowKeyP2");
    o.UseDefaultKeys = std::uint16_t(r.Integer("UseDefaultKeys", 0, 1, 0));
    o.CheckNewVersion = r.Bool("CheckNewVersion", true);
    // The narrowing casts in this function rely on the range given to the reader: the upper limit
    // here is the largest value the target type holds, so nothing wraps.
    o.CheckNewVersionInterval = std::uint16_t(
        r.Integer("CheckNewVersionInterval", 0, std::numeric_limits<std::uint16_t>::max(), 15));
    // Without a stored date the last check counts as made today, so the interval starts from the
    // first run.
    o.LastCheck = r.Date("LastCheck", today);
    o.SendResults = r.Bool("SendResults", true);
    o.SendAdditionalInfo = r.Bool("SendAdditionalInfo", false);
    o.Country = r.String("Country");
    o.ServerAddress = r.String("ServerAddress");
    o.RandomSkin = r.Bool("RandomSkin", false);
    o.SetShowNextFigure(r.Bool("ShowNextFigure", true));
    o.SetStartLevel(std::uint8_t(r.Number("StartLevel", 1, 10, 1)));
    o.SetTetrisType(std::uint8_t(r.Number("TetrisType", 0, 6, 0)));
    o.SetBackgroundPicture(r.String("BackgroundPicture"));
    o.Skin = r.String("Skin");

    o.PointUnit = 10;
    o.LineUnit = 30;
    LoadBestScores(o.Scores, paths); // a missing or short file is no reason to stop

    o.SetDifficulty(std::uint8_t(r.Number("Difficulty", 1, 3, 1)));
    o.SetBlockSet(std::uint8_t(r.Number("SetOfBlocks", 0, 7, 0)));
    o.SndEndGame = r.String("SndEndGame");
    o.SndClap = r.String("SndClap");
    o.SndThrow = r.String("SndThrow");
    o.sndNextLevel = r.String("sndNextLevel");
    o.sndBoom = r.String("sndBoom");
    o.SndRotate = r.String("SndRotate");
    // This has to follow the reads above, which would otherwise overwrite the shipped paths with
    // empty strings. The test is for the whole key, not for single values: once the key exists, a
    // missing or empty path stays empty.
    if (!key)
        UseShippedSounds(o, QDir(paths.SoundsFolder()));
    o.PCSpeaker = r.Bool("PCSpeaker", false);
    o.NoSound = r.Bool("NoSound", false);
    lastName = r.String("LastName");
    o.Rows = std::uint16_t(r.Number("Rows", WellLimits::MinRows, WellLimits::MaxRows, 24));
    o.Columns = std::uint16_t(r.Number("Columns", WellLimits::MinCols, WellLimits::MaxCols, 10));
    // The default depends on the screen: a width of 800 gives 0, a width of 1024 gives 1. A valid
    // stored value wins over both.
    o.WindowSize = std::uint8_t(r.Number("WindowSize", 0, 3, screenWidth > 800 ? 1 : 0));
    o.Control = std::uint8_t(r.Number("Control", 0, 2, 0));
    o.Sense = std::uint8_t(r.Number("Sense", 0, 5, 2));
    o.ReverseButtons = r.Bool("ReverseButtons", false);
    o.joySense = std::uint16_t(r.Number("joySense", 0, 8000, 3000));
    o.joyReverseButtons = r.Bool("joyReverseButtons", false);
    // A first start speaks the player's language; from then on the stored
    // choice holds, an empty one meaning the built-in English.
    o.LanguageFile = key ? r.String("LanguageFile")
                         : SystemLanguageFile(LanguageFolder(QDir(paths.ProgramFolder).filePath(u"Lang"_s)),
                                              PreferredLocales());
    o.SetShowBorders(r.Bool("ShowBorders", true));
    o.SetTextColor(std::uint32_t(r.Integer("TextColor", 0, MaxColour, 0)));
    o.SetScoreColor(std::uint32_t(r.Integer("ScoreColor", 0, MaxColour, 0)));
    o.BGMusic = r.Bool("BGMusic", true);
}

void SaveOptions(const TOptions& o, const QString& lastName, SettingsStore& store,
                 const DataPaths& paths, bool writeBestScores)
{
    SettingsKey& k = store.CreateKey(SettingsKeyPath);
    // Each writer must match the reader LoadOptions uses for the same name: number writes decimal
    // text for Number and KeyCode, integer writes a true integer for Integer. A setting moved from
    // one kind to the other has to change in both functions.
    const auto number = [&k](const char* name, long long value) {
        k.WriteString(QLatin1StringView(name), QString::number(value));
    };
    const auto text = [&k](const char* name, const QString& value) {
        k.WriteString(QLatin1StringView(name), value);
    };
    const auto flag = [&k](const char* name, bool value) { k.WriteBool(QLatin1StringView(name), value); };
    const auto integer = [&k](const char* name, std::int32_t value) {
        k.WriteInteger(QLatin1StringView(name), value);
    };

    number("LeftKeyP2", o.LeftKeyP2);
    number("RightKeyP2", o.RightKeyP2);
    number("DownKeyP2", o.DownKeyP2);
    number("RotateKeyP2", o.RotateKeyP2);
    number("ThrowKeyP2", o.ThrowKeyP2);
    integer("UseDefaultKeys", o.UseDefaultKeys);
    flag("ShowNextFigure", o.ShowNextFigure);
    number("StartLevel", o.StartLevel);
    number("TetrisType", o.TetrisType);
    text("BackgroundPicture", o.BackgroundPicture);
    text("Skin", o.Skin);

    if (writeBestScores)
        SaveBestScores(o.Scores, paths); // a failure must not keep the settings from being written

    number("Difficulty", o.Difficulty);
    number("SetOfBlocks", o.SetOfBlocks);
    text("SndEndGame", o.SndEndGame);
    text("SndClap", o.SndClap);
    text("SndThrow", o.SndThrow);
    text("sndNextLevel", o.sndNextLevel);
    text("sndBoom", o.sndBoom);
    flag("PCSpeaker", o.PCSpeaker);
    flag("NoSound", o.NoSound);
    text("LastName", lastName);
    number("Rows", o.Rows);
    number("Columns", o.Columns);
    number("WindowSize", o.WindowSize);
    number("Control", o.Control);
    number("Sense", o.Sense);
    flag("ReverseButtons", o.ReverseButtons);
    number("joySense", o.joySense);
    flag("joyReverseButtons", o.joyReverseButtons);
    text("LanguageFile", o.LanguageFile);
    flag("ShowBorders", o.ShowBorders);
    integer("TextColor", std::int32_t(o.TextColor));
    integer("ScoreColor", std::int32_t(o.ScoreColor));
    flag("BGMusic", o.BGMusic);
    flag("CheckNewVersion", o.CheckNewVersion);
    integer("CheckNewVersionInterval", o.CheckNewVersionInterval);
    k.WriteDate(QStringLiteral("LastCheck"), o.LastCheck);
    flag("SendResults", o.SendResults);
    flag("SendAdditionalInfo", o.SendAdditionalInfo);
    text("Country", o.Country);
    flag("RandomSkin", o.RandomSkin);
}

namespace {

// The best-scores file that is read, and so the one written back.
QString BestScoresFileInUse(const DataPaths& paths)
{
    const QString user = paths.UserBestScoresFile();
    // The choice is made afresh on every call. After SaveBestScores has fallen back to the user's
    // folder, the next call therefore names the new copy there.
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
    // The program folder is tried only while the user has no copy. If one exists, or the write
    // fails, control falls through to the user's folder, which mkpath creates if needed; it also
    // succeeds when the folder is already there.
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
        // Opening is not proof enough, so one byte is read as well. An empty file returns 0 and
        // counts as readable; only -1, a read error, marks it unreadable.
        return file.read(&byte, 1) < 0;
    }
    return SomethingAt(path);
}

QStringList LoadOptionsFromFiles(TOptions& options, QString& lastName, const DataPaths& paths,
                                 int screenWidth)
{
    QStringList unreadable;
    // The check runs before loading because LoadOptions ignores the result of LoadBestScores and
    // falls back to defaults without a word, so the cause could not be told afterwards.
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
    // Either sign is enough to leave the settings file alone: it cannot be loaded now, or it could
    // not be read at start-up, when the run began with defaults that would replace the player's
    // values.
    const bool keepSettings = !store || unreadable.contains(paths.SettingsFile());
    // An empty store still lets SaveOptions run, since the best scores are written from there even
    // when the settings are not.
    if (!store)
        store.emplace();
    SaveOptions(options, lastName, *store, paths, !unreadable.contains(BestScoresFileInUse(paths)));
    // False also when the settings were deliberately left unwritten. The outcome of the
    // best-scores write is not part of the result.
    return !keepSettings && store->SaveFile(paths.SettingsFile(), SettingsKeyPath);
}

double TodayAsDate()
{
    // Day 0 is 30 December 1899, so 1 January 1900 gives 2.0. The date is the local one, and the
    // value has no fraction because it stands for midnight.
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

} // namespace brikkon
