/*
 * Drives the game control dialog through its widgets: mode, key set, sensitivities, repeat pace
 * and the table of user keys. A test prepares options and texts, opens the dialog, sends clicks
 * and key events, and reads the result from the widgets or, after OK, from the options. Edits stay
 * in the dialog until OK, and Cancel drops them. A key reaches a row in two ways: at once when the
 * row is selected, or after Enter or a double click has made the row wait, which lets it take
 * arrows, Enter and F1 as well.
 */
#include "dialogs/TfrmControl.h"

#include "app/DialogButtonRow.h"
#include "app/TOptions.h"
#include "components/TBitBtnWithColor.h"
#include "dialogs/TRadioGroup.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The dialog of a test is a local of its body, so it is destroyed before these members, which its
// help callback and its OK button write to.
class GameControlDialog : public ::testing::Test {
protected:
    // Options and messages must be set before this call, because the dialog fills its widgets from
    // them when it opens. It is shown at once since isVisible() is false for any child of a hidden
    // window.
    std::unique_ptr<TfrmControl> Open()
    {
        // Help requests are recorded in topics instead of opening a help window, so a test can
        // check which topics were asked for and in what order.
        auto dialog = std::make_unique<TfrmControl>(nullptr, messages, options,
                                                    [this](const QString& topic) { topics << topic; });
        dialog->show();
        return dialog;
    }
    static void Ok(TfrmControl& dialog) { dialog.Buttons->First()->click(); }
    static void Select(TfrmControl& dialog, int row)
    {
        // Focus comes first: entering the list with nothing selected selects row 0, and the
        // selectRow() that follows then puts the wanted row in its place.
        dialog.KeyList->setFocus();
        dialog.KeyList->selectRow(row);
    }
    // A key as it reaches the focused list.
    static void Press(TfrmControl& dialog, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        // sendEvent() delivers before it returns and does not take ownership, so the event can
        // live on the stack and the caller can check the outcome on its next line. It goes
        // straight to the list, whether or not the window is active.
        QApplication::sendEvent(dialog.KeyList, &press);
    }
    // Enter, then the key: the row takes any named key, the arrows too.
    static void Give(TfrmControl& dialog, int row, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Select(dialog, row);
        Press(dialog, Qt::Key_Return);
        Press(dialog, qtKey, modifiers);
    }
    static void WaitUntilActive(TfrmControl& dialog)
    {
        // Activation is only a request to the window system, so events are pumped until it is
        // granted, for 5 seconds at most. Tests that rely on real focus changes need this, because
        // a widget gets keyboard focus only in the active window.
        dialog.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!dialog.isActiveWindow() && waited.elapsed() < 5000)
            QApplication::processEvents();
        // A fatal assertion needs a function returning void, and it leaves this helper only, not
        // the test that called it.
        ASSERT_TRUE(dialog.isActiveWindow());
    }
    static int SelectedRow(const TfrmControl& dialog)
    {
        const QList<QModelIndex> rows = dialog.KeyList->selectionModel()->selectedRows();
        // -1 stands for no selection, the same value CapturingRow() gives when no row waits.
        return rows.isEmpty() ? -1 : rows.constFirst().row();
    }
    static QString Shown(const TfrmControl& dialog, int row)
    {
        return dialog.KeyList->item(row, TfrmControl::UserKeyColumn)->text();
    }

    MessageTable messages;
    TOptions options;
    QStringList topics;
};

TEST_F(GameControlDialog, TakesItsTextsFromTheMessageTable)
{
    // Only some texts are replaced. The others, such as "Move Right", must still appear in their
    // built-in English, which shows that the two sources mix text by text.
    messages.set(MessageId::GameControl, u"Steuerung"_s);
    messages.set(MessageId::MoveLeft, u"Nach links"_s);
    messages.set(MessageId::KeyLeft, u"Pfeil links"_s);
    messages.set(MessageId::KeySpace, u"Leertaste"_s);
    messages.set(MessageId::KeyLetter, u"Taste %1"_s);
    messages.set(MessageId::NotAssigned, u"Nicht belegt"_s);
    // 81 is the code of Q. The row builds its name from the KeyLetter pattern: "Taste %1" becomes
    // "Taste Q".
    options.UserKeys[PieceAction::Drop] = 81;
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), u"Steuerung"_s);
    EXPECT_EQ(dialog->RadioGroup->title(), u"Steuerung"_s);
    EXPECT_EQ(dialog->RadioGroup->Item(2)->text(), u"&Joystick"_s);
    EXPECT_EQ(dialog->KeysUse->title(), u"Keys in Use"_s);
    EXPECT_EQ(dialog->KeysUse->Item(1)->text(), u"User Defined Keys"_s);
    EXPECT_EQ(dialog->GroupBox3->title(), u"Joystick control"_s);
    EXPECT_EQ(dialog->Label3->text(), u"Joystick &sensitivity:"_s);
    // The & in a label's text gives a shortcut only with a buddy, the widget that Alt+S then moves
    // the focus to.
    EXPECT_EQ(dialog->Label3->buddy(), dialog->ScrollBar1);
    EXPECT_EQ(dialog->Label5->text(), u"Choose the Action in the list and press a key you want."_s);
    EXPECT_TRUE(dialog->Label2->isHidden());
    const QTableWidget& list = *dialog->KeyList;
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), u"Action"_s);
    EXPECT_EQ(list.horizontalHeaderItem(2)->text(), u"User Defined Keys"_s);
    EXPECT_TRUE(list.isColumnHidden(TfrmControl::CodeColumn));
    EXPECT_EQ(list.columnWidth(TfrmControl::DefaultKeyColumn), 85);
    const QStringList actions = {u"Nach links"_s, u"Move Right"_s, u"Rotate"_s, u"Drop"_s, u"Down"_s};
    const QStringList defaults = {u"Pfeil links"_s, u"Right Arrow"_s, u"Up Arrow"_s, u"Leertaste"_s, u"Down Arrow"_s};
    // These are the first five rows; the sixth, RotateBack, has a test of its own.
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(list.item(row, 0)->text(), actions[row]);
        EXPECT_EQ(list.item(row, 1)->text(), defaults[row]);
    }
    EXPECT_EQ(Shown(*dialog, TfrmControl::Drop), u"Taste Q"_s);
    // No user key was set for Down, and an unset one is stored as -1.
    EXPECT_EQ(Shown(*dialog, TfrmControl::Down), u"Nicht belegt"_s);
    Ok(*dialog);
    EXPECT_EQ(options.UserKeys[PieceAction::Drop], 81) << "the code is stored, never the name";
}

TEST_F(GameControlDialog, OpensWithTheStoredSettingsAndNoRowSelected)
{
    // The values differ from the defaults (mode 0, sensitivities 2 and 3000, key set 0), so a
    // widget left at its default would be noticed.
    options.Control = 1;
    options.Sense = 4;
    options.ReverseButtons = true;
    options.joySense = 5400;
    // Mind the name: 1 selects the second item, "User Defined Keys", and 0 is the default.
    options.UseDefaultKeys = 1;
    options.UserKeys[PieceAction::MoveLeft] = 81;
    options.UserKeys[PieceAction::Rotate] = 13;   // Enter cannot be assigned here, but a stored one shows
    options.UserKeys[PieceAction::Drop] = 186;   // a code without a name
    const auto dialog = Open();
    EXPECT_EQ(dialog->RadioGroup->ItemIndex(), 1);
    EXPECT_EQ(dialog->KeysUse->ItemIndex(), 1);
    EXPECT_TRUE(dialog->CheckBox->isChecked());
    // CheckBox belongs to ReverseButtons and CheckBox1 to joyReverseButtons; with only the first
    // set, a mix-up of the two would show here.
    EXPECT_FALSE(dialog->CheckBox1->isChecked());
    EXPECT_EQ(dialog->ScrollBar->value(), 4);
    EXPECT_EQ(dialog->ScrollBar1->value(), 5400);
    EXPECT_EQ(Shown(*dialog, 0), u"Key Q"_s);
    EXPECT_EQ(Shown(*dialog, 1), u"Not Assigned"_s);
    EXPECT_EQ(Shown(*dialog, 2), u"Enter"_s);
    EXPECT_EQ(Shown(*dialog, 3), u"Not Assigned"_s);
    // The nameless 186 is already gone on opening, not just hidden behind the text, which is why
    // OK writes -1 although nobody touched the row.
    EXPECT_EQ(dialog->KeyCode(3), -1);
    EXPECT_TRUE(dialog->KeyList->selectionModel()->selectedRows().isEmpty());

    Ok(*dialog);
    EXPECT_EQ(options.UserKeys[PieceAction::Drop], -1) << "a nameless code is written back as no key";
    EXPECT_EQ(options.UserKeys[PieceAction::Rotate], 13);
}

TEST_F(GameControlDialog, OnlyTheGroupOfTheSelectedModeIsShown)
{
    const auto dialog = Open();
    // The dialog opens in mode 0, so starting with 1 makes each click a real change, and 0 at the
    // end checks the way back.
    for (int mode : {1, 2, 0}) {
        dialog->RadioGroup->Item(mode)->click();
        EXPECT_EQ(dialog->GroupBox2->isVisible(), mode == 0) << "mode " << mode;
        EXPECT_EQ(dialog->GroupBox1->isVisible(), mode == 1) << "mode " << mode;
        EXPECT_EQ(dialog->GroupBox3->isVisible(), mode == 2) << "mode " << mode;
    }
}

TEST_F(GameControlDialog, AKeyGoesToTheSelectedRowAtOnceOrAfterEnterWhenItHasAName)
{
    const auto dialog = Open();
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Shown(*dialog, row), u"Not Assigned"_s) << "all keys unassigned";
    struct Case {
        // True sends Enter first, so that the row waits for the key; false sends the key straight
        // to the selected row.
        bool afterEnter;
        int row;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        // What the row shows after the key, which for a key without a name is what it showed
        // before.
        const char* shown;
        int code;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The cases share one dialog and build on each other, so their order matters. Drop must get Q
    // before the two nameless keys can prove that they leave it alone, and MoveRight goes from
    // Space (32) through Backspace (-1) to Enter (13). The last key given to a row is the one OK
    // stores.
    const Case cases[] = {
        {false, TfrmControl::Drop, Qt::Key_Q, none, "Key Q", 81},
        {false, TfrmControl::Drop, Qt::Key_Shift, Qt::ShiftModifier, "Key Q", 81},  // no name: nothing
        {false, TfrmControl::Drop, Qt::Key_Semicolon, none, "Key Q", 81},
        {true, TfrmControl::MoveLeft, Qt::Key_Left, none, "Left Arrow", 37},  // arrows after Enter
        {false, TfrmControl::MoveRight, Qt::Key_Space, none, "Space", 32},
        {false, TfrmControl::Rotate, Qt::Key_F12, none, "F12", 123},
        {true, TfrmControl::Rotate, Qt::Key_P, none, "Key P", 80},
        {false, TfrmControl::Down, Qt::Key_5, Qt::KeypadModifier, "NumPad 5", 101},
        {true, TfrmControl::Down, Qt::Key_AsciiTilde, Qt::ShiftModifier, "~", 192},
        {false, TfrmControl::MoveRight, Qt::Key_Backspace, none, "Not Assigned", -1},
        {true, TfrmControl::MoveRight, Qt::Key_Return, none, "Enter", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << c.qtKey);
        if (c.afterEnter) {
            Give(*dialog, c.row, c.qtKey, c.modifiers);
        } else {
            Select(*dialog, c.row);
            Press(*dialog, c.qtKey, c.modifiers);
        }
        EXPECT_EQ(Shown(*dialog, c.row), QString::fromLatin1(c.shown));
        // The code is checked beside the text because keys that look alike can differ in it: 5 on
        // the number pad is 101 with a name of its own.
        EXPECT_EQ(dialog->KeyCode(c.row), c.code);
        EXPECT_EQ(SelectedRow(*dialog), c.row) << "the key did not move the selection";
        EXPECT_EQ(dialog->CapturingRow(), -1) << "a named key ends the wait";
        EXPECT_TRUE(dialog->isVisible());
    }
    // This must stand before Ok(): by now the dialog holds 81 and 37 for these rows, while the
    // options still hold -1.
    EXPECT_TRUE(options.UserKeys[PieceAction::Drop] == -1 && options.UserKeys[PieceAction::MoveLeft] == -1) << "nothing is written before OK";
    Ok(*dialog);
    EXPECT_EQ(options.UserKeys[PieceAction::Drop], 81);
    EXPECT_EQ(options.UserKeys[PieceAction::MoveLeft], 37);
    EXPECT_EQ(options.UserKeys[PieceAction::MoveRight], 13);
    EXPECT_EQ(options.UserKeys[PieceAction::Rotate], 80);
    EXPECT_EQ(options.UserKeys[PieceAction::Down], 192);
}

// The whole road of a player without a mouse: into the list, down the rows,
// and an arrow given to each of two of them.
TEST_F(GameControlDialog, TheKeyboardAloneMovesThroughTheRowsAndGivesEachItsArrow)
{
    const auto dialog = Open();
    WaitUntilActive(*dialog);
    EXPECT_EQ(SelectedRow(*dialog), -1);
    // The window has to be active by now, as it is the arrival of the focus that selects the first
    // row.
    dialog->KeyList->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(SelectedRow(*dialog), 0) << "entering the list selects its first row";
    Press(*dialog, Qt::Key_Down);
    Press(*dialog, Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*dialog), TfrmControl::Rotate);
    Press(*dialog, Qt::Key_Return);
    EXPECT_EQ(dialog->CapturingRow(), TfrmControl::Rotate);
    EXPECT_EQ(dialog->KeyNote->text(), u"Press the key for Rotate. Escape cancels."_s);
    // Rotate is waiting, so Up is given to it and does not move the selection. That ends the wait,
    // and the Down that follows is a move again, from row 2 to row 3.
    Press(*dialog, Qt::Key_Up);
    Press(*dialog, Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*dialog), TfrmControl::Drop);
    // Enter on the number pad starts the wait just as Return does.
    Press(*dialog, Qt::Key_Enter, Qt::KeypadModifier);
    Press(*dialog, Qt::Key_Down);
    // Down went to the waiting Drop, so the selection is still there; End takes it to the last
    // row, the sixth.
    Press(*dialog, Qt::Key_End);
    EXPECT_EQ(SelectedRow(*dialog), TfrmControl::RotateBack);
    Press(*dialog, Qt::Key_Left);
    EXPECT_EQ(SelectedRow(*dialog), TfrmControl::RotateBack) << "Left neither moves nor is given";
    const QStringList shown = {u"Not Assigned"_s, u"Not Assigned"_s, u"Up Arrow"_s, u"Down Arrow"_s, u"Not Assigned"_s};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Shown(*dialog, row), shown[row]) << "row " << row;
    // Once no row waits, the note goes back from its prompt to the general hint.
    EXPECT_EQ(dialog->KeyNote->text(), u"Enter or a double click waits for any key, the arrows too."_s);
}

TEST_F(GameControlDialog, ADoubleClickWaitsForTheKeyOfItsRow)
{
    const auto dialog = Open();
    // The signal is emitted by hand, so no mouse press has selected the row beforehand. The dialog
    // has to select it by itself, which the check of SelectedRow() relies on.
    emit dialog->KeyList->cellDoubleClicked(TfrmControl::MoveRight, TfrmControl::UserKeyColumn);
    EXPECT_EQ(dialog->CapturingRow(), TfrmControl::MoveRight);
    EXPECT_EQ(SelectedRow(*dialog), TfrmControl::MoveRight);
    Press(*dialog, Qt::Key_Right);
    EXPECT_EQ(Shown(*dialog, TfrmControl::MoveRight), u"Right Arrow"_s);
}

TEST_F(GameControlDialog, AKeyOfAnotherActionIsRefusedWithItsActionNamed)
{
    options.UserKeys[PieceAction::Drop] = 32;
    const auto dialog = Open();
    // The refusal is tried on both ways in, and they differ in one point: a row that was not
    // waiting stays so, while a waiting one is kept open for another try.
    for (const bool afterEnter : {false, true}) {
        SCOPED_TRACE(afterEnter ? "after Enter" : "at once");
        Select(*dialog, TfrmControl::Rotate);
        if (afterEnter)
            Press(*dialog, Qt::Key_Return);
        Press(*dialog, Qt::Key_Space);
        EXPECT_EQ(Shown(*dialog, TfrmControl::Rotate), u"Not Assigned"_s);
        EXPECT_EQ(Shown(*dialog, TfrmControl::Drop), u"Space"_s);
        EXPECT_EQ(dialog->KeyNote->text(), u"Space is already used for Drop."_s);
        EXPECT_EQ(dialog->CapturingRow(), afterEnter ? TfrmControl::Rotate : -1) << "a waiting row goes on waiting";
    }
    // Rotate still waits from the second pass, so R goes to it without another Enter.
    Press(*dialog, Qt::Key_R);
    EXPECT_EQ(Shown(*dialog, TfrmControl::Rotate), u"Key R"_s);
    Select(*dialog, TfrmControl::Drop);
    // Drop holds Space already. The search for a clash has to leave out the row itself, or giving
    // a row its present key again would be refused.
    Press(*dialog, Qt::Key_Space);
    EXPECT_EQ(dialog->KeyCode(TfrmControl::Drop), 32) << "a row's own key is no clash";
    Ok(*dialog);
    EXPECT_EQ(options.UserKeys[PieceAction::Rotate], 82);
    EXPECT_EQ(options.UserKeys[PieceAction::Drop], 32);
}

TEST_F(GameControlDialog, EscapeGivesUpTheWaitAndOnlyThenClosesTheDialog)
{
    options.UserKeys[PieceAction::Drop] = 81;
    auto dialog = Open();
    Select(*dialog, TfrmControl::Drop);
    Press(*dialog, Qt::Key_Return);
    // The first Escape is used up by the waiting row, which keeps its old key Q; with no row
    // waiting, the second one reaches the dialog as Cancel.
    Press(*dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->CapturingRow(), -1);
    EXPECT_EQ(Shown(*dialog, TfrmControl::Drop), u"Key Q"_s);
    Press(*dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Closing only hides the dialog; the unique_ptr still owns it, so its result can be read.
    EXPECT_EQ(dialog->result(), mrCancel);
}

// Under a Cyrillic layout the key marked P gives П, which Qt knows by its
// character alone; the row shows and stores the key, not the character.
TEST_F(GameControlDialog, AKeyOfANonLatinLayoutIsAssignedAsItsLatinKey)
{
    const auto dialog = Open();
    Select(*dialog, TfrmControl::Rotate);
    constexpr std::uint32_t KeycodeOfP = 33;
    // Press() cannot send this, as it passes no scan code. Key and text are both Cyrillic and the
    // native virtual key is 0, so the scan code is all that leads to P, stored as 80.
    QKeyEvent press(QEvent::KeyPress, 0x041F, Qt::NoModifier, KeycodeOfP, 0, 0, u"п"_s);
    QApplication::sendEvent(dialog->KeyList, &press);
    EXPECT_EQ(Shown(*dialog, TfrmControl::Rotate), u"Key P"_s);
    Ok(*dialog);
    EXPECT_EQ(options.UserKeys[PieceAction::Rotate], 80);
}

TEST_F(GameControlDialog, TabAndShiftTabLeaveTheKeyListForTheNeighbouringControls)
{
    const auto dialog = Open();
    WaitUntilActive(*dialog);
    for (const bool rowSelected : {false, true}) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both are listed.
        for (const auto& [qtKey, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                               std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            SCOPED_TRACE(testing::Message() << "row selected " << rowSelected << ", key " << qtKey);
            if (rowSelected)
                Select(*dialog, TfrmControl::Rotate);
            // The pass before has moved the focus away, so the list has to get it back each time.
            dialog->KeyList->setFocus();
            // Without the focus on the list, the check below that it has left would pass without
            // proving anything.
            ASSERT_EQ(QApplication::focusWidget(), dialog->KeyList);
            Press(*dialog, qtKey, modifiers);
            EXPECT_NE(QApplication::focusWidget(), dialog->KeyList);
            EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
        }
    }
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Shown(*dialog, row), u"Not Assigned"_s) << "Tab is never assigned";
}

TEST_F(GameControlDialog, CancelLeavesEverySettingAsItWas)
{
    // A stored key is needed here: the Backspace below clears the row in the dialog, and only a
    // key that was there before can show that Cancel kept it.
    options.UserKeys[PieceAction::MoveLeft] = 65;
    const auto dialog = Open();
    dialog->RadioGroup->Item(2)->click();
    dialog->KeysUse->Item(1)->click();
    dialog->CheckBox->setChecked(true);
    dialog->CheckBox1->setChecked(true);
    dialog->ScrollBar->setValue(5);
    dialog->ScrollBar1->setValue(200);
    Select(*dialog, TfrmControl::MoveLeft);
    Press(*dialog, Qt::Key_Backspace);
    dialog->Buttons->Second()->click();
    // These are the defaults, and the edits above moved away from every one of them, so a setting
    // that slipped through Cancel would be seen.
    EXPECT_EQ(options.Control, 0);
    EXPECT_EQ(options.UseDefaultKeys, 0);
    EXPECT_FALSE(options.ReverseButtons);
    EXPECT_FALSE(options.joyReverseButtons);
    EXPECT_EQ(options.Sense, 2);
    EXPECT_EQ(options.joySense, 3000);
    EXPECT_EQ(options.UserKeys[PieceAction::MoveLeft], 65);
}

TEST_F(GameControlDialog, OkStoresTheModeSensitivitiesAndKeySet)
{
    const auto dialog = Open();
    dialog->RadioGroup->Item(2)->click();
    dialog->KeysUse->Item(1)->click();
    dialog->CheckBox1->setChecked(true);
    dialog->ScrollBar->setValue(5);
    dialog->ScrollBar1->setValue(7800);
    Ok(*dialog);
    EXPECT_EQ(options.Control, 2);
    EXPECT_EQ(options.UseDefaultKeys, 1);
    // Only CheckBox1 was ticked, so this one must stay false: the two reverse settings are stored
    // apart.
    EXPECT_FALSE(options.ReverseButtons);
    EXPECT_TRUE(options.joyReverseButtons);
    EXPECT_EQ(options.Sense, 5);
    EXPECT_EQ(options.joySense, 7800);
}

TEST_F(GameControlDialog, F1OpensTheHelpTopicOfTheModeUnlessARowWaitsForIt)
{
    const auto dialog = Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to a control other than the list, to show that F1 works from elsewhere in the dialog.
    // Mode 0 leads to Topic310, mode 1 to Topic320.
    QApplication::sendEvent(dialog->ScrollBar, &f1);
    dialog->RadioGroup->Item(1)->click();
    QApplication::sendEvent(dialog->RadioGroup->Item(1), &f1);
    dialog->RadioGroup->Item(0)->click();
    Select(*dialog, TfrmControl::Down);
    // F1 has a name and a row is selected, yet it is not taken at once as F12 is: help comes first
    // unless the row waits.
    Press(*dialog, Qt::Key_F1);
    EXPECT_EQ(topics, (QStringList{u"Topic310"_s, u"Topic320"_s, u"Topic310"_s}));
    EXPECT_EQ(Shown(*dialog, TfrmControl::Down), u"Not Assigned"_s);
    Give(*dialog, TfrmControl::Down, Qt::Key_F1);
    // Still three: the F1 given to the waiting row asked for no help.
    EXPECT_EQ(topics.size(), 3);
    EXPECT_EQ(Shown(*dialog, TfrmControl::Down), u"F1"_s);
}

// The sixth row: the turn back, Z by default, its user key stored like the
// others'.
TEST_F(GameControlDialog, TheTurnBackHasItsRowItsDefaultKeyAndAUserKey)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->KeyList->item(TfrmControl::RotateBack, TfrmControl::ActionColumn)->text(), u"Rotate back"_s);
    EXPECT_EQ(dialog->KeyList->item(TfrmControl::RotateBack, TfrmControl::DefaultKeyColumn)->text(), u"Key Z"_s);
    // X is stored as 88. The key is free, so no clash stands in its way.
    Give(*dialog, TfrmControl::RotateBack, Qt::Key_X);
    Ok(*dialog);
    EXPECT_EQ(options.UserKeys[PieceAction::RotateBack], 88);
}

// "System" is the lowest value of both boxes, and they show it together.
TEST_F(GameControlDialog, RepeatDelayAndRateLeaveAndTakeSystemTogether)
{
    options.DownRepeat = true;
    options.DownRepeatDelay = 200;
    options.DownRepeatRate = 40;
    // SidewaysRepeat is left off, so both boxes show "System" although a pace of 100 ms and 20 per
    // second is stored.
    options.SidewaysRepeatDelay = 100;
    options.SidewaysRepeatRate = 20;
    const auto dialog = Open();
    EXPECT_EQ(dialog->SidewaysDelay->text(), u"System"_s);
    EXPECT_EQ(dialog->SidewaysRate->text(), u"System"_s);
    EXPECT_EQ(dialog->DownDelay->text(), u"200 ms"_s);
    EXPECT_EQ(dialog->DownRate->text(), u"40 per second"_s);

    dialog->SidewaysDelay->stepUp();
    // One step above "System" is 0 ms, a real delay. The stored 100 does not come back; only the
    // rate, which was not stepped, returns to its stored 20.
    EXPECT_EQ(dialog->SidewaysDelay->value(), 0);
    EXPECT_EQ(dialog->SidewaysRate->value(), 20) << "the stored rate comes back with the delay";
    // The pair is tied in the other direction too: putting the rate to its lowest value takes the
    // delay to "System" with it.
    dialog->DownRate->setValue(dialog->DownRate->minimum());
    EXPECT_EQ(dialog->DownDelay->text(), u"System"_s);
    Ok(*dialog);
    EXPECT_TRUE(options.SidewaysRepeat);
    EXPECT_EQ(options.SidewaysRepeatDelay, 0);
    EXPECT_EQ(options.SidewaysRepeatRate, 20);
    EXPECT_FALSE(options.DownRepeat);
    EXPECT_EQ(options.DownRepeatDelay, 200) << "System keeps the pace for a later return";
}

}  // namespace
}  // namespace brikkon
