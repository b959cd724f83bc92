/*
 * Checks that the Internet options dialog shows the settings, lays out its texts without cutting
 * them, and writes them back only on OK. The fixture holds the options the dialog reads and
 * changes. Tests of appearance build the dialog directly, while tests of OK and Cancel go through
 * Run, which shows it modally and lets a callback act as the user. The expected results are then
 * read from the options, not from the dialog.
 */
#include "online/TOptionsDlg.h"

#include "app/DialogButtonRow.h"
#include "app/TOptions.h"
#include "components/TBitBtnWithColor.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

class TOptionsDlgTest : public ::testing::Test {
protected:
    // The interval lies between its limits of 5 and 30, so a changed or clamped value shows. The
    // country has blanks around it to catch trimming.
    TOptionsDlgTest()
    {
        options.CheckNewVersion = false;
        options.CheckNewVersionInterval = 12;
        options.SendResults = false;
        options.SendAdditionalInfo = true;
        options.Country = QStringLiteral(" Peru ");
    }

    // Runs the dialog modally; `act` works on it once it is up.
    int Run(const std::function<void(TOptionsDlg&)>& act)
    {
        TOptionsDlg dialog(nullptr, options, messages);
        // A timer of 0 fires when exec runs its event loop, so the callback finds the dialog
        // already up. Capturing by reference is fine because exec returns before the locals of Run
        // go.
        QTimer::singleShot(0, &dialog, [&] { act(dialog); });
        // Ends a dialog that the callback failed to close, with -1 as its result, instead of
        // hanging the run. The dialog is the timer's context, so the timer dies with it and can't
        // hit the dialog of a later call.
        QTimer::singleShot(3000, &dialog, [&] { dialog.done(-1); });
        return dialog.exec();
    }

    TOptions options;
    MessageTable messages;
};

TEST_F(TOptionsDlgTest, ShowsTheSettingsWithTheTextsOfTheMessageTable)
{
    TOptionsDlg d(nullptr, options, messages);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Internet Options"));
    EXPECT_EQ(d.size(), QSize(306, 264));
    EXPECT_EQ(d.GroupBox1->title(), messages[MessageId::StartUp]);
    EXPECT_EQ(d.GroupBox2->title(), messages[MessageId::WorldHighscores]);
    EXPECT_EQ(d.CheckNewVersion->text(), messages[MessageId::CheckVersionEvery]);
    EXPECT_EQ(d.Label2->text(), messages[MessageId::Days]);
    EXPECT_EQ(d.SendAdditional->text(), messages[MessageId::SendAdditionalInfo]);
    EXPECT_EQ(d.Label1->text(), messages[MessageId::FillInCountry]);
    // These two labels are looked up by their text among all labels of the dialog.
    QStringList labels;
    for (const QLabel* label : d.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(messages[MessageId::SendBestResults]));
    EXPECT_TRUE(labels.contains(messages[MessageId::YourCountry]));

    EXPECT_FALSE(d.CheckNewVersion->isChecked());
    EXPECT_EQ(d.CheckInterval->value(), 12);
    EXPECT_EQ(d.CheckInterval->width(), 41);
    EXPECT_EQ(d.CheckInterval->minimum(), 5);
    EXPECT_EQ(d.CheckInterval->maximum(), 30);
    EXPECT_FALSE(d.SendResults->isChecked());
    EXPECT_TRUE(d.SendAdditional->isChecked());
    // The dialog isn't shown here, so isVisible would be false for any child. isVisibleTo tells
    // whether the box would show along with the dialog: it stays hidden while results aren't sent,
    // though it keeps its tick.
    EXPECT_FALSE(d.SendAdditional->isVisibleTo(&d));
    EXPECT_EQ(d.Country->text(), QStringLiteral(" Peru "));
}

TEST_F(TOptionsDlgTest, ButtonPairIsCentredBelowTheGroupsAndTextsFit)
{
    TOptionsDlg d(nullptr, options, messages);
    d.show();
    // A button's geometry is relative to the row that holds it, so it is moved by the row's
    // position to be compared with the dialog's own measures.
    const QRect ok = d.Buttons->First()->geometry().translated(d.Buttons->pos());
    const QRect cancel = d.Buttons->Second()->geometry().translated(d.Buttons->pos());
    EXPECT_EQ(ok.height(), 30);
    // QRect::right is the last pixel inside, hence the 1. With OK ending at 99 and Cancel starting
    // at 110, the gap is 110 - 99 - 1 = 10.
    EXPECT_EQ(cancel.left() - ok.right() - 1, 10);
    // The margins left and right may differ by one pixel, since an odd remainder can't be halved.
    EXPECT_LE(std::abs(ok.left() - (d.width() - cancel.right() - 1)), 1);
    EXPECT_GT(ok.top(), d.GroupBox2->geometry().bottom());
    EXPECT_LE(ok.bottom(), d.height() - 1);
    // No caption is cut: every one-line text fits its width, and the
    // wrapped ones fit their height.
    for (const QCheckBox* box : d.findChildren<QCheckBox*>()) {
        if (box->isVisibleTo(&d)) {
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        }
    }
    for (const QLabel* label : d.findChildren<QLabel*>()) {
        // A wrapped label is measured by the height it needs at its present width, a one-line
        // label by its width, and each is compared with the same side of the label.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().width();
        EXPECT_LE(needed, label->wordWrap() ? label->height() : label->width()) << label->text().toStdString();
    }
    for (QGroupBox* group : {d.GroupBox1, d.GroupBox2}) {
        // Only direct children have a geometry in the group's own coordinates; deeper ones would
        // be compared against the wrong origin.
        for (const QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(&d)) {
                EXPECT_TRUE(group->rect().contains(child->geometry())) << child->objectName().toStdString();
            }
        }
    }
}

TEST_F(TOptionsDlgTest, OkStoresEveryFieldAndTheCountryAsTyped)
{
    // Each value set here differs from the one the fixture starts with, so a field that OK forgot
    // to store would show.
    const int result = Run([](TOptionsDlg& d) {
        d.CheckNewVersion->setChecked(true);
        d.CheckInterval->setValue(27);
        d.SendResults->setChecked(true);
        d.SendAdditional->setChecked(false);
        d.Country->setText(QStringLiteral("  New Zealand "));
        // Enter goes to the dialog itself and has to work like a click on OK.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(options.CheckNewVersion);
    EXPECT_EQ(options.CheckNewVersionInterval, 27);
    EXPECT_TRUE(options.SendResults);
    EXPECT_FALSE(options.SendAdditionalInfo);
    EXPECT_EQ(options.Country, QStringLiteral("  New Zealand "));
}

TEST_F(TOptionsDlgTest, CancelAndTheCloseBoxChangeNothing)
{
    const std::function<void(TOptionsDlg&)> ways[] = {
        [](TOptionsDlg& d) { d.Buttons->Second()->click(); },
        [](TOptionsDlg& d) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &escape);
        },
        [](TOptionsDlg& d) { d.close(); },
    };
    for (const auto& way : ways) {
        // The fields are changed before leaving, so an edit that was stored too early would show
        // in the options.
        Run([&way](TOptionsDlg& d) {
            d.CheckNewVersion->setChecked(true);
            d.CheckInterval->setValue(29);
            d.Country->setText(QStringLiteral("Chile"));
            way(d);
        });
        EXPECT_FALSE(options.CheckNewVersion);
        EXPECT_EQ(options.CheckNewVersionInterval, 12);
        EXPECT_EQ(options.Country, QStringLiteral(" Peru "));
    }
}

TEST_F(TOptionsDlgTest, TypedIntervalIsBroughtIntoRangeAndNonNumbersReadAsFive)
{
    struct Case {
        const char* typed;
        int value;
    };
    // Numbers outside 5 to 30 move to the nearer limit: 3 gives 5 and 31 gives 30. 99999999999 is
    // too large for a 32-bit int and must still end at 30, not at 5. Text that is only partly a
    // number counts as none, so "1x" gives 5.
    for (const Case c : {Case{"12", 12}, Case{"5", 5}, Case{"30", 30}, Case{"3", 5}, Case{"0", 5}, Case{"-7", 5},
                         Case{"31", 30}, Case{"99999999999", 30}, Case{"", 5}, Case{"abc", 5}, Case{"1x", 5}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TOptionsDlg::IntervalFromText(QString::fromLatin1(c.typed)), c.value);
        // Typed into the field and confirmed with Enter.
        Run([&c](TOptionsDlg& d) {
            // The text is put straight into the spin box's inner line edit, so it arrives even
            // where typing it key by key would be refused.
            d.CheckInterval->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d.CheckInterval, &enter);
            // Enter may already have closed the dialog; OK is clicked only if it is still open.
            if (d.isVisible())
                d.Buttons->First()->click();
        });
        EXPECT_EQ(options.CheckNewVersionInterval, c.value);
    }
}

} // namespace
} // namespace brikkon
