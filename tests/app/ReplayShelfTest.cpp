#include "app/ReplayShelf.h"

#include "app/TScoresAll.h"
#include "core/ReplayFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace brikkon {
namespace {

Replay GameOf(int variant, std::uint32_t score, std::string player = {})
{
    Replay replay;
    replay.Start.Variant = VariantFromNumber(variant);
    replay.Start.Seed = 0x1234'5678'9abc'def0u + score;
    replay.Events = {{0, ReplayEventKind::FallTick}, {120, ReplayEventKind::MoveLeft}, {900, ReplayEventKind::Drop}};
    replay.Result.Score = score;
    replay.Player = std::move(player);
    return replay;
}

unsigned ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

class ReplayShelfTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Folder = Dir.filePath(QStringLiteral("brikkon/replays"));
    ReplayShelf Shelf{Folder};

    QStringList Files() const { return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    QString PathOf(int variant, std::uint32_t score, const QString& name) const
    {
        return Folder + u'/' + ReplayShelf::FileName(variant, score, name);
    }
    void Write(const QString& name, QByteArrayView bytes) const
    {
        QFile file(Folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), bytes.size());
    }
};

TEST_F(ReplayShelfTest, AKeptReplayIsFoundOnlyUnderItsOwnEntryAndKeptPrivate)
{
    ASSERT_TRUE(Shelf.Keep(2, QStringLiteral("Ann"), GameOf(2, 500, "someone else")));
    const std::optional<QString> found = Shelf.Find(2, 500, QStringLiteral("Ann"));
    ASSERT_TRUE(found.has_value());
    const std::optional<Replay> replay = LoadReplay(found->toStdString());
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->Player, "Ann");
    EXPECT_EQ(replay->Events, GameOf(2, 500).Events);

    EXPECT_FALSE(Shelf.Find(2, 501, QStringLiteral("Ann")));
    EXPECT_FALSE(Shelf.Find(3, 500, QStringLiteral("Ann")));
    EXPECT_FALSE(Shelf.Find(2, 500, QStringLiteral("Anne")));
    EXPECT_EQ(ModeOf(Folder), 0700u);
    EXPECT_EQ(ModeOf(*found), 0600u);
    EXPECT_EQ(Files(), QStringList{ReplayShelf::FileName(2, 500, QStringLiteral("Ann"))});
}

TEST_F(ReplayShelfTest, NothingIsWrittenForAReplayOfAnotherVariantOrWithoutAFolder)
{
    EXPECT_FALSE(Shelf.Keep(2, QStringLiteral("Ann"), GameOf(4, 500)));
    EXPECT_FALSE(Shelf.Keep(7, QStringLiteral("Ann"), GameOf(2, 500)));
    EXPECT_TRUE(Files().isEmpty());

    QFile blocker(Dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    ReplayShelf underAFile(blocker.fileName() + QStringLiteral("/replays"));
    EXPECT_FALSE(underAFile.Keep(2, QStringLiteral("Ann"), GameOf(2, 500)));
}

// A file can be copied or renamed by hand: only its content says whose game
// and which score it holds.
TEST_F(ReplayShelfTest, AFileHoldingAnotherEntrysGameOrNoGameIsNotFound)
{
    ASSERT_TRUE(Shelf.Keep(2, QStringLiteral("Ann"), GameOf(2, 500)));
    const QString kept = PathOf(2, 500, QStringLiteral("Ann"));
    ASSERT_TRUE(QFile::copy(kept, PathOf(2, 700, QStringLiteral("Ann"))));
    ASSERT_TRUE(QFile::copy(kept, PathOf(2, 500, QStringLiteral("Bob"))));
    ASSERT_TRUE(QFile::copy(kept, PathOf(5, 500, QStringLiteral("Ann"))));
    Write(ReplayShelf::FileName(2, 800, QStringLiteral("Ann")), "not a replay");
    ASSERT_TRUE(QDir(Folder).mkdir(ReplayShelf::FileName(2, 900, QStringLiteral("Ann"))));

    EXPECT_FALSE(Shelf.Find(2, 700, QStringLiteral("Ann")));
    EXPECT_FALSE(Shelf.Find(2, 500, QStringLiteral("Bob")));
    EXPECT_FALSE(Shelf.Find(5, 500, QStringLiteral("Ann")));
    EXPECT_FALSE(Shelf.Find(2, 800, QStringLiteral("Ann")));
    EXPECT_FALSE(Shelf.Find(2, 900, QStringLiteral("Ann")));
    EXPECT_FALSE(Shelf.Find(2, 1, QStringLiteral("Nobody")));
    EXPECT_TRUE(Shelf.Find(2, 500, QStringLiteral("Ann")));
}

// The name typed at the entry may be longer than the table keeps, and hold
// anything a file name must not: the replay is found under the name the
// table gives back, in a file of the folder itself.
TEST_F(ReplayShelfTest, AnyNameLeadsToOneFileOfTheFolderFoundUnderTheTablesName)
{
    const QString names[] = {
        QStringLiteral(""),
        QStringLiteral("Zo\u00eb \u20ac"),                       // Windows-1252 in the table
        QStringLiteral("\u0418\u0433\u0440\u043e\u043a"),        // UTF-8 in the table
        QStringLiteral("\u540d\u524d \U0001F480"),
        u'a' + QString(40, QChar(u'\u0416')),                         // cut by the table, and past the replay's 64 bytes
        QStringLiteral("a very long name of thirty-one"),
        QStringLiteral("../../escape"),
        QStringLiteral(".hidden"),
        QStringLiteral("100% a*b?c\\d:e\"f\n"),
    };
    for (const QString& typed : names) {
        SCOPED_TRACE(typed.toStdString());
        TScoresAll table;
        table.SetName(3, 1, typed);
        const QString kept = table.Name(3, 1);
        ASSERT_TRUE(Shelf.Keep(3, typed, GameOf(3, 1000)));
        const std::optional<QString> found = Shelf.Find(3, 1000, kept);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(QFileInfo(*found).absolutePath(), QDir(Folder).absolutePath());
        EXPECT_FALSE(QFileInfo(*found).fileName().startsWith(u'.'));
        EXPECT_TRUE(QFileInfo::exists(*found));
        EXPECT_EQ(Shelf.Find(3, 1000, typed), found);
    }
    EXPECT_EQ(Files().size(), qsizetype(std::size(names)));
}

TEST_F(ReplayShelfTest, PruneRemovesTheFilesOfEntriesThatLeftTheTableAndNothingElse)
{
    TScoresAll table;
    for (int rank = 1; rank <= TScoresAll::RankCount; ++rank) {
        const std::uint32_t score = 600 - 100 * rank;
        const QString name = QStringLiteral("P%1").arg(rank);
        table.SetScore(2, rank, score);
        table.SetName(2, rank, name);
        ASSERT_TRUE(Shelf.Keep(2, name, GameOf(2, score)));
        table.SetScore(4, rank, score);
        table.SetName(4, rank, name);
        ASSERT_TRUE(Shelf.Keep(4, name, GameOf(4, score)));
    }
    const QStringList foreign = {
        QStringLiteral("notes.txt"), QStringLiteral("mine.bkr"), QStringLiteral("2-0100-P5.bkr"),
        QStringLiteral("2-100-P5.bkr.tmp99999999-0"), QStringLiteral("7-100-P5.bkr"),
    };
    for (const QString& name : foreign)
        Write(name, "x");
    ASSERT_TRUE(QDir(Folder).mkdir(QStringLiteral("2-50-Dir.bkr")));
    Write(ReplayShelf::FileName(2, 60, QStringLiteral("Eve")), "broken, and no entry names it");

    // A new best result pushes P5 (100 points) out of variant 2.
    const int rank = table.RankFor(2, 450);
    table.Insert(2, rank, 450);
    table.SetName(2, rank, QStringLiteral("New"));
    ASSERT_TRUE(Shelf.Keep(2, QStringLiteral("New"), GameOf(2, 450)));
    Shelf.Prune(table);

    for (int r = 1; r <= TScoresAll::RankCount; ++r) {
        EXPECT_TRUE(Shelf.Find(2, table.Score(2, r), table.Name(2, r))) << "rank " << r;
        EXPECT_TRUE(Shelf.Find(4, table.Score(4, r), table.Name(4, r))) << "rank " << r;
    }
    EXPECT_FALSE(QFile::exists(PathOf(2, 100, QStringLiteral("P5"))));
    EXPECT_FALSE(QFile::exists(PathOf(2, 60, QStringLiteral("Eve"))));
    for (const QString& name : foreign)
        EXPECT_TRUE(QFile::exists(Folder + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(Folder + QStringLiteral("/2-50-Dir.bkr")).isDir());

    table.ResetVariant(2);
    Shelf.Prune(table);
    for (int r = 1; r <= TScoresAll::RankCount; ++r)
        EXPECT_TRUE(Shelf.Find(4, table.Score(4, r), table.Name(4, r))) << "rank " << r;
    const QStringList left = Files().filter(QRegularExpression(QStringLiteral("^2-")));
    EXPECT_EQ(left, (QStringList{QStringLiteral("2-0100-P5.bkr"), QStringLiteral("2-100-P5.bkr.tmp99999999-0"),
                                 QStringLiteral("2-50-Dir.bkr")}));
}

TEST_F(ReplayShelfTest, PruningAFolderThatIsNotThereDoesNothing)
{
    Shelf.Prune(TScoresAll{});
    EXPECT_FALSE(QFileInfo::exists(Folder));
}

} // namespace
} // namespace brikkon
