/*
 * Writes small language files into a temporary folder, builds the main window on that folder and
 * checks which texts the menus, labels, banners and error box show. A test writes its files before
 * BuildWith so that the language menu has entries for them, then triggers an entry as a click
 * would. That reads the file into the message table, runs the translation over the components and
 * sets the captions from the table. Messages a file does not give keep their former text, and
 * several tests rest on that.
 */
#include "MainFormFixture.h"

#include "app/OpenDocument.h"
#include "core/HeadlessGame.h"
#include "lang/TLanguage.h"
#include "shell/MainFormTranslation.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/TrayIcon.h"
#include "support/SourceTree.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

// Messages are matched by number, and the gaps matter: this file has no 34 and no 38, and the
// French one lacks 3 and 34.
const QByteArray German = "[Language]\n1=Deutsch\n[Messages]\n2=&Spiel\n3=&Optionen\n35=&Beenden\n37=Reihen\n";
// The literal is split after the escape because a hex escape takes in every hex digit that
// follows, and the next letter, a, is one. The t after the second escape is not, so no split is
// needed there.
const QByteArray French = "[Language]\n1=Fran\xC3\xA7" "ais\n[Messages]\n2=&Jeu\n5=5\n35=&Arr\xC3\xAAter\n37=Lignes\n38=Blocs\n";

class MainFormLanguage : public MainFormTest {
protected:
    // Opening for writing empties an existing file, so a second call with the same name replaces
    // its contents. The file is closed on return, before the window reads it.
    void Write(const QString& name, const QByteArray& contents)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // The language file is given as a setting, the way a saved choice would reach the window at
    // start-up, and the folder tells the window where to look.
    void BuildWith(const QString& languageFile, Variant variant = Variant::Tetris)
    {
        Build(
            [&](TOptions& o) {
                o.LanguageFile = languageFile;
                o.TetrisType = std::uint8_t(VariantNumber(variant));
            },
            folder.path());
    }
    // Entries are found by object name, which is the file name up to its first dot with its case
    // kept: "Deutsch" for Deutsch.lng, "de" for de.old.lng. Callers use the result straight away,
    // so the name must exist.
    QAction* Entry(const QString& name) const
    {
        for (QAction* entry : form->Translation().Entries())
            if (entry->objectName() == name)
                return entry;
        ADD_FAILURE() << "no entry " << name.toStdString();
        return nullptr;
    }
    QString GameMenu() const { return form->MenuItems().FileMenuItem->title(); }

    // Each test gets its own fixture and so its own empty folder, which is removed with its files
    // afterwards.
    QTemporaryDir folder;
};

TEST_F(MainFormLanguage, EntriesStandInTheReverseOfTheOrderFoundAboveTheDownloadPage)
{
    Write(u"deutsch.lng"_s, German);
    Write(u"francais.lng"_s, French);
    Write(u"pt-br.lng"_s, "[Messages]\n2=&Jogo\n");  // no key "1" in "Language"
    BuildWith(u"francais.lng"_s);

    // Each item becomes one line of object name, text, tag and check mark, such as "francais
    // Français 1 checked". The tag counts the order of finding, from 0 for pt-br to 2 for deutsch.
    // The download item has no object name, so its line begins with a space.
    QStringList shown;
    for (const QAction* item : form->MenuItems().LanguageMenuItem->actions())
        shown << (item->isSeparator() ? (item->isVisible() ? u"----"_s : u"(hidden)"_s)
                                      : u"%1 %2 %3%4"_s.arg(item->objectName(), item->text())
                                            .arg(MainMenu::Tag(item))
                                            .arg(item->isChecked() ? u" checked"_s : u""_s));
    // Found from Z to A (pt-br, francais, deutsch), each put on top.
    EXPECT_EQ(shown, QStringList({u"deutsch Deutsch 2"_s, u"francais Français 1 checked"_s, u"pt-br pt-br 0"_s,
                                  u"----"_s, u" Go to &Languages Download Page 0"_s}));
    EXPECT_EQ(form->Translation().LanguageCount, 3);
    EXPECT_EQ(GameMenu(), u"&Jeu"_s);  // the start-up translated
}

TEST_F(MainFormLanguage, WithoutLanguageFilesTheMenuHoldsOnlyTheDownloadPage)
{
    BuildWith(u"deutsch.lng"_s);  // a setting whose file is gone changes nothing
    // The separator stays in the menu but is hidden, since there are no languages above it to set
    // apart. That is why two items are expected and not one.
    const QList<QAction*> items = form->MenuItems().LanguageMenuItem->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_EQ(items[1], form->MenuItems().GotoLanguagesDownloadPageMenuItem);
    EXPECT_EQ(GameMenu(), u"&Game"_s);
    EXPECT_EQ(form->Translation().LanguageCount, 0);
}

TEST_F(MainFormLanguage, ChoosingALanguageTranslatesAtOnceAndKeepsTheFileNameInLowerCase)
{
    Write(u"Deutsch.lng"_s, German);
    Write(u"de.old.lng"_s, "[Language]\n1=Altdeutsch\n[Messages]\n2=&Spiel (alt)\n");
    BuildWith({});
    EXPECT_EQ(GameMenu(), u"&Game"_s);

    // The trigger runs the whole change before it returns, so setting, captions and check marks
    // can be read at once.
    Entry(u"Deutsch"_s)->trigger();
    EXPECT_EQ(Options().LanguageFile, u"deutsch.lng"_s);
    EXPECT_EQ(GameMenu(), u"&Spiel"_s);
    EXPECT_EQ(form->MenuItems().OptionsMenuItem->title(), u"&Optionen"_s);
    EXPECT_EQ(form->ScorePanel().LinesBlocksLbl->text(), u"Reihen"_s);
    EXPECT_TRUE(Entry(u"Deutsch"_s)->isChecked());

    // An entry whose name was cut at its first dot still leads to its own file.
    Entry(u"de"_s)->trigger();
    EXPECT_EQ(Options().LanguageFile, u"de.old.lng"_s);
    EXPECT_EQ(GameMenu(), u"&Spiel (alt)"_s);
    EXPECT_FALSE(Entry(u"Deutsch"_s)->isChecked());
    EXPECT_TRUE(Entry(u"de"_s)->isChecked());
}

TEST_F(MainFormLanguage, TheReplayBannerSpeaksTheLanguageChosenWhileWatching)
{
    Write(u"Deutsch.lng"_s, German + "150=Wiederholung von %1\n");
    BuildWith({});
    // A short game is played without a window to get a real recording. Recording is switched on
    // before the game starts, and the finished replay is asked for only after the game has ended.
    HeadlessGame played(GameSettings{}, Variant::Tetris, 10, 24, [] { return std::uint64_t(5); });
    ReplayRecorder& recorder = played.Record();
    played.Glass().NewGame();
    for (int tick = 0; tick < 5; ++tick)
        played.Tick();
    played.Glass().EndGame();
    ASSERT_TRUE(recorder.Finished());
    Replay replay = *recorder.Finished();
    replay.Player = "Ada";

    ASSERT_TRUE(Session().Watch(replay));
    EXPECT_EQ(form->Screen().Banner(WellBanner::Replay).text(), u"Replay of Ada"_s);
    // The banner is already on screen and holds the player's name. It has to be made again from
    // the new pattern and the same name, so "%1" becomes Ada once more.
    Entry(u"Deutsch"_s)->trigger();
    EXPECT_EQ(form->Screen().Banner(WellBanner::Replay).text(), u"Wiederholung von Ada"_s);
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Replay).isHidden());
}

TEST_F(MainFormLanguage, WhileTheBuiltInTextsAreShownTheEnglishEntryIsMarked)
{
    QFile::copy(SourceTree() + u"/Lang/english.lng"_s, folder.filePath(u"english.lng"_s));
    Write(u"deutsch.lng"_s, German);
    // No language file is loaded in either round, yet the menu must still mark a language. Each
    // round builds a new window, and the last one stays for the clicks after the loop.
    for (const QString& setting : {QString(), u"gone.lng"_s}) {
        SCOPED_TRACE(setting.toStdString());
        BuildWith(setting);
        EXPECT_TRUE(Entry(u"english"_s)->isChecked());
        EXPECT_FALSE(Entry(u"deutsch"_s)->isChecked());
    }
    Entry(u"deutsch"_s)->trigger();
    EXPECT_FALSE(Entry(u"english"_s)->isChecked());
    EXPECT_TRUE(Entry(u"deutsch"_s)->isChecked());
}

TEST_F(MainFormLanguage, AnAddressNothingCouldOpenIsReportedInThePlayersLanguage)
{
    // The literal is split because the f after the escape would be read as another hex digit.
    Write(u"deutsch.lng"_s, German + "147=%1 konnte nicht ge\xC3\xB6" "ffnet werden.\n");
    BuildWith(u"deutsch.lng"_s);
    // This call is not given the window, so the built program must have hooked itself up to
    // receive the failure and put the address in place of "%1".
    DocumentOpenFailed(QUrl(u"https://www.quillmark.example/"_s));
    EXPECT_EQ(boxes->errors, std::vector<QString>{u"https://www.quillmark.example/ konnte nicht geöffnet werden."_s});
}

TEST_F(MainFormLanguage, ChoosingTheCurrentLanguageRunsNoTranslation)
{
    Write(u"deutsch.lng"_s, German);
    Write(u"francais.lng"_s, French);
    BuildWith(u"deutsch.lng"_s);
    EXPECT_TRUE(Entry(u"deutsch"_s)->isChecked());
    EXPECT_EQ(GameMenu(), u"&Spiel"_s);

    // Changing the file behind the window's back makes a rerun visible: if the click on the
    // current language read it again, the title would become "&Partie".
    Write(u"deutsch.lng"_s, "[Messages]\n2=&Partie\n");
    Entry(u"deutsch"_s)->trigger();
    EXPECT_EQ(GameMenu(), u"&Spiel"_s);
    EXPECT_TRUE(Entry(u"deutsch"_s)->isChecked());

    // The file is read anew at the next run.
    Entry(u"francais"_s)->trigger();
    // Deutsch is no longer current after the switch to French, so this click does read the file
    // and finds the changed text.
    Entry(u"deutsch"_s)->trigger();
    EXPECT_EQ(GameMenu(), u"&Partie"_s);
}

TEST_F(MainFormLanguage, APartialFileLeavesThePreviousTextsAndEnglishRestoresThemAll)
{
    QFile::copy(SourceTree() + u"/Lang/english.lng"_s, folder.filePath(u"english.lng"_s));
    Write(u"deutsch.lng"_s, German);
    Write(u"francais.lng"_s, French);
    BuildWith(u"deutsch.lng"_s);

    Entry(u"francais"_s)->trigger();
    EXPECT_EQ(GameMenu(), u"&Jeu"_s);
    EXPECT_EQ(form->MenuItems().OptionsMenuItem->title(), u"&Optionen"_s);  // still German
    EXPECT_EQ(form->MenuItems().ScoresMenuItem->text(), u"Highs&cores..."_s);  // "5=5" set nothing

    Entry(u"english"_s)->trigger();
    // A fresh table holds the built-in texts. Comparing each number up to Count shows that the
    // English file gives back every message the two other languages replaced.
    const MessageTable builtIn;
    for (int n = 1; n <= MessageTable::Count; ++n)
        EXPECT_EQ(Messages()[static_cast<MessageId>(n)], builtIn[static_cast<MessageId>(n)]) << "message " << n;
    EXPECT_EQ(GameMenu(), u"&Game"_s);
    EXPECT_EQ(form->MenuItems().OptionsMenuItem->title(), u"&Options"_s);
}

TEST_F(MainFormLanguage, DuringAGameTheStartCommandShowsTheTranslatedStop)
{
    Write(u"francais.lng"_s, French);
    BuildWith({});
    StartGame();
    // A running game makes the start item show message 35, the stop text, so the new language must
    // set it by the state of the game. When the game ends the item goes back to message 34.
    Entry(u"francais"_s)->trigger();
    EXPECT_EQ(form->MenuItems().NewGameMenuItem->text(), u"&Arrêter"_s);
    Well().EndGame();
    EXPECT_EQ(form->MenuItems().NewGameMenuItem->text(), u"&Start"_s);  // French has no message 34
}

TEST_F(MainFormLanguage, TheCounterLabelReadsBlocksInColorTetrisOnly)
{
    Write(u"francais.lng"_s, French);
    // Color Tetris takes message 38 for the label and the two other variants take 37. The language
    // is loaded at start-up, so the caption must suit the variant from the beginning.
    for (const auto& [variant, caption] : {std::pair{Variant::ColorTetris, u"Blocs"_s},
                                           std::pair{Variant::Tetris, u"Lignes"_s},
                                           std::pair{Variant::KidsTetris, u"Lignes"_s}}) {
        BuildWith(u"francais.lng"_s, variant);
        EXPECT_EQ(form->ScorePanel().LinesBlocksLbl->text(), caption) << "variant " << VariantNumber(variant);
    }
}

TEST_F(MainFormLanguage, TheTrayMenuFollowsTheLanguage)
{
    Write(u"deutsch.lng"_s, "[Messages]\n6=&Beenden\n20=&Info...\n23=&Webseite\n");
    BuildWith({});
    Entry(u"deutsch"_s)->trigger();
    // Sending the signal by hand lets the menu do what it does just before opening, without a
    // popup on the screen.
    emit Control<TrayIcon>().PopupMenu()->aboutToShow();
    EXPECT_EQ(Control<TrayIcon>().Exit2->text(), u"&Beenden"_s);
    EXPECT_EQ(Control<TrayIcon>().About2->text(), u"&Info..."_s);
    EXPECT_EQ(Control<TrayIcon>().HomePageMenuItem->text(), u"&Webseite"_s);
}

TEST_F(MainFormLanguage, EveryPathOfTheWindowReachesTheComponentItNames)
{
    // The empty file is there only to get a menu entry. The real contents need the list of paths,
    // which can be asked for only once the window exists.
    Write(u"deutsch.lng"_s, "");
    BuildWith({});
    TLanguage& language = form->Translation().Language();
    QByteArray file = "[Translations]\n";
    for (const QString& path : language.Properties())
        file += path.toUtf8() + "=x\n";
    Write(u"deutsch.lng"_s, file);
    QStringList reached;
    // The hook notes the component and property each path led to, so a path that finds nothing
    // shows up as a missing line.
    language.OnTranslate = [&](TLanguage&, TComponent& c, const QString& property, const QString&, QString&) {
        reached << c.Name() + u'.' + property;
    };
    Entry(u"deutsch"_s)->trigger();

    // "MainForm.X.Caption" reaches X, "MainForm.LoadMenuItem" the window itself.
    QStringList expected;
    for (const QString& path : language.Properties())
        expected << (path.count(u'.') == 1 ? path : path.section(u'.', 1));
    // The sizes must agree before the loop, which uses one index for both lists. The comparison
    // also checks the order, but not upper and lower case.
    ASSERT_EQ(reached.size(), expected.size());
    for (qsizetype i = 0; i < reached.size(); ++i)
        EXPECT_EQ(reached[i].compare(expected[i], Qt::CaseInsensitive), 0) << reached[i].toStdString();
    // Captions set by a run are set again from the table after it.
    EXPECT_EQ(form->MenuItems().FileMenuItem->title(), u"&Game"_s);
}

TEST_F(MainFormLanguage, AConversionErrorOfATranslationRunReachesTheErrorBox)
{
    Write(u"deutsch.lng"_s, "[Translations]\nMainForm.NewGameMenuItem.Tag=eins\n[Messages]\n2=&Spiel\n");
    BuildWith({});
    // The run is cut down to this one path, whose value "eins" cannot become an integer, so
    // exactly one error is expected.
    form->Translation().Language().SetProperties({u"MainForm.NewGameMenuItem.Tag"_s});
    Entry(u"deutsch"_s)->trigger();
    ASSERT_EQ(boxes->errors.size(), 1u);
    EXPECT_EQ(boxes->errors[0], u"'eins' is not a valid integer value"_s);
    EXPECT_EQ(Messages()[MessageId::GameMenu], u"&Spiel"_s);       // the table was read before the error
    EXPECT_EQ(GameMenu(), u"&Game"_s);                   // the captions after it were not set
    // The choice is kept although the run broke off.
    EXPECT_EQ(Options().LanguageFile, u"deutsch.lng"_s);
}

}  // namespace
}  // namespace brikkon::testing
