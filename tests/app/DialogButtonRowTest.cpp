/*
 * Tests the button row by building it on a real 300 by 200 dialog and then reading back geometry,
 * captions and modal results. Handlers only count their calls, so a test can tell which button ran
 * and how often. Keys go to a line edit inside the dialog, the way a user would type them, while
 * layout checks share one helper that works out the expected positions for a given second width.
 * Tests that press keys or close the dialog show it first, because they judge the outcome by
 * whether it is still visible.
 */
#include "app/DialogButtonRow.h"

#include "lang/MessageTable.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

using Kind = TBitBtnWithColorKind;

class DialogButtonRowTest : public testing::Test {
protected:
    DialogButtonRowTest()
    {
        dialog.resize(300, 200);
        edit = new QLineEdit(&dialog);  // keys typed into a control reach the dialog only when it declines them
    }

    // sendEvent() delivers the key synchronously, so handlers have run and the dialog has closed,
    // or not, by the time this returns.
    void Press(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
    }

    // With two 75 pixel buttons the first starts at (300 - 75 - 75 - 10) / 2 = 70. QRect::right()
    // is left + width - 1, here 144, so the + 1 is needed to reach the second button's left edge
    // at 155.
    void ExpectCentredPair(const DialogButtonRow& row, int secondWidth) const
    {
        const QRect first = row.First()->geometry();
        const QRect second = row.Second()->geometry();
        EXPECT_EQ(first.size(), QSize(75, 30));
        EXPECT_EQ(second.size(), QSize(secondWidth, 30));
        EXPECT_EQ(first.left(), (300 - 75 - secondWidth - 10) / 2);
        EXPECT_EQ(second.left(), first.right() + 1 + 10);
    }

    MessageTable messages;
    QDialog dialog;
    QLineEdit* edit;
    int okClicks = 0;
    int cancelClicks = 0;
    DialogButtonRow::Handler onOk = [this] { ++okClicks; };
    DialogButtonRow::Handler onCancel = [this] { ++cancelClicks; };
};

TEST_F(DialogButtonRowTest, OkAndCancelAreWhiteKindedButtonsCentredTenPixelsApart)
{
    auto* row = DialogButtonRow::OkCancel(&dialog, messages, onOk, onCancel);
    row->PlaceAt(150);
    EXPECT_EQ(row->geometry(), QRect(0, 150, 300, 30));

    for (TBitBtnWithColor* button : {row->First(), row->Second()})
        EXPECT_EQ(button->Color(), QColor(Qt::white));
    EXPECT_EQ(row->First()->Kind(), Kind::bkOK);
    EXPECT_EQ(row->First()->text(), "OK");
    EXPECT_EQ(row->Second()->Kind(), Kind::bkCancel);
    EXPECT_EQ(row->Second()->text(), "Cancel");
    // "Cancel" + 40 is narrower than OK, so it takes OK's width.
    ExpectCentredPair(*row, std::max(75, row->Second()->fontMetrics().horizontalAdvance("Cancel") + 40));
}

TEST_F(DialogButtonRowTest, LongCancelCaptionWidensTheButtonByFortyPixels)
{
    messages.set(MessageId::Cancel, "Abbrechen und verwerfen");
    auto* row = DialogButtonRow::OkCancel(&dialog, messages);
    row->PlaceAt(150);
    const int textWidth = row->Second()->fontMetrics().horizontalAdvance("Abbrechen und verwerfen");
    // Without this guard a narrow font could bring the caption under the 75 pixel minimum, and the
    // widening would go untested.
    ASSERT_GT(textWidth + 40, 75);
    ExpectCentredPair(*row, textWidth + 40);
}

TEST_F(DialogButtonRowTest, RowPlacedByHandFollowsTheDialogsWidth)
{
    auto* row = DialogButtonRow::OkOnly(&dialog);
    row->PlaceAt(150);
    EXPECT_EQ(row->First()->geometry(), QRect((300 - 75) / 2, 0, 75, 30));
    // Qt holds back the resize event of a hidden widget until it is shown, so the dialog must be
    // visible before its width changes.
    dialog.show();
    dialog.resize(401, 200);
    EXPECT_EQ(row->geometry(), QRect(0, 150, 401, 30));
    // The odd width pins down the rounding: (401 - 75) / 2 is 163.
    EXPECT_EQ(row->First()->geometry(), QRect((401 - 75) / 2, 0, 75, 30));
    EXPECT_EQ(row->Second(), nullptr);
}

TEST_F(DialogButtonRowTest, EnterRunsOkAndEndsTheDialogWithOk)
{
    DialogButtonRow::OkCancel(&dialog, messages, onOk, onCancel)->PlaceAt(150);
    dialog.show();
    Press(Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST_F(DialogButtonRowTest, EscapeRunsCancelAndEndsTheDialogWithCancel)
{
    DialogButtonRow::OkCancel(&dialog, messages, onOk, onCancel)->PlaceAt(150);
    dialog.show();
    Press(Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(okClicks, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(DialogButtonRowTest, TitleBarCloseBoxRunsNeitherHandler)
{
    DialogButtonRow::OkCancel(&dialog, messages, onOk, onCancel)->PlaceAt(150);
    dialog.show();
    // Closing the window clicks no button, so both counters must stay at zero. They only ever
    // grow, which is why checking their sum is enough.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(okClicks + cancelClicks, 0);
}

TEST_F(DialogButtonRowTest, YesKindFirstButtonIsCaptionedOkAndAnswersYes)
{
    auto* row = DialogButtonRow::YesCancel(&dialog, messages, onOk, onCancel);
    row->PlaceAt(150);
    EXPECT_EQ(row->First()->Kind(), Kind::bkYes);
    EXPECT_EQ(row->First()->text(), "OK");
    dialog.show();
    // Key_Enter is the keypad's key, Key_Return the main one; both have to trigger the first
    // button.
    Press(Qt::Key_Enter);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(dialog.result(), mrYes);
}

TEST_F(DialogButtonRowTest, WithoutCancelButtonEscapeDoesNothing)
{
    DialogButtonRow::OkOnly(&dialog, onOk)->PlaceAt(150);
    dialog.show();
    // A plain QDialog rejects itself on Escape, so staying visible shows that the row suppresses
    // this default when it has no Cancel button.
    Press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(okClicks, 0);
}

TEST_F(DialogButtonRowTest, CustomSecondButtonRunsItsHandlerAndLeavesTheDialogOpen)
{
    auto* row = DialogButtonRow::OkAndCustom(&dialog, "&Reset Highscores", onOk, onCancel);
    row->PlaceAt(150);
    EXPECT_EQ(row->Second()->Kind(), Kind::bkCustom);
    EXPECT_EQ(row->Second()->ModalResult(), mrNone);
    // The ampersand in the caption only marks the shortcut letter and is not drawn, so the width
    // is measured without it.
    ExpectCentredPair(*row, row->Second()->fontMetrics().horizontalAdvance("Reset Highscores") + 40);

    dialog.show();
    // The custom button was given onCancel as its handler, so its clicks are counted in
    // cancelClicks.
    row->Second()->click();
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace brikkon
