/*
 * Tests how options move between memory, the settings store and the files on disk. The fixture
 * gives each test its own folders, store and options; Load reads settings from the store in
 * memory, while LoadOptionsFromFiles and SaveOptionsToFiles go through the settings and best
 * scores files. Loading puts defaults in place of absent or unusable values, and reports to the
 * listener once the values and scores are in. The later tests deal with foreign bytes, unwritable
 * folders and unreadable files, whose names loading returns and saving must be given.
 */
#include "app/OptionsIO.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <iterator>
#include <utility>

#include <unistd.h>

namespace brikkon {
namespace {

// Records every screen effect, and whether the best scores were already
// read when it came, so the order of loading can be checked.
class RecordingListener : public OptionsListener {
public:
    // Keeps a reference, so the options must outlive the listener and Scores sees their state at
    // the moment of each call.
    explicit RecordingListener(const TOptions& options) : Options(options) {}

    void DifficultyChanged(std::uint8_t d) override { Note("Difficulty", d); }
    void StartLevelChanged(std::uint8_t l) override { Note("StartLevel", l); }
    void ShowNextFigureChanged(bool v) override { Note("ShowNextFigure", v); }
    void TetrisTypeChanged(std::uint8_t t) override { Note("TetrisType", t); }
    void ShowBordersChanged(bool v) override { Note("ShowBorders", v); }
    void ShowLandingPlaceChanged(bool v) override { Note("ShowLandingPlace", v); }
    void TextColorChanged(std::uint32_t c) override { Note("TextColor", c); }
    void ScoreColorChanged(std::uint32_t c) override { Note("ScoreColor", c); }
    void BackgroundPictureChanged(const QString& p) override { Calls << "BackgroundPicture " + p + Scores(); }
    void BlockSetChanged(std::uint8_t n) override { Note("BlockSet", n); }

    QStringList Calls;

private:
    // Taking long long lets flags, 8-bit values and colours share one path and come out as
    // numbers: ShowNextFigure 1, ScoreColor 255.
    void Note(const char* what, long long v) { Calls << QStringLiteral("%1 %2").arg(what).arg(v) + Scores(); }
    QString Scores() const
    {
        // The first Tetris score stands for the whole table, so the mark can appear only in a test
        // that has stored a non-zero one beforehand.
        return Options.Scores.Score(Variant::Tetris, 1) == 0 ? QString() : QStringLiteral(" +scores");
    }

    const TOptions& Options;
};

class TOptionsLoadSave : public testing::Test {
protected:
    // Creates the program folder alone. The config and data folders are left out, so saving into
    // them has to create them, and a test that puts a file there first has to make the folder
    // itself.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Paths = DataPaths{Dir.filePath("program"), Dir.filePath("config"), Dir.filePath("data")};
        QDir().mkpath(Paths.ProgramFolder);
    }

    // Creates the key when it is not there yet. Calling it before Load therefore ends the state of
    // a first start, in which no key exists.
    SettingsKey& Key() { return Store.CreateKey(SettingsKeyPath); }

    // Works on the same Options, LastName and Store each time, so a second call in a test plays a
    // later start. The usual width of 1024 is above 800, where the default window size changes.
    void Load(int screenWidth = 1024)
    {
        LoadOptions(Options, LastName, Store, Paths, screenWidth, Today);
    }

    QTemporaryDir Dir;
    DataPaths Paths;
    SettingsStore Store;
    TOptions Options;
    // Differs from the empty default, so a load that left the name alone would be noticed.
    QString LastName = QStringLiteral("unchanged");
    // Fixed, because it is the default of LastCheck and would otherwise change from day to day.
    static constexpr double Today = 45000.0;
};

TEST_F(TOptionsLoadSave, StoreWithoutTheKeyGivesEveryDefault)
{
    // Both are moved off their defaults first, so the checks fail if loading leaves an absent
    // value as it was.
    Options.UserKeys[PieceAction::MoveLeft] = 65;
    Options.PauseKey = 1;
    Load();
    const TOptions& o = Options;
    EXPECT_EQ(o.DefaultKeys, ActionKeys(37, 39, 40, 38, 32, 90));
    EXPECT_EQ(o.PauseKey, 80);
    EXPECT_EQ(o.UserKeys, ActionKeys(-1, -1, -1, -1, -1, -1));
    EXPECT_FALSE(o.ShowLandingPlace);
    EXPECT_EQ(o.UseDefaultKeys, 0);
    EXPECT_TRUE(o.CheckNewVersion);
    EXPECT_EQ(o.CheckNewVersionInterval, 15);
    EXPECT_EQ(o.LastCheck, Today);
    EXPECT_TRUE(o.SendResults);
    EXPECT_FALSE(o.SendAdditionalInfo);
    EXPECT_FALSE(o.RandomSkin);
    EXPECT_TRUE(o.ShowNextFigure);
    EXPECT_EQ((std::vector<int>{o.StartLevel, o.TetrisType, o.Difficulty, o.SetOfBlocks}),
              (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(o.PointUnit, 10);
    EXPECT_EQ(o.LineUnit, 30);
    EXPECT_FALSE(o.PCSpeaker);
    EXPECT_FALSE(o.NoSound);
    EXPECT_EQ(o.Rows, 24);
    EXPECT_EQ(o.Columns, 10);
    EXPECT_EQ(o.WindowSize, 1);
    EXPECT_EQ((std::vector<int>{o.Control, o.Sense, o.joySense}), (std::vector<int>{0, 2, 3000}));
    EXPECT_FALSE(o.ReverseButtons);
    EXPECT_FALSE(o.joyReverseButtons);
    EXPECT_TRUE(o.ShowBorders);
    EXPECT_EQ(o.TextColor, 0u);
    EXPECT_EQ(o.ScoreColor, 0u);
    EXPECT_TRUE(o.BGMusic);
    for (const QString* s : std::initializer_list<const QString*>{&o.Country, &o.Skin, &o.BackgroundPicture, &o.SndEndGame, &o.SndClap, &o.SndThrow,
                             &o.sndNextLevel, &o.sndBoom, &o.SndRotate, &o.LanguageFile, &LastName})
        EXPECT_TRUE(s->isEmpty());
}

TEST_F(TOptionsLoadSave, AFirstStartPlaysTheShippedEffectsAndALaterStartKeepsStoredSilence)
{
    const QDir sounds(Paths.SoundsFolder());
    QDir().mkpath(sounds.path());
    // Empty files will do: the default depends on the file being there, not on its sound. Without
    // bestscore.wav, SndClap stays empty.
    for (const char* name : {"drop.wav", "removal.wav", "nextlevel.wav", "gameover.wav"}) {  // no bestscore.wav
        QFile file(sounds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Load();
    const TOptions& o = Options;
    EXPECT_EQ((QStringList{o.SndThrow, o.sndBoom, o.sndNextLevel, o.SndEndGame, o.SndClap, o.SndRotate}),
              (QStringList{sounds.filePath("drop.wav"), sounds.filePath("removal.wav"),
                           sounds.filePath("nextlevel.wav"), sounds.filePath("gameover.wav"), "", ""}));

    // The player chose silence for drops; the store now holds the key.
    Options.SndThrow.clear();
    // Saving creates the key in the store, so the next Load is no first start: the stored empty
    // SndThrow holds although drop.wav is still there.
    SaveOptions(Options, LastName, Store, Paths);
    Load();
    EXPECT_TRUE(o.SndThrow.isEmpty());
    EXPECT_EQ(o.sndBoom, sounds.filePath("removal.wav"));
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const QByteArray& lang)
    {
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing; the destructor needs that difference to unset the first and
        // restore the second.
        for (const char* name : Names)
            saved_.append(qgetenv(name));
        // The other three are consulted before LANG, so any of them left from the surroundings
        // would override the language under test.
        for (const char* name : Names)
            qunsetenv(name);
        qputenv("LANG", lang);
    }
    // Runs when a failed ASSERT leaves the test early too, so later tests in the process see the
    // old locale.
    ~LocaleEnvironment()
    {
        for (int i = 0; i < int(std::size(Names)); ++i)
            saved_[i].isNull() ? qunsetenv(Names[i]) : qputenv(Names[i], saved_[i]);
    }

private:
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> saved_;
};

TEST_F(TOptionsLoadSave, AFirstStartChoosesTheLanguageOfTheLocaleAndALaterStartKeepsTheStoredOne)
{
    const QDir lang(Paths.ProgramFolder + "/Lang");
    QDir().mkpath(lang.path());
    for (const auto& [name, locale] : {std::pair{"Deutsch.lng", "de"}, std::pair{"english.lng", "en"}}) {
        QFile file(lang.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Language]\nLocale=") + locale + "\n");
    }
    const LocaleEnvironment german("de_DE.UTF-8");
    Load();
    EXPECT_EQ(Options.LanguageFile, "deutsch.lng");  // stored as a choice from the menu is
    SaveOptions(Options, LastName, Store, Paths);
    EXPECT_EQ(Key().ReadString(QLatin1StringView("LanguageFile")), "deutsch.lng");

    // The stored choice holds, even an empty one (no language chosen).
    Key().WriteString(QLatin1StringView("LanguageFile"), "english.lng");
    Load();
    EXPECT_EQ(Options.LanguageFile, "english.lng");
    Key().WriteString(QLatin1StringView("LanguageFile"), "");
    Load();
    EXPECT_EQ(Options.LanguageFile, "");
}

TEST_F(TOptionsLoadSave, WindowSizeDefaultFollowsTheScreenWidth)
{
    // 800 still counts as a small screen and 801 does not. The stored 3 below outweighs the width,
    // even at 640.
    Load(800);
    EXPECT_EQ(Options.WindowSize, 0);
    Load(801);
    EXPECT_EQ(Options.WindowSize, 1);
    Key().WriteString("WindowSize", "3");
    Load(640);
    EXPECT_EQ(Options.WindowSize, 3);
}

TEST_F(TOptionsLoadSave, DamagedOutOfRangeOrMistypedValuesTakeTheirDefaults)
{
    struct Case {
        const char* name;
        // The C++ type of the initialiser decides the stored type: QString text, int an integer,
        // bool a flag and double a date.
        SettingsValue stored;
        std::function<long long(const TOptions&)> field;
        long long expected;
    };
    // Three rules meet here. The stored type must be the setting's own: LeftKeyP2 takes 65 as text
    // but not as an integer, and ShowNextFigure takes neither text nor an integer. Text must be a
    // number throughout: 2x fails, though 20 with blanks around it passes. The number must be in
    // range: Rows takes 48, not 49. StartLevel 266 must be refused before it is narrowed, since
    // cut to eight bits it would be 10, a usable level.
    const Case cases[] = {
        {"LeftKeyP2", QString("abc"), [](const TOptions& o) { return o.UserKeys[PieceAction::MoveLeft]; }, -1},
        {"LeftKeyP2", QString("65"), [](const TOptions& o) { return o.UserKeys[PieceAction::MoveLeft]; }, 65},
        {"LeftKeyP2", 65, [](const TOptions& o) { return o.UserKeys[PieceAction::MoveLeft]; }, -1},
        {"ThrowKeyP2", QString("70000"), [](const TOptions& o) { return o.UserKeys[PieceAction::Drop]; }, -1},
        {"Rows", QString("0"), [](const TOptions& o) { return o.Rows; }, 24},
        {"Rows", QString("49"), [](const TOptions& o) { return o.Rows; }, 24},
        {"Rows", QString("48"), [](const TOptions& o) { return o.Rows; }, 48},
        {"Columns", QString("0"), [](const TOptions& o) { return o.Columns; }, 10},
        {"Columns", QString("3"), [](const TOptions& o) { return o.Columns; }, 10},
        {"Columns", QString(" 20 "), [](const TOptions& o) { return o.Columns; }, 20},
        {"StartLevel", QString("266"), [](const TOptions& o) { return o.StartLevel; }, 1},
        {"StartLevel", 5, [](const TOptions& o) { return o.StartLevel; }, 1},
        {"TetrisType", QString("-1"), [](const TOptions& o) { return o.TetrisType; }, 0},
        {"Difficulty", QString("2x"), [](const TOptions& o) { return o.Difficulty; }, 1},
        {"SetOfBlocks", QString("7"), [](const TOptions& o) { return o.SetOfBlocks; }, 7},
        {"SetOfBlocks", QString("8"), [](const TOptions& o) { return o.SetOfBlocks; }, 0},
        {"joySense", QString("8001"), [](const TOptions& o) { return o.joySense; }, 3000},
        {"Sense", QString("5"), [](const TOptions& o) { return o.Sense; }, 5},
        {"Control", QString("3"), [](const TOptions& o) { return o.Control; }, 0},
        {"UseDefaultKeys", QString("1"), [](const TOptions& o) { return o.UseDefaultKeys; }, 0},
        {"UseDefaultKeys", 2, [](const TOptions& o) { return o.UseDefaultKeys; }, 0},
        {"TextColor", 0x01000000, [](const TOptions& o) { return o.TextColor; }, 0},
        {"ScoreColor", 0x00FF00FF, [](const TOptions& o) { return o.ScoreColor; }, 0x00FF00FF},
        {"ShowNextFigure", QString("0"), [](const TOptions& o) { return o.ShowNextFigure; }, 1},
        {"ShowNextFigure", 0, [](const TOptions& o) { return o.ShowNextFigure; }, 1},
        {"NoSound", true, [](const TOptions& o) { return o.NoSound; }, 1},
        {"LastCheck", QString("45123"), [](const TOptions& o) { return (long long)o.LastCheck; }, 45000},
        {"LastCheck", 45123.9, [](const TOptions& o) { return (long long)o.LastCheck; }, 45123},
        {"Country", 7, [](const TOptions& o) { return o.Country.size(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty store for each case keeps the value under test alone in it. Options is not
        // renewed, so Load must also undo what the case before set.
        Store = SettingsStore();
        Key().Write(c.name, c.stored);
        Load();
        EXPECT_EQ(c.field(Options), c.expected);
    }
}

// Every value and the best scores are in place before the screen hears of
// any, so the order in which they are read cannot matter to it.
TEST_F(TOptionsLoadSave, TheScreenHearsEachSetterOnceAfterEverythingIsRead)
{
    TScoresAll scores;
    scores.SetScore(Variant::Tetris, 1, 500);
    // Load finds this file in the program folder; its non-zero Tetris score is what
    // RecordingListener looks for.
    ASSERT_TRUE(scores.SaveToFile(Paths.ProgramBestScoresFile()));
    Key().WriteString("BackgroundPicture", "/pics/a.jpg");
    Key().WriteInteger("TextColor", 0);     // equal to the start value: labels keep their design colour
    Key().WriteInteger("ScoreColor", 255);

    RecordingListener listener(Options);
    Options.SetListener(&listener);
    Load();
    // TextColor does not occur, since 0 was already shown. A call without +scores would mean the
    // screen was told before the best scores were read.
    EXPECT_EQ(listener.Calls, (QStringList{"ShowNextFigure 1 +scores", "StartLevel 1 +scores",
                                           "TetrisType 0 +scores", "BackgroundPicture /pics/a.jpg +scores",
                                           "Difficulty 1 +scores", "BlockSet 0 +scores",
                                           "ShowBorders 1 +scores", "ShowLandingPlace 0 +scores",
                                           "ScoreColor 255 +scores"}));

    // A second load: a colour already shown is not shown again, as its
    // setter would not show it.
    listener.Calls.clear();
    Load();
    EXPECT_EQ(listener.Calls.filter(QStringLiteral("Color")), QStringList());
    // The nine calls of the first load less ScoreColor, whose 255 is unchanged; the other setters
    // report even an unchanged value.
    EXPECT_EQ(listener.Calls.size(), 8);
}

TEST_F(TOptionsLoadSave, SaveWritesEveryValueInOrderWithItsTypeButNeverSndRotate)
{
    // Set to something so that its absence from the list below shows saving leaves it out, rather
    // than skipping an empty value.
    Options.SndRotate = QStringLiteral("/snd/rotate.wav");
    SaveOptions(Options, LastName, Store, Paths);
    const SettingsKey* k = Store.OpenKey(SettingsKeyPath);
    ASSERT_NE(k, nullptr);
    QStringList written;
    for (const auto& [name, value] : k->Values()) {
        // Indexed by the position of the type in SettingsValue: text, integer, flag, date.
        // Reordering the alternatives there needs the same change here.
        static const char* const types[] = {"s", "i", "b", "d"};
        written << name + ':' + types[value.index()];
    }
    EXPECT_EQ(written.join(' '),
              "LeftKeyP2:s RightKeyP2:s DownKeyP2:s RotateKeyP2:s ThrowKeyP2:s UseDefaultKeys:i "
              "ShowNextFigure:b StartLevel:s TetrisType:s BackgroundPicture:s Skin:s Difficulty:s "
              "SetOfBlocks:s SndEndGame:s SndClap:s SndThrow:s sndNextLevel:s sndBoom:s PCSpeaker:b "
              "NoSound:b LastName:s Rows:s Columns:s WindowSize:s Control:s Sense:s ReverseButtons:b "
              "joySense:s joyReverseButtons:b LanguageFile:s ShowBorders:b TextColor:i ScoreColor:i "
              "BGMusic:b CheckNewVersion:b CheckNewVersionInterval:i LastCheck:d SendResults:b "
              "SendAdditionalInfo:b Country:s RandomSkin:b RotateBackKeyP2:s ShowLandingPlace:b "
              "SidewaysRepeat:b SidewaysRepeatDelay:s SidewaysRepeatRate:s DownRepeat:b DownRepeatDelay:s "
              "DownRepeatRate:s");
    EXPECT_EQ(k->ReadString("LeftKeyP2"), QStringLiteral("-1"));
    // SaveOptions writes the best scores file as well, although the settings go only to the store.
    EXPECT_TRUE(QFile::exists(Paths.ProgramBestScoresFile()));
}

// The file a player has is read by every later version: its text for given
// options stays exactly this, values, types, order and all.
TEST_F(TOptionsLoadSave, TheFileWrittenForGivenOptionsIsExactlyTheKnownText)
{
    TOptions& o = Options;
    o.SetTetrisType(6);
    o.UserKeys[PieceAction::Drop] = 17;
    o.UserKeys[PieceAction::MoveLeft] = 65;
    o.CheckNewVersion = false;
    o.UseDefaultKeys = 1;
    // The fraction is 5/16, exact in binary, so its text is short and reads back to the same
    // double.
    o.LastCheck = 45001.3125;
    o.CheckNewVersionInterval = 30;
    o.Country = QStringLiteral("Österreich");
    o.SendAdditionalInfo = true;
    o.SetBackgroundPicture(QStringLiteral("/pics/\"x\".bmp"));
    o.SetBlockSet(7);
    o.sndBoom = QStringLiteral("/s/boom.wav");
    o.SndRotate = QStringLiteral("/s/rotate.wav");
    // Neither this address nor SndRotate occurs in the expected text: a save leaves both out.
    o.ServerAddress = QStringLiteral("http://127.0.0.1:1");
    o.Rows = 48;
    o.joySense = 8000;
    o.SetTextColor(0x00123456);
    o.SetScoreColor(0x00FFFFFF);
    ASSERT_TRUE(SaveOptionsToFiles(o, QStringLiteral("Zoë"), Paths));
    QFile file(Paths.SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In the raw string a backslash stands for itself, so \"x\" below is the escaped form as it is
    // in the file.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral(R"(; Brikkon settings

[Software\Quillmark Ltd.\Brikkon\4.0]
"LeftKeyP2"="65"
"RightKeyP2"="-1"
"DownKeyP2"="-1"
"RotateKeyP2"="-1"
"ThrowKeyP2"="17"
"UseDefaultKeys"=int:1
"ShowNextFigure"=bool:1
"StartLevel"="1"
"TetrisType"="6"
"BackgroundPicture"="/pics/\"x\".bmp"
"Skin"=""
"Difficulty"="1"
"SetOfBlocks"="7"
"SndEndGame"=""
"SndClap"=""
"SndThrow"=""
"sndNextLevel"=""
"sndBoom"="/s/boom.wav"
"PCSpeaker"=bool:0
"NoSound"=bool:0
"LastName"="Zoë"
"Rows"="48"
"Columns"="10"
"WindowSize"="1"
"Control"="0"
"Sense"="2"
"ReverseButtons"=bool:0
"joySense"="8000"
"joyReverseButtons"=bool:0
"LanguageFile"=""
"ShowBorders"=bool:1
"TextColor"=int:1193046
"ScoreColor"=int:16777215
"BGMusic"=bool:1
"CheckNewVersion"=bool:0
"CheckNewVersionInterval"=int:30
"LastCheck"=date:45001.3125
"SendResults"=bool:1
"SendAdditionalInfo"=bool:1
"Country"="Österreich"
"RandomSkin"=bool:0
"RotateBackKeyP2"="-1"
"ShowLandingPlace"=bool:0
"SidewaysRepeat"=bool:0
"SidewaysRepeatDelay"="150"
"SidewaysRepeatRate"="30"
"DownRepeat"=bool:0
"DownRepeatDelay"="150"
"DownRepeatRate"="30"
)"));
}

TEST_F(TOptionsLoadSave, EverySettingSurvivesAnEndAndAStartThroughTheFiles)
{
    // The values set here differ from their defaults, several at the end of their range, so that a
    // field lost on the way cannot hide behind its default.
    TOptions& o = Options;
    o.UserKeys[PieceAction::MoveLeft] = 65;
    o.UserKeys[PieceAction::Drop] = 17;
    o.UserKeys[PieceAction::RotateBack] = 88;
    o.UseDefaultKeys = 1;
    o.SetShowLandingPlace(true);
    o.SidewaysRepeat = true;
    o.SidewaysRepeatDelay = 0;
    o.SidewaysRepeatRate = 60;
    o.DownRepeatDelay = 500;
    o.DownRepeatRate = 5;
    o.CheckNewVersion = false;
    o.CheckNewVersionInterval = 30;
    o.LastCheck = 45001.3125;
    o.SendResults = false;
    o.SendAdditionalInfo = true;
    o.Country = QStringLiteral("Österreich");
    o.RandomSkin = true;
    o.SetShowNextFigure(false);
    o.SetStartLevel(10);
    o.SetTetrisType(6);
    o.SetBackgroundPicture(QStringLiteral("/pics/\"x\".bmp"));
    o.Skin = QStringLiteral("Sea");
    o.SetDifficulty(3);
    o.SetBlockSet(7);
    o.SndEndGame = QStringLiteral("/s/end.wav");
    o.sndBoom = QStringLiteral("/s/boom.wav");
    o.PCSpeaker = true;
    o.NoSound = true;
    o.Rows = 48;
    o.Columns = 4;
    o.WindowSize = 3;
    o.Control = 2;
    o.Sense = 5;
    o.ReverseButtons = true;
    o.joySense = 8000;
    o.joyReverseButtons = true;
    o.LanguageFile = QStringLiteral("deutsch.lng");
    o.SetShowBorders(false);
    o.SetTextColor(0x00123456);
    o.SetScoreColor(0x00FFFFFF);
    o.BGMusic = false;
    o.Scores.SetScore(Variant::KidsTetris, 1, 321);
    ASSERT_TRUE(SaveOptionsToFiles(o, QStringLiteral("Zoë"), Paths));

    // Read now and closed at the end of the lambda, because the second save below writes to the
    // same path.
    const QByteArray firstFile = [&] {
        QFile f(Paths.SettingsFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TOptions back;
    QString name;
    LoadOptionsFromFiles(back, name, Paths, 640);
    EXPECT_EQ(name, QStringLiteral("Zoë"));
    // The scores live in a file of their own, so they are compared as bytes here; the text
    // comparison at the end covers the settings alone.
    EXPECT_EQ(back.Scores.ToBytes(), o.Scores.ToBytes());
    EXPECT_EQ(back.LastCheck, 45001.3125);
    EXPECT_EQ(back.UserKeys[PieceAction::RotateBack], 88);
    EXPECT_TRUE(back.ShowLandingPlace);
    EXPECT_TRUE(back.SidewaysRepeat);
    EXPECT_EQ(back.SidewaysRepeatRate, 60);
    EXPECT_EQ(back.DownRepeatDelay, 500);
    ASSERT_TRUE(SaveOptionsToFiles(back, name, Paths));
    QFile f(Paths.SettingsFile());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), firstFile); // every value came back as it was written
}

TEST_F(TOptionsLoadSave, SavingKeepsStoredSndRotateAndValuesItDoesNotKnow)
{
    // Put into the file directly, because saving options would not write either of them.
    Key().WriteString("SndRotate", "/old/rotate.wav");
    Key().WriteString("FromANewerVersion", "kept");
    ASSERT_TRUE(Store.SaveFile(Paths.SettingsFile()));

    LoadOptionsFromFiles(Options, LastName, Paths, 1024);
    EXPECT_EQ(Options.SndRotate, QStringLiteral("/old/rotate.wav"));
    Options.SndRotate = QStringLiteral("/new/rotate.wav");
    Options.SndClap = QStringLiteral("/new/clap.wav");
    // Saving is handed no store, so values it does not know must be taken over from the file
    // already on disk.
    ASSERT_TRUE(SaveOptionsToFiles(Options, LastName, Paths));

    const std::optional<SettingsStore> saved = SettingsStore::LoadFile(Paths.SettingsFile());
    ASSERT_TRUE(saved.has_value());
    const SettingsKey* k = saved->OpenKey(SettingsKeyPath);
    ASSERT_NE(k, nullptr);
    // Loading does read SndRotate, as seen above, but a changed one is not saved: the old path
    // stays.
    EXPECT_EQ(k->ReadString("SndRotate"), QStringLiteral("/old/rotate.wav"));
    EXPECT_EQ(k->ReadString("SndClap"), QStringLiteral("/new/clap.wav"));
    EXPECT_EQ(k->ReadString("FromANewerVersion"), QStringLiteral("kept"));
}

TEST_F(TOptionsLoadSave, AnotherProgramsBytesComeBackUnchangedAfterAnEnd)
{
    // Neither piece is valid UTF-8: C0 AF is an overlong form and E2 82 a three-byte character cut
    // short. Decoded and encoded again they would become replacement characters, so entries the
    // program does not change must keep their bytes.
    const QByteArray ours = "\"K\xC0\xAF\"=\"\xE2\x82\"\n";
    const QByteArray theirs = "[Software\\Other \xFF]\n\"Name\"=\"caf\xE9\"\n";
    ASSERT_TRUE(QDir().mkpath(Paths.ConfigFolder));
    QFile file(Paths.SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[" + QString(SettingsKeyPath).toUtf8() + "]\n\"LastName\"=\"Ann\xC0\"\n" + ours + "\n" + theirs);
    file.close();

    LoadOptionsFromFiles(Options, LastName, Paths, 1024);
    EXPECT_EQ(LastName, QStringLiteral(u"Ann\uFFFD")); // what the player sees, and what is written
    ASSERT_TRUE(SaveOptionsToFiles(Options, LastName, Paths));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains(ours)) << saved.toStdString();
    EXPECT_TRUE(saved.contains(theirs)) << saved.toStdString();
    // LastName is a setting the program writes itself, so it goes out as decoded, EF BF BD being
    // U+FFFD in UTF-8.
    EXPECT_TRUE(saved.contains("\"LastName\"=\"Ann\xEF\xBF\xBD\"\n")) << saved.toStdString();
}

TEST_F(TOptionsLoadSave, BestScoresGoToTheDataFolderWhenTheProgramFolderCannotTakeThem)
{
    // A plain file where the program folder should be: nothing can be
    // written there, as in an installed copy.
    DataPaths readOnly = Paths;
    readOnly.ProgramFolder = Dir.filePath("not-a-folder");
    QFile(readOnly.ProgramFolder).open(QIODevice::WriteOnly);

    TScoresAll scores;
    scores.SetScore(Variant::Pentix, 1, 999);
    EXPECT_TRUE(SaveBestScores(scores, readOnly));
    // readOnly differs from Paths in the program folder alone, so both name the same file in the
    // data folder.
    EXPECT_TRUE(QFile::exists(Paths.UserBestScoresFile()));

    // Once there, the data folder's copy is read and written even where
    // the program folder could take it, so no result is ever left behind.
    TScoresAll read;
    EXPECT_TRUE(LoadBestScores(read, Paths));
    EXPECT_EQ(read.Score(Variant::Pentix, 1), 999u);
    read.SetScore(Variant::Pentix, 1, 1000);
    EXPECT_TRUE(SaveBestScores(read, Paths));
    // Had saving chosen the program folder here, two copies with 999 and 1000 would exist side by
    // side.
    EXPECT_FALSE(QFile::exists(Paths.ProgramBestScoresFile()));
    TScoresAll again;
    EXPECT_TRUE(LoadBestScores(again, Paths));
    EXPECT_EQ(again.Score(Variant::Pentix, 1), 1000u);
}

TEST_F(TOptionsLoadSave, FilesThatExistButCannotBeReadAreNamedAndNotWrittenOver)
{
    // Folders stand in the files' places: there, but unreadable, even for
    // the superuser. Without the guard the best scores would go to the
    // data folder and hide the program folder's file from then on.
    ASSERT_TRUE(QDir().mkpath(Paths.SettingsFile()));
    ASSERT_TRUE(QDir().mkpath(Paths.ProgramBestScoresFile()));
    const QStringList unreadable = LoadOptionsFromFiles(Options, LastName, Paths, 1024);
    EXPECT_EQ(unreadable, (QStringList{Paths.SettingsFile(), Paths.ProgramBestScoresFile()}));
    EXPECT_EQ(Options.Rows, 24); // the defaults for this run
    Options.Scores.SetScore(Variant::Tetris, 1, 500);
    // The list from loading is what holds saving back; with these names in it, the result is
    // false.
    EXPECT_FALSE(SaveOptionsToFiles(Options, LastName, Paths, unreadable));
    EXPECT_FALSE(QFile::exists(Paths.UserBestScoresFile()));
    EXPECT_TRUE(QFileInfo(Paths.SettingsFile()).isDir());

    // Files without read permission (which the superuser reads anyway).
    if (::geteuid() != 0) {
        QTemporaryDir other;
        // Separate folders, as the ones above have directories where the files must go.
        const DataPaths locked{other.filePath("program"), other.filePath("config"), other.filePath("data")};
        QDir().mkpath(locked.ProgramFolder);
        QDir().mkpath(locked.ConfigFolder);
        for (const QString& file : {locked.SettingsFile(), locked.ProgramBestScoresFile()}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the player's own");
            f.close();
            f.setPermissions({});
        }
        TOptions options;
        QString name;
        const QStringList named = LoadOptionsFromFiles(options, name, locked, 1024);
        EXPECT_EQ(named.size(), 2);
        SaveOptionsToFiles(options, name, locked, named);
        for (const QString& file : {locked.SettingsFile(), locked.ProgramBestScoresFile()}) {
            QFile f(file);
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("the player's own")) << file.toStdString();
        }
    }
}

// A link that leads round in a loop cannot be read, but it is the player's:
// it is named like any unreadable file and stays a link.
TEST_F(TOptionsLoadSave, ALinkLoopIsAFileThatCannotBeReadNotAMissingOne)
{
    ASSERT_TRUE(QDir().mkpath(Paths.ConfigFolder));
    ASSERT_TRUE(QDir().mkpath(Paths.DataFolder));
    // Each link points to itself, so opening it fails. QFile::exists follows links and would
    // report false, just as for a file that is not there.
    for (const QString& file : {Paths.SettingsFile(), Paths.UserBestScoresFile()})
        ASSERT_TRUE(QFile::link(file, file));
    const QStringList unreadable = LoadOptionsFromFiles(Options, LastName, Paths, 1024);
    EXPECT_EQ(unreadable, (QStringList{Paths.SettingsFile(), Paths.UserBestScoresFile()}));
    Options.Scores.SetScore(Variant::Tetris, 1, 500);
    EXPECT_FALSE(SaveOptionsToFiles(Options, LastName, Paths, unreadable));
    for (const QString& file : {Paths.SettingsFile(), Paths.UserBestScoresFile()})
        EXPECT_TRUE(QFileInfo(file).isSymLink()) << file.toStdString();
    EXPECT_FALSE(QFile::exists(Paths.ProgramBestScoresFile()));

    // A link to a file not yet there is written through, as before.
    const QString settings = Paths.SettingsFile();
    // Removes the link, not what it points to; the next one leads to a target that does not exist.
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QFile::link(settings + QStringLiteral(".target"), settings));
    // A link without a target counts as a missing file, so the settings are not named this time,
    // while the best scores still are.
    ASSERT_TRUE(LoadOptionsFromFiles(Options, LastName, Paths, 1024) == QStringList{Paths.UserBestScoresFile()});
    // Holding back the best scores named here does not make the result false, as the settings
    // themselves are written.
    EXPECT_TRUE(SaveOptionsToFiles(Options, LastName, Paths, {Paths.UserBestScoresFile()}));
    EXPECT_TRUE(QFileInfo(settings).isSymLink());
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral(".target")));
}

TEST_F(TOptionsLoadSave, BestScoresLiveInTheProgramFolderWhenItCanBeWritten)
{
    TScoresAll scores;
    scores.SetScore(Variant::Tetris, 1, 7);
    // With no copy in the data folder yet, the program folder is tried first; the data folder
    // stays unused while that works.
    EXPECT_TRUE(SaveBestScores(scores, Paths));
    EXPECT_TRUE(QFile::exists(Paths.ProgramBestScoresFile()));
    EXPECT_FALSE(QFile::exists(Paths.UserBestScoresFile()));
    TScoresAll read;
    EXPECT_TRUE(LoadBestScores(read, Paths));
    EXPECT_EQ(read.Score(Variant::Tetris, 1), 7u);
}

} // namespace
} // namespace brikkon
