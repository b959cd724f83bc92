/*
 * Exercises the counting of games per variant and the file it is kept in. RowsRemoved gathers rows
 * for the game in progress, and GameEnded books them, with score, level and time, to the variant
 * it names. A keeper made without a path serves the tests of the arithmetic alone; one made with a
 * path reads its file at the start, and a second keeper on the same path shows what reached the
 * disk. A file that does not hold together is moved aside and reported once.
 */
#include "app/StatisticsKeeper.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

class StatisticsKeeperTest : public ::testing::Test {
protected:
    QString Path() const { return dir.path() + u"/brikkon/statistics"_s; }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return; it ends this
    // helper, not the calling test.
    void Write(const QByteArray& bytes) const
    {
        QDir().mkpath(dir.path() + u"/brikkon"_s);
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
};

TEST(PlayerStatistics, AGameAddsItsRowsTimeAndScoreToItsVariantAlone)
{
    StatisticsKeeper keeper;
    for (int rows : {1, 4, 4, 2, 5, 7, 0})
        keeper.RowsRemoved(rows);
    keeper.GameEnded(Variant::Pentix, 700, 3, 90'000);
    keeper.RowsRemoved(1);
    // 90,000 for the first game and 150,000 - 90,000 = 60,000 for this one add up to the 150,000
    // below; the lower score leaves the best at 700 while the level rises to 5.
    keeper.GameEnded(Variant::Pentix, 100, 5, 150'000);

    const VariantStatistics& pentix = keeper.Statistics().Of(Variant::Pentix);
    EXPECT_EQ(pentix.GamesPlayed, 2u);
    // Each game's time runs from the end of the one before.
    EXPECT_EQ(pentix.PlayMilliseconds, 150'000u);
    // More than five rows at once count with five; nothing removed, nowhere.
    EXPECT_EQ(pentix.RowsAtOnce, (std::array<std::uint32_t, 5>{2, 1, 0, 2, 2}));
    EXPECT_EQ(pentix.BestScore, 700u);
    EXPECT_EQ(pentix.AverageScore(), 400u);
    EXPECT_EQ(pentix.HighestLevel, 5);
    EXPECT_EQ(pentix.LastScores, (std::vector<std::uint32_t>{700, 100}));
    EXPECT_EQ(keeper.Statistics().Of(Variant::Tetris), VariantStatistics{});
}

TEST(PlayerStatistics, TheChartKeepsTheLastFiftyScoresAndTheAverageAllOfThem)
{
    StatisticsKeeper keeper;
    // Of 60 scores the first ten drop out of the chart, leaving 11 to 60, yet their sum still
    // counts in the average.
    for (std::uint32_t score = 1; score <= 60; ++score)
        keeper.GameEnded(Variant::Tetris, score, 1, 0);
    const VariantStatistics& tetris = keeper.Statistics().Of(Variant::Tetris);
    ASSERT_EQ(tetris.LastScores.size(), ChartedScores);
    EXPECT_EQ(tetris.LastScores.front(), 11u);
    EXPECT_EQ(tetris.LastScores.back(), 60u);
    EXPECT_EQ(tetris.AverageScore(), 30u);  // 1830 / 60, rounded down
}

TEST_F(StatisticsKeeperTest, EveryGameIsWrittenAndReadBackWhole)
{
    {
        StatisticsKeeper keeper(Path());
        keeper.RowsRemoved(3);
        // The score is above the largest signed 32-bit number, 2,147,483,647, so it must be kept
        // unsigned; the next game lasts 3,600,500 - 3,600,000 = 500.
        keeper.GameEnded(Variant::ColorTetris, 4'000'000'000u, 255, 3'600'000);
        keeper.GameEnded(Variant::KidsPentix, 0, 1, 3'600'500);
    }
    const QByteArray written = Read(Path());
    EXPECT_TRUE(written.startsWith("brikkon-statistics 1\n"));
    StatisticsKeeper again(Path());
    EXPECT_TRUE(again.TakeSetAsideAs().isEmpty());
    const VariantStatistics& color = again.Statistics().Of(Variant::ColorTetris);
    EXPECT_EQ(color.BestScore, 4'000'000'000u);
    EXPECT_EQ(color.HighestLevel, 255);
    EXPECT_EQ(color.RowsAtOnce[2], 1u);
    EXPECT_EQ(color.PlayMilliseconds, 3'600'000u);
    EXPECT_EQ(again.Statistics().Of(Variant::KidsPentix).PlayMilliseconds, 500u);
    EXPECT_EQ(again.Statistics().ToBytes(), written);
}

TEST_F(StatisticsKeeperTest, ADamagedFileIsSetAsideOnceAndCountingStartsAfresh)
{
    StatisticsKeeper good;
    good.GameEnded(Variant::Tetris, 500, 2, 1000);
    const QByteArray whole = good.Statistics().ToBytes();
    QByteArray longer = whole;
    longer.insert(whole.indexOf('\n') + 1, "1 2 3 4 5 6 7 8 9 10 0\n");
    QByteArray scoreAboveBest = whole;
    // The Tetris line ends with the number of charted scores and the scores: 501 is above the best
    // of 500, and below two scores stand against one game played.
    scoreAboveBest.replace(" 1 500\n", " 1 501\n");
    QByteArray moreChartedThanPlayed = whole;
    moreChartedThanPlayed.replace(" 1 500\n", " 2 500 500\n");
    const QByteArray damaged[] = {"", "brikkon-statistics 2\n", whole.chopped(1), longer, scoreAboveBest,
                                  moreChartedThanPlayed, QByteArray(whole).replace("500", "-500"),
                                  QByteArray(whole).replace("500", "5x0")};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        // Clears what the case before set aside; otherwise the next file would get a numbered name
        // instead of .damaged.
        QDir(dir.path() + u"/brikkon"_s).removeRecursively();
        Write(bytes);
        StatisticsKeeper keeper(Path());
        EXPECT_EQ(keeper.Statistics(), PlayerStatistics{});
        const QString aside = keeper.TakeSetAsideAs();
        EXPECT_EQ(aside, Path() + u".damaged"_s);
        EXPECT_TRUE(keeper.TakeSetAsideAs().isEmpty());
        EXPECT_EQ(Read(aside), bytes);
        EXPECT_FALSE(QFile::exists(Path()));
        // The next start finds nothing to report.
        EXPECT_TRUE(StatisticsKeeper(Path()).TakeSetAsideAs().isEmpty());
    }
    // A second damaged file keeps the first one set aside.
    Write("damaged again");
    EXPECT_EQ(StatisticsKeeper(Path()).TakeSetAsideAs(), Path() + u".damaged.2"_s);
    EXPECT_EQ(Read(Path() + u".damaged"_s), damaged[std::size(damaged) - 1]);
}

TEST_F(StatisticsKeeperTest, ResetClearsOneVariantOnDiskToo)
{
    {
        StatisticsKeeper keeper(Path());
        keeper.GameEnded(Variant::Tetris, 10, 1, 0);
        keeper.GameEnded(Variant::Pentix, 20, 1, 0);
        // The reset must reach the file as a finished game does, without clearing the Pentix game
        // stored beside it.
        keeper.Reset(Variant::Tetris);
    }
    StatisticsKeeper again(Path());
    EXPECT_EQ(again.Statistics().Of(Variant::Tetris), VariantStatistics{});
    EXPECT_EQ(again.Statistics().Of(Variant::Pentix).GamesPlayed, 1u);
}

}  // namespace
}  // namespace brikkon
