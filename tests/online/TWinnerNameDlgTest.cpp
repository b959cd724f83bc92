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
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<TWinnerNameDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        QTimer::singleShot(3000, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(-1);
        });
        return TWinnerNameDlg::AskName(nullptr, Options, Messages, QStringLiteral("Ann"), 4000000000u,
                                       [this](TWinnerNameDlg& d) { Sent << d.LabeledEdit1->text(); });
    }

    TOptions Options;
    MessageTable Messages;
    QStringList Sent;
};

TEST_F(TWinnerNameDlgTest, StoredCountryHidesTheCountryPartAndMakesTheDialog73PixelsShorter)
{
    struct Case {
        const char* country;
        bool asked;
    };
    for (const Case c : {Case{"", true}, Case{"   ", true}, Case{" Austria ", false}}) {
        SCOPED_TRACE(c.country);
        Options.Country = QString::fromLatin1(c.country);
        TWinnerNameDlg dialog(nullptr, Options, Messages);
        dialog.show();
        const int shorter = c.asked ? 0 : 73;
        EXPECT_EQ(dialog.Panel2->isVisible(), c.asked);
        EXPECT_EQ(dialog.height(), 255 - shorter);
        EXPECT_EQ(dialog.width(), 337);
        EXPECT_EQ(dialog.Panel1->height(), 189 - shorter);
        EXPECT_EQ(dialog.Buttons->y(), 211 - shorter);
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
    for (MessageId id : {MessageId::EnterName, MessageId::YourCountry, MessageId::SendResult, MessageId::FillInCountry})
        EXPECT_TRUE(texts.contains(Messages[id])) << static_cast<int>(id);
    EXPECT_FALSE(dialog.Score->isVisibleTo(&dialog));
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
    EXPECT_TRUE(Sent.isEmpty()); // box cleared: nothing is sent
}

TEST_F(TWinnerNameDlgTest, OkWithTheBoxTickedSendsOnceBeforeClosing)
{
    Options.SendResults = true;
    const auto name = Ask([](TWinnerNameDlg& d) {
        EXPECT_TRUE(d.SendResultCB->isChecked());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
    });
    EXPECT_EQ(name, std::optional<QString>(QStringLiteral("Ann")));
    EXPECT_EQ(Sent, QStringList{"Ann"});
}

TEST_F(TWinnerNameDlgTest, EveryWayOfCancellingGivesNoNameAndSendsNothing)
{
    Options.SendResults = true;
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
    EXPECT_TRUE(Sent.isEmpty());
}

TEST_F(TWinnerNameDlgTest, ClickingTheSendCaptionTicksTheBox)
{
    TWinnerNameDlg dialog(nullptr, Options, Messages);
    dialog.show();
    QLabel* caption = nullptr;
    for (auto* label : dialog.findChildren<QLabel*>())
        if (label->text() == Messages[MessageId::SendResult])
            caption = label;
    ASSERT_NE(caption, nullptr);
    const bool before = dialog.SendResultCB->isChecked();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(caption, &release);
    EXPECT_NE(dialog.SendResultCB->isChecked(), before);
}

} // namespace
} // namespace brikkon
