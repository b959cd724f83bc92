/*
 * These tests exercise a sound settings dialog against an options object and three callbacks that
 * record played files, started tracks and stops. A test sets the options, opens the dialog, edits
 * or clicks, and closes it with OK or Cancel, because settings are read on opening and written
 * back on OK. Between those points the dialog works from its own boxes, which is why play buttons
 * and enabling are checked apart from the stored values. On OK, the music is told to start or stop
 * when the edited settings change whether it should be heard.
 */
#include "dialogs/TSoundDlg.h"

#include "app/DataPaths.h"
#include "app/DialogButtonRow.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace brikkon {
namespace {

class SoundDialog : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so their counts add up over several dialogs opened in one
    // test. Options have to be set before this call to show in the boxes.
    std::unique_ptr<TSoundDlg> Open()
    {
        auto dialog = std::make_unique<TSoundDlg>(nullptr, messages, options,
                                                  TSoundDlgActions{[this](const QString& path) { played << path; },
                                                                   [this] { ++nextTracks; }, [this] { ++stops; }});
        return dialog;
    }
    // Both helpers rely on the order in the button row: OK first, Cancel second.
    static void Ok(TSoundDlg& dialog) { dialog.findChild<DialogButtonRow*>()->First()->click(); }
    static void Cancel(TSoundDlg& dialog) { dialog.findChild<DialogButtonRow*>()->Second()->click(); }
    // Sends one key event per character, so that filtering of typed input takes part; setText
    // would put the whole string in at once. The key code is 0 because the text of the event is
    // what gets inserted.
    static void Type(QWidget& widget, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&widget, &press);
        }
    }

    MessageTable messages;
    TOptions options;
    QStringList played;
    int nextTracks = 0;
    int stops = 0;
};

TEST_F(SoundDialog, ShowsTheTextsOfTheMessageTable)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Sounds");
    EXPECT_EQ(dialog->SoundChk->text(), messages[MessageId::NoSound]);
    EXPECT_EQ(dialog->SpeedButtons[3]->toolTip(), "Play");
    EXPECT_EQ(dialog->BrowseButtons[3]->toolTip(), "Browse...");
    // The tag counts from 1 while the array counts from 0, so index 3 carries tag 4.
    EXPECT_EQ(dialog->SpeedButtons[3]->property("tag").toInt(), 4);
}

TEST_F(SoundDialog, OpeningReflectsTheSettingsAndTheirEnablingRules)
{
    // No sound disables the speaker and music boxes. The file rows need both no sound and speaker
    // to be off, so just the first of the four combinations leaves them enabled.
    struct Case {
        bool noSound, speaker;
        bool speakerEnabled, rowsEnabled;
    };
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, false, false},
                          Case{false, true, true, false}, Case{true, true, false, false}}) {
        options.NoSound = c.noSound;
        options.PCSpeaker = c.speaker;
        // Differs from the default, so an unchecked music box shows that the setting was read.
        options.BGMusic = false;
        const auto dialog = Open();
        EXPECT_EQ(dialog->SoundChk->isChecked(), c.noSound);
        EXPECT_EQ(dialog->Speaker->isChecked(), c.speaker);
        EXPECT_FALSE(dialog->BGMusicChk->isChecked());
        EXPECT_EQ(dialog->Speaker->isEnabled(), c.speakerEnabled);
        EXPECT_EQ(dialog->BGMusicChk->isEnabled(), c.speakerEnabled);
        EXPECT_EQ(dialog->FileRowsEnabled(), c.rowsEnabled);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(dialog->Edits[i]->isEnabled(), c.rowsEnabled);
            EXPECT_EQ(dialog->BrowseButtons[i]->isEnabled(), c.rowsEnabled);
        }
    }
}

TEST_F(SoundDialog, FileRowsFollowWhicheverBoxWasClickedLast)
{
    options.PCSpeaker = true;
    const auto dialog = Open();
    ASSERT_FALSE(dialog->FileRowsEnabled());
    // The first click turns no sound on and the rows stay off. The second turns it off and enables
    // the rows without looking at the speaker box, which is still checked.
    dialog->SoundChk->click();
    EXPECT_FALSE(dialog->FileRowsEnabled());
    dialog->SoundChk->click();
    EXPECT_TRUE(dialog->FileRowsEnabled()) << "out of line with the speaker box, as clicked";
    EXPECT_TRUE(dialog->Speaker->isChecked());
    // Two clicks bring the speaker box back to checked, and this time the rows follow it and are
    // disabled.
    dialog->Speaker->click();
    dialog->Speaker->click();
    EXPECT_FALSE(dialog->FileRowsEnabled());
}

TEST_F(SoundDialog, BoxesAreFilledFromTheirSettingsAndStoredOnOk)
{
    // Five different paths, so that a box filled from the wrong setting is noticed. The order is
    // throw, end of game, clap, boom, next level.
    options.SndThrow = "/s/throw.wav";
    options.SndEndGame = "/s/end.wav";
    options.SndClap = "/s/clap.wav";
    options.sndBoom = "/s/boom.wav";
    options.sndNextLevel = "/s/level.wav";
    const auto dialog = Open();
    const QStringList shown = {"/s/throw.wav", "/s/end.wav", "/s/clap.wav", "/s/boom.wav", "/s/level.wav"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog->Edits[i]->text(), shown[i]) << "Edit" << i + 1;
    // The new paths carry the number of their box, which shows after OK that each one went back to
    // the setting it came from.
    for (int i = 0; i < 5; ++i)
        dialog->Edits[i]->setText(QStringLiteral("/new/%1.wav").arg(i + 1));
    dialog->Speaker->click();
    Ok(*dialog);
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(options.SndThrow, "/new/1.wav");
    EXPECT_EQ(options.SndEndGame, "/new/2.wav");
    EXPECT_EQ(options.SndClap, "/new/3.wav");
    EXPECT_EQ(options.sndBoom, "/new/4.wav");
    EXPECT_EQ(options.sndNextLevel, "/new/5.wav");
    EXPECT_TRUE(options.PCSpeaker);
}

TEST_F(SoundDialog, CancelStoresNothing)
{
    options.SndThrow = "/s/throw.wav";
    const auto dialog = Open();
    dialog->Edits[0]->setText("/other.wav");
    // With OK this click would have stopped the music, so the zero counts below show that Cancel
    // skips the callbacks too.
    dialog->SoundChk->click();
    Cancel(*dialog);
    EXPECT_EQ(dialog->result(), mrCancel);
    EXPECT_EQ(options.SndThrow, "/s/throw.wav");
    EXPECT_FALSE(options.NoSound);
    EXPECT_EQ(nextTracks + stops, 0);
}

TEST_F(SoundDialog, DoubleQuotesNeverStayInAPathBox)
{
    // Quotes are removed on four routes into a box: from the stored setting, while typing, on
    // pasting and from the file chooser.
    options.SndClap = "\"/stored/clap.wav\"";
    const auto dialog = Open();
    EXPECT_EQ(dialog->Edits[2]->text(), "/stored/clap.wav");

    QLineEdit* box = dialog->Edits[0];
    box->setFocus();
    Type(*box, "a\"b");
    EXPECT_EQ(box->text(), "ab");

    box->clear();
    QGuiApplication::clipboard()->setText("\"/pasted/a.wav\"");
    box->paste();
    EXPECT_EQ(box->text(), "/pasted/a.wav");

    QString startedIn;
    // Stands in for the file dialog, which would block, and records the folder it was asked to
    // start in.
    dialog->ChooseFile = [&startedIn](QWidget*, const QString& folder) {
        startedIn = folder;
        return QStringLiteral("\"/chosen/b.wav\"");
    };
    dialog->BrowseButtons[3]->click();
    EXPECT_EQ(dialog->Edits[3]->text(), "/chosen/b.wav");
    // The chooser starts among the effects the game ships.
    EXPECT_EQ(startedIn, FindProgramFolder() + "/Sounds");

    dialog->ChooseFile = [](QWidget*, const QString&) { return QString(); };  // the file dialog was cancelled
    dialog->BrowseButtons[3]->click();
    EXPECT_EQ(dialog->Edits[3]->text(), "/chosen/b.wav");
}

TEST_F(SoundDialog, PlayButtonsPlayTheBoxTextNotTheStoredSetting)
{
    options.sndBoom = "/stored/boom.wav";
    const auto dialog = Open();
    // The box now differs from the setting, so the recorded path shows which of the two was
    // played. The setting must be unchanged afterwards, because playing is not storing.
    dialog->Edits[3]->setText("/typed/boom.wav");
    dialog->SpeedButtons[3]->click();
    dialog->SpeedButtons[0]->click();  // an empty box: silence, no message
    EXPECT_EQ(played, (QStringList{"/typed/boom.wav", ""}));
    EXPECT_EQ(options.sndBoom, "/stored/boom.wav");
}

TEST_F(SoundDialog, OkStartsOrStopsTheMusicOnlyWhenItsStateChanges)
{
    // Music is heard when it is switched on and no sound is off. The callbacks follow a change in
    // that combined state: with music on, clearing no sound gives one start, but with music off
    // the same click gives neither a start nor a stop.
    struct Case {
        bool bgMusic, noSound;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(TSoundDlg&);
        int nextTracks, stops;
    };
    const Case cases[] = {
        {true, false, [](TSoundDlg&) {}, 0, 0},
        {false, false, [](TSoundDlg&) {}, 0, 0},
        {true, false, [](TSoundDlg& d) { d.BGMusicChk->click(); }, 0, 1},
        {false, false, [](TSoundDlg& d) { d.BGMusicChk->click(); }, 1, 0},
        {true, false, [](TSoundDlg& d) { d.SoundChk->click(); }, 0, 1},
        {true, true, [](TSoundDlg& d) { d.SoundChk->click(); }, 1, 0},
        {false, true, [](TSoundDlg& d) { d.SoundChk->click(); }, 0, 0},
    };
    for (const Case& c : cases) {
        // OK writes into the options and the callbacks add to the counters, so both are set afresh
        // or one case would carry over into the next.
        options.BGMusic = c.bgMusic;
        options.NoSound = c.noSound;
        nextTracks = stops = 0;
        const auto dialog = Open();
        c.change(*dialog);
        Ok(*dialog);
        EXPECT_EQ(nextTracks, c.nextTracks) << c.bgMusic << c.noSound;
        EXPECT_EQ(stops, c.stops) << c.bgMusic << c.noSound;
    }
}

TEST_F(SoundDialog, NoSoundOnOkKeepsTheMusicSettingItself)
{
    const auto dialog = Open();
    dialog->SoundChk->click();
    Ok(*dialog);
    EXPECT_TRUE(options.NoSound);
    // The music setting was on by default and stays on, although the music is stopped once.
    // Clearing no sound later can therefore bring the music back.
    EXPECT_TRUE(options.BGMusic);
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace brikkon
