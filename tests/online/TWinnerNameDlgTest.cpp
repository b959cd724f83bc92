/*
 * Checks the prompt for the name of a best score: what it shows, how much of a name its field
 * takes, and the order of entering, sending and closing. Most tests go through Ask, which runs the
 * modal AskName and acts on the prompt from a timer. AskName reports through two callbacks, one
 * for the entered name and one for sending, and the fixture notes both in lists. Those lists,
 * together with the returned name, tell what happened and are read after the prompt has closed.
 */
#include "online/TWinnerNameDlg.h"

#include "app/DialogButtonRow.h"
#include "app/TOptions.h"
#include "components/TBitBtnWithColor.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

class TWinnerNameDlgTest : public testing::Test {
protected:
    // Runs `act` on the modal prompt once it is up.
    std::optional<QString> Ask(std::function<void(TWinnerNameDlg&)> act)
    {
        // AskName builds its dialog itself, so the dialog can only be reached while it is up, as
        // the active modal widget. The ASSERT leaves just this lambda; the timer below then ends
        // the wait.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<TWinnerNameDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        // Keeps a prompt that nobody closed from hanging the run. It belongs to no dialog and may
        // fire when none is up any more, hence the check for null.
        QTimer::singleShot(3000, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(-1);
        });
        // The score 4000000000 is above 2147483647, the largest signed 32-bit number, so it would
        // show as something else if it passed through an int.
        return TWinnerNameDlg::AskName(
            nullptr, Options, Messages, LastName, 4000000000u, [this](const QString& name) { Entered << name; },
            [this](TWinnerNameDlg& d) {
                // Called while the prompt is still open, so WhileSending can look at it and press
                // its buttons in the middle of sending.
                Sent << d.LabeledEdit1->text();
                if (WhileSending)
                    WhileSending(d);
            });
    }

    TOptions Options;
    MessageTable Messages;
    QString LastName = QStringLiteral("Ann");
    QStringList Entered;
    QStringList Sent;
    std::function<void(TWinnerNameDlg&)> WhileSending;
};

// Types `text` into the focused field, one key a character.
void Type(QWidget& field, const QString& text)
{
    // The key code is 0 and only the text is given, which is enough for a line edit to insert it.
    // Sending the characters singly lets the field accept or refuse each of them, unlike setText.
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&field, &key);
    }
}

TEST_F(TWinnerNameDlgTest, StoredCountryHidesTheCountryPartAndMakesTheDialog73PixelsShorter)
{
    struct Case {
        const char* country;
        bool asked;
    };
    // A country of blanks counts as none, so it is still asked for. With a stored country the
    // heights become 279 - 73 = 206 for the dialog and 213 - 73 = 140 for the panel, and the
    // buttons move up to 235 - 73 = 162.
    for (const Case c : {Case{"", true}, Case{"   ", true}, Case{" Austria ", false}}) {
        SCOPED_TRACE(c.country);
        Options.Country = QString::fromLatin1(c.country);
        TWinnerNameDlg dialog(nullptr, Options, Messages);
        dialog.show();
        const int shorter = c.asked ? 0 : 73;
        EXPECT_EQ(dialog.Panel2->isVisible(), c.asked);
        EXPECT_EQ(dialog.height(), 279 - shorter);
        EXPECT_EQ(dialog.width(), 337);
        EXPECT_EQ(dialog.Panel1->height(), 213 - shorter);
        EXPECT_EQ(dialog.Buttons->y(), 235 - shorter);
        // The buttons stay below the panel and inside the dialog.
        EXPECT_GT(dialog.Buttons->y(), dialog.Panel1->geometry().bottom());
        EXPECT_LE(dialog.Buttons->geometry().bottom(), dialog.height() - 1);
    }
}

TEST_F(TWinnerNameDlgTest, TextsComeFromTheMessageTable)
{
    TWinnerNameDlg dialog(nullptr, Options, Messages);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Highscores"));
    QStringList texts;
    for (auto* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    // The label for sending is built with the dialog, so its text is found here although nothing
    // is being sent.
    for (MessageId id : {MessageId::EnterName, MessageId::Score, MessageId::YourCountry, MessageId::SendResult,
                         MessageId::FillInCountry, MessageId::SendingResult})
        EXPECT_TRUE(texts.contains(Messages[id])) << static_cast<int>(id);
}

TEST_F(TWinnerNameDlgTest, PromptIsPresetAndOkGivesTheTypedName)
{
    Options.SendResults = false;
    const auto name = Ask([](TWinnerNameDlg& d) {
        EXPECT_EQ(d.LabeledEdit1->text(), QStringLiteral("Ann"));
        EXPECT_EQ(d.Score->text(), QStringLiteral("4000000000"));
        EXPECT_FALSE(d.SendResultCB->isChecked());
        d.LabeledEdit1->setText(QStringLiteral("Bea"));
        d.Buttons->First()->click();
    });
    EXPECT_EQ(name, std::optional<QString>(QStringLiteral("Bea")));
    // The callback must have got the same name as the caller, and just once.
    EXPECT_EQ(Entered, QStringList{"Bea"});
    EXPECT_TRUE(Sent.isEmpty()); // box cleared: nothing is sent
}

// The player names the score they see.
TEST_F(TWinnerNameDlgTest, TheScoreBeingNamedIsOnShow)
{
    Ask([](TWinnerNameDlg& d) {
        EXPECT_TRUE(d.Score->isVisible());
        EXPECT_EQ(d.Score->text(), QStringLiteral("4000000000"));
        d.Buttons->Second()->click();
    });
}

// The field holds the name as the best scores will keep it: a key past
// that is refused, a paste keeps what fits, and a longer last name comes
// cut.
TEST_F(TWinnerNameDlgTest, TheFieldTakesOnlyWhatTheBestScoresKeep)
{
    // The last name has 22 characters; the prompt opens with the first 20.
    LastName = QStringLiteral("Maximilian Alexander Z");
    const auto name = Ask([](TWinnerNameDlg& d) {
        QLineEdit& field = *d.LabeledEdit1;
        EXPECT_EQ(field.text(), QStringLiteral("Maximilian Alexander"));
        field.clear();
        // Cyrillic letters take two bytes each in UTF-8. "Юлия Петро" has nine of them and a
        // space, 19 bytes; the next letter would make 21, over the limit of 20, and is refused.
        Type(field, QStringLiteral(u"Юлия Петрова"));
        EXPECT_EQ(field.text(), QStringLiteral(u"Юлия Петро"));
        // Twenty characters of the code page, whose bytes happen to be UTF-8.
        field.clear();
        // The letters a to s and the two characters before them make 21, so the s is refused. The
        // first two are the bytes C3 A9, which in UTF-8 would read as é; the count must not be
        // misled by that.
        Type(field, QStringLiteral(u"Ã©abcdefghijklmnopqrs"));
        EXPECT_EQ(field.text(), QStringLiteral(u"Ã©abcdefghijklmnopqr"));
        field.setCursorPosition(2);
        // The field is full, so nothing of the paste fits, and the letters behind the cursor must
        // not be pushed out to make room.
        field.insert(QStringLiteral("XYZ"));
        EXPECT_EQ(field.text(), QStringLiteral(u"Ã©abcdefghijklmnopqr"));
        field.clear();
        field.insert(QStringLiteral(u"Юлия Петрова-Водкина"));
        EXPECT_EQ(field.text(), QStringLiteral(u"Юлия Петро"));
        field.setCursorPosition(0);
        // The text holds 19 bytes, so one plain letter still fits and makes 20, even at the front.
        field.insert(QStringLiteral("A"));
        EXPECT_EQ(field.text(), QStringLiteral(u"AЮлия Петро"));
        d.Buttons->First()->click();
    });
    EXPECT_EQ(name, std::optional<QString>(QStringLiteral(u"AЮлия Петро")));
}

// The name is in before anything is sent; while it is sent the dialog says
// so, and Cancel ends it with the name kept and nothing more sent.
TEST_F(TWinnerNameDlgTest, WhileSendingOnlyCancelIsUsableAndTheNameIsAlreadyIn)
{
    Options.SendResults = true;
    QStringList seen;
    // Notes the state in the middle of sending as a row of texts, so that one comparison covers
    // it: one name entered, the sending label shown, the tick box hidden, the name field and OK
    // disabled, Cancel enabled.
    WhileSending = [&](TWinnerNameDlg& d) {
        seen << QString::number(Entered.size()) << QString::number(d.SendingLbl->isVisible())
             << QString::number(d.SendResultCB->isVisible()) << QString::number(d.LabeledEdit1->isEnabled())
             << QString::number(d.Buttons->First()->isEnabled()) << QString::number(d.Buttons->Second()->isEnabled());
        EXPECT_FALSE(d.Closed());
        // Cancel during sending must make Closed true at once, since the sender has to learn of it
        // while it is still running.
        d.Buttons->Second()->click();
        EXPECT_TRUE(d.Closed());
    };
    const auto name = Ask([](TWinnerNameDlg& d) {
        d.LabeledEdit1->setText(QStringLiteral("Cy"));
        d.Buttons->First()->click();
    });
    EXPECT_EQ(seen, (QStringList{"1", "1", "0", "0", "0", "1"}));
    // The same button that gives no name before OK leaves the name valid here, because it was
    // entered before sending began.
    EXPECT_EQ(name, std::optional<QString>(QStringLiteral("Cy")));
    EXPECT_EQ(Entered, QStringList{"Cy"});
}

TEST_F(TWinnerNameDlgTest, OkWithTheBoxTickedSendsOnceBeforeClosing)
{
    Options.SendResults = true;
    const auto name = Ask([](TWinnerNameDlg& d) {
        EXPECT_TRUE(d.SendResultCB->isChecked());
        // Enter instead of a click on OK, with the preset name left as it is.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
    });
    EXPECT_EQ(name, std::optional<QString>(QStringLiteral("Ann")));
    EXPECT_EQ(Sent, QStringList{"Ann"});
}

TEST_F(TWinnerNameDlgTest, EveryWayOfCancellingGivesNoNameAndSendsNothing)
{
    Options.SendResults = true;
    // The button, the Escape key and closing the window, each tried on a prompt of its own.
    const std::function<void(TWinnerNameDlg&)> cancels[] = {
        [](TWinnerNameDlg& d) { d.Buttons->Second()->click(); },
        [](TWinnerNameDlg& d) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &escape);
        },
        [](TWinnerNameDlg& d) { d.close(); },
    };
    for (const auto& cancel : cancels)
        EXPECT_EQ(Ask(cancel), std::nullopt);
    // Looked at after the loop, so one entry from any of the three ways would fail.
    EXPECT_TRUE(Entered.isEmpty());
    EXPECT_TRUE(Sent.isEmpty());
}

TEST_F(TWinnerNameDlgTest, ClickingTheSendCaptionTicksTheBox)
{
    TWinnerNameDlg dialog(nullptr, Options, Messages);
    dialog.show();
    // The caption is a label apart from the box, so it is found by its text and has to pass the
    // click on itself.
    QLabel* caption = nullptr;
    for (auto* label : dialog.findChildren<QLabel*>())
        if (label->text() == Messages[MessageId::SendResult])
            caption = label;
    ASSERT_NE(caption, nullptr);
    // The box is compared with its state before the click, as this test doesn't set whether it
    // starts ticked.
    const bool before = dialog.SendResultCB->isChecked();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(caption, &release);
    EXPECT_NE(dialog.SendResultCB->isChecked(), before);
}

} // namespace
} // namespace brikkon
