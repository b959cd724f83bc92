/*
 * Tests the dialog that chooses the background picture, the well borders and the two score panel
 * colours. The fixture wires it to real options, a list of small picture files and two logs, one
 * for messages to the player and one for changes the screen is told about. Picture, skin name and
 * random switch wait for OK. Borders and colours reach the options at once and are put back by
 * Cancel. Colours are stored with red in the lowest byte, so 0x00FFFF is yellow and 0xFF0000 blue.
 */
#include "dialogs/TBackgroundDlg.h"

#include "app/DialogButtonRow.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "dialogs/ColorComboBox.h"
#include "dialogs/OpenPictureDialog.h"
#include "lang/MessageTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// Errors and information go into one list, so the tests see the text but not which of the two it
// was. Ask answers OK without leaving an entry.
struct NoticeLog : PlayerMessages {
    int Ask(MessageBoxMode) override { return mrOk; }
    void Error(const QString& text) override { notices << text; }
    void Inform(const QString& text) override { notices << text; }
    void Beep() override {}
    QStringList notices;
};

// Records the screen changes in order as short texts. Colours are written as stored, in six hex
// digits padded with zeros, and a switched-off border as 0.
struct ScreenLog : OptionsListener {
    void ShowBordersChanged(bool show) override { calls << u"borders %1"_s.arg(show); }
    void TextColorChanged(std::uint32_t c) override { calls << u"text %1"_s.arg(c, 6, 16, QChar(u'0')); }
    void ScoreColorChanged(std::uint32_t c) override { calls << u"score %1"_s.arg(c, 6, 16, QChar(u'0')); }
    void BackgroundPictureChanged(const QString& path) override { calls << u"picture "_s + path; }
    QStringList calls;
};

class BackgroundDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sea.jpg and Sea.gif share the name shown in the list, so the tests also meet a duplicate
        // skin. The files are empty; it is enough that they exist.
        for (const QString& name : {u"Dawn.jpg"_s, u"Sea.jpg"_s, u"Sea.gif"_s}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            skins << file.fileName();
        }
        options.EndStartUp();
    }
    // The screen log starts when the dialog has opened.
    std::unique_ptr<TBackgroundDlg> Open()
    {
        // The listener is taken off while the constructor runs, so calls made while the dialog
        // fills its controls do not reach the log.
        options.SetListener(nullptr);
        auto dialog = std::make_unique<TBackgroundDlg>(nullptr, messages, options, skins, notices);
        options.SetListener(&screen);
        return dialog;
    }
    // Chooses an entry of the type list as a player does.
    static void Choose(TBackgroundDlg& dialog, int index)
    {
        dialog.SkinsCB->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the helper emits it itself.
        emit dialog.SkinsCB->activated(index);
    }
    static void Ok(TBackgroundDlg& dialog) { dialog.findChild<DialogButtonRow*>()->First()->click(); }
    static void Cancel(TBackgroundDlg& dialog) { dialog.findChild<DialogButtonRow*>()->Second()->click(); }

    QTemporaryDir dir;
    QStringList skins;
    MessageTable messages;
    TOptions options;
    NoticeLog notices;
    ScreenLog screen;
};

TEST_F(BackgroundDialog, ShowsTheTextsOfTheMessageTableAndTheSkinsByName)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), u"Background"_s);
    EXPECT_EQ(dialog->RandomSkinCB->text(), messages[MessageId::RandomSkin]);
    EXPECT_EQ(dialog->Label2->text(), messages[MessageId::BackgroundType]);
    EXPECT_EQ(dialog->Label1->text(), messages[MessageId::BackgroundFile]);
    EXPECT_EQ(dialog->BrowseBtn->toolTip(), messages[MessageId::ChooseBackground]);
    EXPECT_EQ(dialog->chkShowBorders->text(), messages[MessageId::ShowBorders]);
    EXPECT_EQ(dialog->lblTextColor->text(), messages[MessageId::TextColor]);
    EXPECT_EQ(dialog->lblScoreColor->text(), messages[MessageId::ScoreColor]);
    QStringList items;
    for (int i = 0; i < dialog->SkinsCB->count(); ++i)
        items << dialog->SkinsCB->itemText(i);
    // The two fixed entries come first, so skin k of the file list, counted from 0, stands at
    // index k + 2, and equal names are both listed.
    EXPECT_EQ(items, (QStringList{messages[MessageId::UseExternalBackground], messages[MessageId::DefaultBackground],
                                  u"Dawn"_s, u"Sea"_s, u"Sea"_s}));
    EXPECT_FALSE(dialog->CheckBox1->isVisible());
    ASSERT_EQ(dialog->ColorComboBox1->count(), 16);
    EXPECT_EQ(dialog->ColorComboBox1->itemText(11), u"Yellow"_s);
    // The entries carry the stored form of the colour: yellow is red plus green, 0x00FFFF, and
    // blue sits in the top byte.
    EXPECT_EQ(dialog->ColorComboBox1->itemData(11).value<std::uint32_t>(), 0x00FFFFu);
    EXPECT_EQ(dialog->ColorComboBox1->itemData(12).value<std::uint32_t>(), 0xFF0000u) << "Blue";
}

TEST_F(BackgroundDialog, OpensOnTheStoredChoice)
{
    struct Case {
        QString picture, skin;
        int selected;
        bool boxEnabled;
    };
    const QString stored = u"/pictures/mine.jpg"_s;
    // A skin name that is found wins over the stored picture. Of the two entries named Sea, at 3
    // and 4, the last is selected. "sea" differs in case and matches nothing, so the stored
    // picture counts as an external one, index 0. With neither picture nor skin the default entry,
    // 1, is selected. The file box and its button are enabled just for index 0.
    for (const Case& c : {Case{QString(), QString(), 1, false}, Case{stored, QString(), 0, true},
                          Case{stored, u"Dawn"_s, 2, false}, Case{QString(), u"Dawn"_s, 2, false},
                          Case{stored, u"Sea"_s, 4, false}, Case{stored, u"sea"_s, 0, true}}) {
        SCOPED_TRACE((c.picture + u" / "_s + c.skin).toStdString());
        options.BackgroundPicture = c.picture;
        options.Skin = c.skin;
        const auto dialog = Open();
        EXPECT_EQ(dialog->SkinsCB->currentIndex(), c.selected);
        EXPECT_EQ(dialog->Edit1->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dialog->BrowseBtn->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dialog->CheckBox1->isChecked(), c.boxEnabled);
        // The box shows the stored picture even when a skin is selected and the box is disabled.
        EXPECT_EQ(dialog->Edit1->text(), c.picture);
    }
}

TEST_F(BackgroundDialog, AChosenSkinFillsTheBoxAndOkLoadsItAndKeepsItsName)
{
    const auto dialog = Open();
    // Index 3 is skin 1, Sea.jpg, after the two fixed entries.
    Choose(*dialog, 3);
    EXPECT_EQ(dialog->Edit1->text(), skins[1]);
    EXPECT_FALSE(dialog->Edit1->isEnabled());
    dialog->RandomSkinCB->setChecked(true);
    EXPECT_TRUE(screen.calls.isEmpty()) << "nothing before OK";
    Ok(*dialog);
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(screen.calls, QStringList{u"picture "_s + skins[1]});
    EXPECT_EQ(options.BackgroundPicture, skins[1]);
    EXPECT_EQ(options.Skin, u"Sea"_s);
    EXPECT_TRUE(options.RandomSkin);
}

TEST_F(BackgroundDialog, OkWithoutChangesKeepsThePictureAndTheSkin)
{
    options.BackgroundPicture = skins[0];
    options.Skin = u"Dawn"_s;
    const auto dialog = Open();
    Ok(*dialog);
    // The picture is the same as before, so the screen is not told to load it again.
    EXPECT_TRUE(screen.calls.isEmpty());
    EXPECT_EQ(options.Skin, u"Dawn"_s);
    EXPECT_TRUE(notices.notices.isEmpty());
}

TEST_F(BackgroundDialog, AnExternalPathThatIsNoFileIsRefusedButTheRandomSwitchIsStored)
{
    options.Skin = u"Dawn"_s;
    // An empty path, a missing file and a directory are refused alike. The skin is set once before
    // the loop and must survive all three rounds, while the random switch is reset so that each
    // round proves it was stored.
    for (const QString& path : {QString(), dir.filePath(u"missing.jpg"_s), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        notices.notices.clear();
        options.RandomSkin = false;
        const auto dialog = Open();
        Choose(*dialog, 0);
        EXPECT_TRUE(dialog->Edit1->isEnabled());
        dialog->Edit1->setText(path);
        dialog->RandomSkinCB->setChecked(true);
        Ok(*dialog);
        // The refusal does not hold the dialog open: it still ends with mrOk, and the picture and
        // skin stay as they were.
        EXPECT_EQ(dialog->result(), mrOk);
        EXPECT_EQ(notices.notices, QStringList{u"There is no file with such a name."_s});
        EXPECT_TRUE(screen.calls.isEmpty());
        EXPECT_TRUE(options.RandomSkin);
        EXPECT_EQ(options.Skin, u"Dawn"_s);
    }
}

TEST_F(BackgroundDialog, AnExternalPictureKeepsTheSkinNameAndOnlyTheDefaultClearsIt)
{
    options.Skin = u"Dawn"_s;
    options.BackgroundPicture = skins[0];
    {
        const auto dialog = Open();
        Choose(*dialog, 0);
        // Replaces the file picker with a function that returns a path at once, so no modal window
        // waits for input.
        dialog->ChooseFile = [this](QWidget*, const QString&) { return skins[2]; };
        dialog->BrowseBtn->click();
        EXPECT_EQ(dialog->Edit1->text(), skins[2]);
        Ok(*dialog);
        EXPECT_EQ(options.BackgroundPicture, skins[2]);
        EXPECT_EQ(options.Skin, u"Dawn"_s);
    }
    // The stored skin is still Dawn here although the picture is Sea.gif. Choosing the default
    // stores an empty picture path and clears the name.
    const auto dialog = Open();
    Choose(*dialog, 1);
    EXPECT_FALSE(dialog->Edit1->isEnabled());
    Ok(*dialog);
    // The log belongs to the fixture, so it holds the calls from both dialogs in order.
    EXPECT_EQ(screen.calls, (QStringList{u"picture "_s + skins[2], u"picture "_s}));
    EXPECT_TRUE(options.Skin.isEmpty());
}

TEST(OpenPictureDialog, TheFilterOffersEveryBackgroundFormatTogetherAndEachAlone)
{
    const QStringList filters = NameFiltersFrom(PictureFilter());
    // The text in the first brackets is part of the description. NameFiltersFrom adds the same
    // patterns once more, separated by spaces, which is the form Qt reads.
    EXPECT_EQ(filters.value(0), u"All (*.gif;*.jpg;*.jpeg;*.bmp;*.png;*.webp) (*.gif *.jpg *.jpeg *.bmp *.png *.webp)"_s);
    EXPECT_EQ(filters.value(1), u"CompuServe GIF Image (*.gif) (*.gif)"_s);
    EXPECT_TRUE(filters.contains(u"PNG Image (*.png) (*.png)"_s));
    EXPECT_TRUE(filters.contains(u"WebP Image (*.webp) (*.webp)"_s));
}

TEST_F(BackgroundDialog, BordersAndColoursApplyAtOnceAndCancelRestoresThem)
{
    options.ShowBorders = true;
    options.TextColor = 0x00FFFF;
    options.ScoreColor = 0x0000FF;
    const auto dialog = Open();
    EXPECT_EQ(dialog->ColorComboBox1->Color(), 0x00FFFFu);
    EXPECT_EQ(dialog->ColorComboBox2->Color(), 0x0000FFu);
    // Opening with stored colours must not be reported as a change, or the exact list below would
    // not hold.
    ASSERT_TRUE(screen.calls.isEmpty());
    dialog->chkShowBorders->click();
    dialog->ColorComboBox1->setCurrentIndex(15);  // White
    // Red 0x12, green 0x34 and blue 0x56 are stored as 0x563412. The colour is not among the
    // sixteen, so the list grows to 17 entries.
    dialog->ChooseColor = [](QWidget*, const QColor&) { return QColor(0x12, 0x34, 0x56); };
    dialog->MoreColors2->click();
    EXPECT_EQ(dialog->ColorComboBox2->count(), 17);
    EXPECT_EQ(screen.calls, (QStringList{u"borders 0"_s, u"text ffffff"_s, u"score 563412"_s}));
    EXPECT_FALSE(options.ShowBorders);

    // Changes two settings that wait for OK, so that Cancel has to drop these as well as undo the
    // live ones.
    dialog->RandomSkinCB->setChecked(true);
    Choose(*dialog, 2);
    Cancel(*dialog);
    EXPECT_EQ(dialog->result(), mrCancel);
    EXPECT_TRUE(options.ShowBorders);
    EXPECT_EQ(options.TextColor, 0x00FFFFu);
    EXPECT_EQ(options.ScoreColor, 0x0000FFu);
    EXPECT_FALSE(options.RandomSkin);
    EXPECT_TRUE(options.BackgroundPicture.isEmpty());
}

TEST_F(BackgroundDialog, TheCloseBoxKeepsTheLiveChangesAndDropsThePicture)
{
    const auto dialog = Open();
    dialog->ColorComboBox2->setCurrentIndex(12);  // Blue
    Choose(*dialog, 2);
    // Unlike the Cancel button, reject restores nothing: the colour was already applied and stays,
    // while the chosen skin had not been stored yet.
    dialog->reject();
    EXPECT_EQ(options.ScoreColor, 0xFF0000u);
    EXPECT_TRUE(options.BackgroundPicture.isEmpty());
    EXPECT_TRUE(options.Skin.isEmpty());
}

// Both colours start at 0, which leaves the labels yellow and red: the lists
// name those, in the player's language, and keep the stored 0 until the
// player picks a colour.
TEST_F(BackgroundDialog, TheListsNameTheColoursTheLabelsShowInThePlayersLanguage)
{
    messages.set(MessageId::ColorYellow, u"Gelb"_s);
    messages.set(MessageId::ColorRed, u"Rot"_s);
    messages.set(MessageId::ColorBlack, u"Schwarz"_s);
    options.TextColor = 0;
    options.ScoreColor = 0;
    const auto dialog = Open();
    EXPECT_EQ(dialog->ColorComboBox1->currentText(), u"Gelb"_s);
    EXPECT_EQ(dialog->ColorComboBox2->currentText(), u"Rot"_s);
    EXPECT_EQ(dialog->ColorComboBox1->itemText(0), u"Schwarz"_s);
    EXPECT_EQ(dialog->ColorComboBox1->itemText(1), u"Maroon"_s);
    // OK must not write back the yellow and red that the lists merely display.
    Ok(*dialog);
    EXPECT_EQ(options.TextColor, 0u);
    EXPECT_EQ(options.ScoreColor, 0u);
    EXPECT_TRUE(screen.calls.isEmpty());
}

// Black cannot be stored as 0, which means the design colour.
TEST_F(BackgroundDialog, BlackIsKeptApartFromTheDesignColour)
{
    options.TextColor = 0x00FFFF;
    const auto dialog = Open();
    // Black is stored as 0x010101 whether it comes from the list or from the colour picker.
    dialog->ColorComboBox1->setCurrentIndex(0);
    dialog->ChooseColor = [](QWidget*, const QColor&) { return QColor(Qt::black); };
    dialog->MoreColors2->click();
    EXPECT_EQ(screen.calls, (QStringList{u"text 010101"_s, u"score 010101"_s}));
    EXPECT_EQ(dialog->ColorComboBox2->currentIndex(), 0) << "the chosen black is the list's Black";
    Ok(*dialog);
    // Reopening turns the stored 0x010101 back into the Black entry instead of adding a new one
    // for it.
    const auto reopened = Open();
    EXPECT_EQ(reopened->ColorComboBox1->currentText(), u"Black"_s);
}

TEST_F(BackgroundDialog, AStoredColourOutsideTheSixteenIsShownAsItsOwnEntry)
{
    options.TextColor = 0x102030;
    const auto dialog = Open();
    EXPECT_EQ(dialog->ColorComboBox1->count(), 17);
    // The caption gives red first, the reverse of the stored byte order: 0x102030 has red 0x30,
    // green 0x20 and blue 0x10.
    EXPECT_EQ(dialog->ColorComboBox1->currentText(), u"#302010"_s);
    EXPECT_EQ(dialog->ColorComboBox1->Color(), 0x102030u);
}

// With a picture and no skin stored, the dialog opens on the external entry, so the file box is
// enabled and accepts typing.
TEST_F(BackgroundDialog, TypedQuotesNeverReachTheFileBox)
{
    options.BackgroundPicture = u"/a.jpg"_s;
    const auto dialog = Open();
    for (const QChar c : u"\"b\""_s) {
        // The line edit inserts the text of the event, not its key code, so key 0 will do. Of the
        // three characters just the b arrives, behind the existing path.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(dialog->Edit1, &press);
    }
    EXPECT_EQ(dialog->Edit1->text(), u"/a.jpgb"_s);
}

}  // namespace
}  // namespace brikkon
