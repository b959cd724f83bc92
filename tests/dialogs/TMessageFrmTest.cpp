/*
 * These tests build a message box in its different modes and check its question, its buttons and
 * the result that each way of closing it gives. The three question modes share one parameterized
 * suite, while game over, translation and placement over an owner have tests of their own. Where
 * the box runs modally, the call blocks, so the action that closes it is queued on a timer
 * beforehand and runs inside the box's own event loop.
 */
#include "dialogs/TMessageFrm.h"

#include "components/TBitBtnWithColor.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

void Press(QWidget& box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

QString Question(const TMessageFrm& box) { return box.findChild<QLabel*>("RxLabel1")->text(); }

QList<TBitBtnWithColor*> Buttons(const TMessageFrm& box) { return box.findChildren<TBitBtnWithColor*>(); }

// One question mode with the untranslated text it must show; the suite runs once per entry.
struct QuestionCase {
    MessageBoxMode mode;
    const char* question;
};

class TMessageFrmQuestionTest : public testing::TestWithParam<QuestionCase> {
protected:
    MessageTable messages;
};

TEST_P(TMessageFrmQuestionTest, ShowsItsQuestionWithOkAndCancel)
{
    TMessageFrm box(nullptr, GetParam().mode, messages);
    EXPECT_EQ(box.windowTitle(), "Brikkon");
    EXPECT_EQ(Question(box), GetParam().question);
    const auto buttons = Buttons(box);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "OK");
    // OK carries mrYes in the question modes, whereas the single OK of the game over box ends with
    // mrOk. Callers have to compare with the value that fits the mode.
    EXPECT_EQ(buttons[0]->ModalResult(), mrYes);
    EXPECT_EQ(buttons[1]->text(), "Cancel");
}

TEST_P(TMessageFrmQuestionTest, EnterAnswersYesEscapeAndCloseBoxAnswerCancel)
{
    // The close box counts as a refusal, the same as Escape, so a question cannot be answered with
    // yes by dismissing it.
    const struct {
        std::function<void(TMessageFrm&)> answer;
        int result;
    } answers[] = {
        {[](TMessageFrm& box) { Press(box, Qt::Key_Return); }, mrYes},
        {[](TMessageFrm& box) { Press(box, Qt::Key_Escape); }, mrCancel},
        {[](TMessageFrm& box) { box.close(); }, mrCancel},
    };
    for (const auto& a : answers) {
        // A new box for each answer keeps the result of one run from leaking into the next.
        TMessageFrm box(nullptr, GetParam().mode, messages);
        // A zero timer fires once exec has started its event loop; sending the answer before exec
        // would act on a box that is not running yet.
        QTimer::singleShot(0, &box, [&] { a.answer(box); });
        // Ends a box that the answer failed to close, so the test fails instead of hanging. The -1
        // matches neither expected result. With the box as context object, the timer is dropped
        // when the box is destroyed first.
        QTimer::singleShot(2000, &box, [&] { box.done(-1); });
        EXPECT_EQ(box.exec(), a.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TMessageFrmQuestionTest,
                         testing::Values(QuestionCase{MessageBoxMode::StopPlaying, "Stop playing?"},
                                         QuestionCase{MessageBoxMode::ExitGame, "Exit game?"},
                                         QuestionCase{MessageBoxMode::AreYouSure, "Are you sure?"}),
                         [](const testing::TestParamInfo<QuestionCase>& info) {
                             // Builds the instance name from the number of the mode, because a
                             // test name may hold letters and digits but not the spaces and
                             // question marks of the question.
                             return "Mode" + std::to_string(static_cast<int>(info.param.mode));
                         });

TEST(TMessageFrmTest, GameOverShowsASingleCentredOkThatOnlyEnterCloses)
{
    MessageTable messages;
    TMessageFrm box(nullptr, MessageBoxMode::GameOver, messages);
    box.show();
    EXPECT_EQ(Question(box), "Game over!");
    const auto buttons = Buttons(box);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "OK");
    // The button position is mapped to the box because the button may sit inside another widget.
    // QRect::right() is left plus width minus 1, hence the extra 1 in the right gap. A 75 wide
    // button in a 200 wide box starts at 62 and ends at 136, leaving 62 and 63, so a difference of
    // 1 is allowed.
    const QRect ok(buttons[0]->mapTo(&box, QPoint(0, 0)), buttons[0]->size());
    EXPECT_LE(std::abs(ok.left() - (box.width() - ok.right() - 1)), 1);

    // There is nothing to refuse here, so Escape must leave the box open.
    Press(box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    Press(box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), mrOk);
}

TEST(TMessageFrmTest, TranslatedBoxKeepsOkButTranslatesQuestionAndCancel)
{
    MessageTable messages;
    // Just these two texts are replaced. OK stays as it is in the translated box, so its check
    // guards against it being looked up with the others.
    messages.set(MessageId::StopQuestion, "Spiel beenden?");
    messages.set(MessageId::Cancel, "Abbrechen");
    TMessageFrm box(nullptr, MessageBoxMode::StopPlaying, messages);
    EXPECT_EQ(Question(box), "Spiel beenden?");
    const auto buttons = Buttons(box);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "OK");
    EXPECT_EQ(buttons[1]->text(), "Abbrechen");
}

TEST(TMessageFrmTest, AskCentresTheBoxOverItsOwner)
{
    MessageTable messages;
    QWidget owner;
    owner.setGeometry(100, 60, 640, 480);
    owner.show();
    QPoint at;
    QSize size;
    // Must be queued before Ask, which does not return until the box is closed. The position is
    // read while the box is on screen, then reject lets Ask return mrCancel.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TMessageFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        at = box->frameGeometry().topLeft();
        size = box->frameGeometry().size();
        box->reject();
    });
    EXPECT_EQ(TMessageFrm::Ask(&owner, MessageBoxMode::ExitGame, messages), mrCancel);
    // Both sides use frame geometry, so window borders and title bars count alike. The halves use
    // the same integer division as the expected position needs for odd differences.
    const QRect outer = owner.frameGeometry();
    EXPECT_EQ(at, QPoint(outer.left() + (outer.width() - size.width()) / 2,
                         outer.top() + (outer.height() - size.height()) / 2));
}

}  // namespace
}  // namespace brikkon
