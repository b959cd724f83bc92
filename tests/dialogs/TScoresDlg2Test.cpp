/*
 * These tests drive a highscore dialog over a score table filled with values that reveal which
 * variant and rank they came from. Helpers read the visible lines, heading and variant buttons
 * back by object name, so a test acts through clicks or keys and then compares what is shown with
 * the table. Resetting passes through the ConfirmReset hook, which tests either replace or let
 * open the real message box. A second fixture adds replay callbacks that translate a rank into its
 * entry, to check which lines can be watched and that the replay starts after the dialog has gone.
 */
#include "dialogs/TScoresDlg2.h"

#include "app/TScoresAll.h"
#include "components/TBitBtnWithColor.h"
#include "dialogs/TMessageFrm.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace brikkon {
namespace {

class TScoresDlg2Test : public testing::Test {
protected:
    // Scores fall with the rank and differ across the whole table: variant 2, rank 1 gets 1000 * 3
    // - 1 = 2999 and the name V2R1. A line taken from the wrong list or rank is therefore visible
    // in the text.
    void SetUp() override
    {
        for (int v = 0; v < 7; ++v) {
            for (int rank = 1; rank <= 5; ++rank) {
                Scores.SetName(VariantFromNumber(v), rank, QStringLiteral("V%1R%2").arg(v).arg(rank));
                Scores.SetScore(VariantFromNumber(v), rank, std::uint32_t(1000 * (v + 1) - rank));
            }
        }
    }

    // Joins name and score of each line as "name|score". Label numbers start at 0 while ranks
    // start at 1, so the first string belongs to rank 1.
    static QStringList Lines(const TScoresDlg2& dialog)
    {
        QStringList lines;
        for (int k = 0; k < 5; ++k)
            lines << dialog.findChild<QLabel*>(QStringLiteral("Name%1").arg(k))->text() + '|'
                    + dialog.findChild<QLabel*>(QStringLiteral("Score%1").arg(k))->text();
        return lines;
    }
    static QString Heading(const TScoresDlg2& dialog)
    {
        return dialog.findChild<QLabel*>(QStringLiteral("TetrisTypeLbl"))->text();
    }
    // The tests index this list by variant number, which depends on the buttons being created in
    // that order.
    static QList<QRadioButton*> Items(const TScoresDlg2& dialog)
    {
        return dialog.findChild<QGroupBox*>(QStringLiteral("TetrisTypeRG"))->findChildren<QRadioButton*>();
    }
    // Searches by caption, including the ampersand of the access key, and returns null when no
    // button has that text.
    static TBitBtnWithColor* ResetButton(const TScoresDlg2& dialog)
    {
        for (auto* b : dialog.findChildren<TBitBtnWithColor*>())
            if (b->text() == QStringLiteral("&Reset Highscores"))
                return b;
        return nullptr;
    }

    TScoresAll Scores;
    MessageTable Messages;
};

TEST_F(TScoresDlg2Test, OpensOnTheVariantChosenForPlayWithTheTextsOfTheTable)
{
    // The third argument is the number of the variant to open on; 2 is Pentix.
    TScoresDlg2 dialog(nullptr, Scores, 2, Messages);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Highscores"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("TetrisTypeRG"))->title(),
              Messages[MessageId::TetrisTypeMenu]);
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Score"));
    EXPECT_EQ(Heading(dialog), QStringLiteral("Pentix"));
    EXPECT_TRUE(Items(dialog)[2]->isChecked());
    EXPECT_EQ(Lines(dialog), (QStringList{"V2R1|2999", "V2R2|2998", "V2R3|2997", "V2R4|2996", "V2R5|2995"}));
    const QStringList expectedItems{"Tetris",       "Advanced Tetris", "Pentix",     "Advanced Pentix",
                                    "Color Tetris", "Kids Tetris",     "Kids Pentix"};
    QStringList items;
    for (auto* item : Items(dialog))
        items << item->text();
    EXPECT_EQ(items, expectedItems);
}

TEST_F(TScoresDlg2Test, EmptyTableShowsFiveUnnamedZerosAndLargeScoresShowUnsignedWithoutGrouping)
{
    TScoresAll empty;
    // The largest 32-bit unsigned value would appear as -1 if it went through a signed conversion.
    empty.SetScore(Variant::KidsPentix, 1, 4294967295u);
    empty.SetScore(Variant::KidsPentix, 2, 1234567);
    TScoresDlg2 dialog(nullptr, empty, 0, Messages);
    // The dialog opens on variant 0, which was left empty. The large scores belong to Kids Pentix
    // and must not show until that variant is selected.
    EXPECT_EQ(Lines(dialog), (QStringList{"|0", "|0", "|0", "|0", "|0"}));
    dialog.ShowVariant(Variant::KidsPentix);
    EXPECT_EQ(Lines(dialog).mid(0, 3), (QStringList{"|4294967295", "|1234567", "|0"}));
    EXPECT_EQ(Heading(dialog), QStringLiteral("Kids Pentix"));
}

TEST_F(TScoresDlg2Test, ChoosingAVariantShowsItsList)
{
    TScoresDlg2 dialog(nullptr, Scores, 0, Messages);
    // Index 4 is Color Tetris, so its best line is 1000 * 5 - 1 = 4999.
    Items(dialog)[4]->click();
    EXPECT_EQ(Heading(dialog), QStringLiteral("Color Tetris"));
    EXPECT_EQ(Lines(dialog)[0], QStringLiteral("V4R1|4999"));
}

TEST_F(TScoresDlg2Test, ResetChangesOnlyTheVariantShownAndOnlyWhenConfirmed)
{
    TScoresDlg2 dialog(nullptr, Scores, 4, Messages);
    dialog.show();
    bool answer = false;
    int asked = 0;
    // Replaces the question box, so the click returns at once. Both variables are captured by
    // reference, which lets the test change the answer between clicks.
    dialog.ConfirmReset = [&] { ++asked; return answer; };
    // The serialized table covers all variants, so comparing it after a refusal shows that nothing
    // at all was changed.
    const auto before = Scores.ToBytes();

    ASSERT_NE(ResetButton(dialog), nullptr);
    ResetButton(dialog)->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Scores.ToBytes(), before);

    answer = true;
    ResetButton(dialog)->click();
    // After a reset the lines read "Anonymous" with 0, unlike a table that was never filled, whose
    // names are empty.
    EXPECT_EQ(Lines(dialog), QStringList(5, QStringLiteral("Anonymous|0")));
    EXPECT_TRUE(dialog.isVisible()); // the dialog stays open
    // Another variant still has its own scores, so the reset stayed within Color Tetris.
    Items(dialog)[0]->click();
    EXPECT_EQ(Lines(dialog)[0], QStringLiteral("V0R1|999"));
}

TEST_F(TScoresDlg2Test, ResetAsksAreYouSureInTheMessageBox)
{
    TScoresDlg2 dialog(nullptr, Scores, 1, Messages);
    dialog.show();
    QString question;
    // ConfirmReset is left alone here, so the click below opens the real modal box and blocks. The
    // timer has to be queued first; it reads the question and answers yes from inside the box's
    // event loop.
    QTimer::singleShot(0, &dialog, [&] {
        auto* box = qobject_cast<TMessageFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->findChild<QLabel*>(QStringLiteral("RxLabel1"))->text();
        box->done(mrYes);
    });
    ResetButton(dialog)->click();
    EXPECT_EQ(question, QStringLiteral("Are you sure?"));
    EXPECT_EQ(Scores.Score(Variant::AdvancedTetris, 1), 0u);
}

// Nothing in the dialog waits to be confirmed, so Escape closes it as Enter
// does, from wherever the focus is.
TEST_F(TScoresDlg2Test, EnterAndEscapeCloseTheDialog)
{
    struct Case {
        int key;
        int result;
    };
    for (const Case c : {Case{Qt::Key_Escape, QDialog::Rejected}, Case{Qt::Key_Return, mrOk}}) {
        SCOPED_TRACE(c.key);
        TScoresDlg2 dialog(nullptr, Scores, 0, Messages);
        // The key goes to whichever widget has the focus once exec is running, so it has to find
        // its way up to the dialog as a real key press would.
        QTimer::singleShot(0, &dialog, [&] {
            QWidget* focus = dialog.focusWidget();
            ASSERT_NE(focus, nullptr);
            QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(focus, &key);
        });
        // Keeps a key that closes nothing from hanging the test: after three seconds exec returns
        // -1, which matches neither case.
        QTimer::singleShot(3000, &dialog, [&] { dialog.done(-1); });
        EXPECT_EQ(dialog.exec(), c.result);
    }
}

// Adds replays to the score fixture. The callbacks are told a variant and a rank, and the fixture
// looks up what stands there at that moment, so availability follows the entry and not the line
// number.
class TScoresDlg2WatchTest : public TScoresDlg2Test {
protected:
    // Variant, score and name together identify an entry; all three must agree for a replay to
    // count as belonging to it.
    struct Entry {
        Variant variant;
        std::uint32_t score;
        QString name;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Lines are asked for by rank; the replays here belong to entries.
    BestScoreReplays Replays()
    {
        // The first callback says whether a line has a replay, the second starts it. Here starting
        // means recording the entry and whether the dialog was still visible.
        return {[this](Variant v, int rank) {
                    return std::find(WithReplay.begin(), WithReplay.end(), EntryAt(v, rank)) != WithReplay.end();
                },
                [this](Variant v, int rank) {
                    Watched.push_back(EntryAt(v, rank));
                    DialogVisibleWhenWatched = Open && Open->isVisible();
                }};
    }
    Entry EntryAt(Variant v, int rank) const { return {v, Scores.Score(v, rank), Scores.Name(v, rank)}; }
    static QList<bool> Enabled(const TScoresDlg2& dialog)
    {
        QList<bool> enabled;
        for (int k = 0; k < 5; ++k)
            enabled << dialog.findChild<TBitBtnWithColor*>(QStringLiteral("Watch%1").arg(k))->isEnabled();
        return enabled;
    }
    static TBitBtnWithColor* WatchButton(const TScoresDlg2& dialog, int line)
    {
        return dialog.findChild<TBitBtnWithColor*>(QStringLiteral("Watch%1").arg(line));
    }

    // The last entry has the name of Pentix rank 4 but a score of 1 instead of 2996, so it must
    // not enable that line.
    std::vector<Entry> WithReplay{{Variant::Pentix, 2998, QStringLiteral("V2R2")},
                                  {Variant::ColorTetris, 4999, QStringLiteral("V4R1")},
                                  {Variant::Pentix, 1, QStringLiteral("V2R4")}}; // a replay of another score
    std::vector<Entry> Watched;
    // A test sets this to its dialog before running it. While it is null, the visibility is
    // recorded as false.
    QPointer<TScoresDlg2> Open;
    // Starts as true so that the check for false fails if the replay callback never runs.
    bool DialogVisibleWhenWatched = true;
};

TEST_F(TScoresDlg2WatchTest, OnlyTheLinesOfEntriesWithAReplayCanBeWatched)
{
    // Without replay callbacks the dialog has no watch buttons at all, rather than disabled ones.
    TScoresDlg2 plain(nullptr, Scores, 2, Messages);
    EXPECT_EQ(WatchButton(plain, 0), nullptr);

    TScoresDlg2 dialog(nullptr, Scores, 2, Messages, Replays());
    dialog.ConfirmReset = [] { return true; };
    ASSERT_NE(WatchButton(dialog, 0), nullptr);
    EXPECT_EQ(WatchButton(dialog, 0)->text(), QStringLiteral("Watch"));
    EXPECT_EQ(Enabled(dialog), (QList<bool>{false, true, false, false, false}));
    Items(dialog)[4]->click();
    EXPECT_EQ(Enabled(dialog), (QList<bool>{true, false, false, false, false}));
    // The reset replaces the entry that had the replay, so the buttons must be worked out again at
    // once and not just when another variant is chosen.
    ResetButton(dialog)->click();
    EXPECT_EQ(Enabled(dialog), QList<bool>(5, false));
    Items(dialog)[0]->click();
    EXPECT_EQ(Enabled(dialog), QList<bool>(5, false));
}

TEST_F(TScoresDlg2WatchTest, WatchClosesTheDialogAndThenStartsTheReplayOfThatLine)
{
    TScoresDlg2 dialog(nullptr, Scores, 2, Messages, Replays());
    Open = &dialog;
    // Clicks the second line, rank 2, once exec is running.
    QTimer::singleShot(0, &dialog, [&] { WatchButton(dialog, 1)->click(); });
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(-1); });
    EXPECT_EQ(dialog.exec(), mrOk);
    EXPECT_EQ(Watched, (std::vector<Entry>{{Variant::Pentix, 2998, QStringLiteral("V2R2")}}));
    // The callback saw a hidden dialog, so closing comes before the replay and the two do not
    // overlap.
    EXPECT_FALSE(DialogVisibleWhenWatched);
}

TEST_F(TScoresDlg2Test, TheAccessKeyFocusesTheChosenVariantAndArrowKeysChooseAnother)
{
    TScoresDlg2 dialog(nullptr, Scores, 2, Messages);
    dialog.show();
    dialog.activateWindow();
    // The window system activates a window asynchronously, and without an active window there is
    // no focus widget for the keys. The loop gives it up to 100 rounds, and the assertion below
    // stops the test if that was not enough.
    for (int i = 0; i < 100 && !dialog.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(dialog.isActiveWindow());
    // Looks up the focus widget anew for every key, since the previous key may have moved the
    // focus. With Alt held, the event also carries the text "t", which goes with the access key.
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent event(QEvent::KeyPress, key, modifiers, modifiers & Qt::AltModifier ? QStringLiteral("t") : QString());
        QApplication::sendEvent(target, &event);
    };

    press(Qt::Key_T, Qt::AltModifier);  // "&Tetris Type"
    // The access key leads to the checked item, not to the first one in the group.
    EXPECT_EQ(QApplication::focusWidget(), Items(dialog)[2]);
    press(Qt::Key_Down);
    EXPECT_TRUE(Items(dialog)[3]->isChecked());
    EXPECT_EQ(Heading(dialog), QStringLiteral("Advanced Pentix"));
    // From item 3, two steps up pass item 2 and end at item 1, whose best score is 1000 * 2 - 1 =
    // 1999.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_TRUE(Items(dialog)[1]->isChecked());
    EXPECT_EQ(Lines(dialog)[0], QStringLiteral("V1R1|1999"));
}

} // namespace
} // namespace brikkon
