/*
 * Checks that the statistics dialog shows the figures of one variant at a time and clears them
 * only with the player's consent. The fixture records two Pentix games and one Tetris game, and
 * the tests read the dialog's child widgets by object name. Dialog and keeper work on the same
 * figures, so a reset is checked in both.
 */
#include "dialogs/TStatisticsDlg.h"

#include "app/StatisticsKeeper.h"
#include "dialogs/ScoreChart.h"
#include "lang/MessageTable.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

class TStatisticsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removed rows name no variant. These two are expected under Pentix, the game that ends
        // next, so they must be reported before it.
        statistics.RowsRemoved(1);
        statistics.RowsRemoved(4);
        // The last argument acts as a running clock, not as a game's length: Pentix gets 3,725,000
        // + 1,999 = 3,726,999 ms, shown as 1:02:06, and Tetris the 1 ms after that, shown as
        // 0:00:00.
        statistics.GameEnded(Variant::Pentix, 300, 4, 3'725'000);
        statistics.GameEnded(Variant::Pentix, 101, 2, 3'726'999);
        statistics.GameEnded(Variant::Tetris, 50, 1, 3'727'000);
    }
    QString Text(const TStatisticsDlg& dialog, const QString& name) const
    {
        return dialog.findChild<QLabel*>(name)->text();
    }
    QRadioButton* Item(const TStatisticsDlg& dialog, int variant) const
    {
        // Picks by child order, which must match the variant numbers.
        return dialog.findChild<QGroupBox*>(u"TetrisTypeRG"_s)->findChildren<QRadioButton*>().at(variant);
    }

    MessageTable messages;
    StatisticsKeeper statistics;
};

TEST_F(TStatisticsDlgTest, ShowsTheChosenVariantsFiguresAndItsChart)
{
    TStatisticsDlg dialog(nullptr, statistics, VariantNumber(Variant::Pentix), messages);
    EXPECT_TRUE(Item(dialog, 2)->isChecked());
    EXPECT_EQ(dialog.findChild<QGroupBox*>(u"Figures"_s)->title(), u"Pentix"_s);
    EXPECT_EQ(Text(dialog, u"GamesPlayed"_s), u"2"_s);
    EXPECT_EQ(Text(dialog, u"TimePlayed"_s), u"1:02:06"_s);
    EXPECT_EQ(Text(dialog, u"BestScore"_s), u"300"_s);
    // (300 + 101) / 2 = 200.5; the fraction is dropped.
    EXPECT_EQ(Text(dialog, u"AverageScore"_s), u"200"_s);
    EXPECT_EQ(Text(dialog, u"HighestLevel"_s), u"4"_s);
    EXPECT_EQ(Text(dialog, u"RowsAtOnce1"_s), u"1"_s);
    EXPECT_EQ(Text(dialog, u"RowsAtOnce2"_s), u"0"_s);
    EXPECT_EQ(Text(dialog, u"RowsAtOnce4"_s), u"1"_s);
    EXPECT_EQ(dialog.findChild<ScoreChart*>()->Scores(), (std::vector<std::uint32_t>{300, 101}));

    Item(dialog, 0)->click();
    EXPECT_EQ(Text(dialog, u"GamesPlayed"_s), u"1"_s);
    EXPECT_EQ(Text(dialog, u"TimePlayed"_s), u"0:00:00"_s);
    EXPECT_EQ(dialog.findChild<ScoreChart*>()->Scores(), std::vector<std::uint32_t>{50});
}

TEST_F(TStatisticsDlgTest, ResetClearsTheVariantShownOnlyWhenThePlayerAgrees)
{
    TStatisticsDlg dialog(nullptr, statistics, VariantNumber(Variant::Pentix), messages);
    auto* reset = dialog.findChild<QWidget*>(u"Buttons"_s)->findChildren<QAbstractButton*>().at(1);
    int asked = 0;
    // Refusal goes first, while there are still two games to keep. The hook refers to the loop
    // variable, so it must not be called after the loop.
    for (bool agree : {false, true}) {
        dialog.ConfirmReset = [&] { ++asked; return agree; };
        reset->click();
        EXPECT_EQ(statistics.Statistics().Of(Variant::Pentix).GamesPlayed, agree ? 0u : 2u);
        EXPECT_EQ(Text(dialog, u"GamesPlayed"_s), agree ? u"0"_s : u"2"_s);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(statistics.Statistics().Of(Variant::Tetris).GamesPlayed, 1u);
}

TEST(PlayTimeText, CountsHoursBeyondADay)
{
    EXPECT_EQ(TStatisticsDlg::PlayTimeText(0), u"0:00:00"_s);
    EXPECT_EQ(TStatisticsDlg::PlayTimeText(59'999), u"0:00:59"_s);
    // 90,061 s is 25 h, 1 min and 1 s; hours do not wrap at 24.
    EXPECT_EQ(TStatisticsDlg::PlayTimeText(90'061'000), u"25:01:01"_s);
}

}  // namespace
}  // namespace brikkon
