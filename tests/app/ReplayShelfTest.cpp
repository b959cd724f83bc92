#include "app/ReplayShelf.h"

#include "app/TScoresAll.h"
#include "core/ReplayFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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
    TScoresAll Table;

    QStringList Files() const { return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    // Puts (score, name) at (variant, rank) of the table.
    void Enter(int variant, int rank, std::uint32_t score, const QString& name)
    {
        Table.SetScore(variant, rank, score);
        Table.SetName(variant, rank, name);
    }
    QString PathOf(int variant, int rank) const { return Folder + u'/' + ReplayShelf::FileName(Table, variant, rank); }
    void Write(const QString& name, QByteArrayView bytes) const
    {
        QFile file(Folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), bytes.size());
    }
};

TEST_F(ReplayShelfTest, AKeptReplayIsFoundOnlyUnderItsOwnEntryAndKeptPrivate)
{
    Enter(2, 1, 500, QStringLiteral("Ann"));
    Enter(2, 2, 500, QStringLiteral("Anne"));
    Enter(3, 1, 500, QStringLiteral("Ann"));
    ASSERT_TRUE(Shelf.Keep(Table, 2, 1, GameOf(2, 500, "someone else")));
    const std::optional<QString> found = Shelf.Find(Table, 2, 1);
    ASSERT_TRUE(found.has_value());
    const std::optional<Replay> replay = LoadReplay(found->toStdString());
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->Player, "Ann");
    EXPECT_EQ(replay->Events, GameOf(2, 500).Events);

    EXPECT_FALSE(Shelf.Find(Table, 2, 2));
    EXPECT_FALSE(Shelf.Find(Table, 3, 1));
    EXPECT_FALSE(Shelf.Find(Table, 2, 0));
    EXPECT_FALSE(Shelf.Find(Table, 2, 6));
    Table.SetScore(2, 1, 501);
    EXPECT_FALSE(Shelf.Find(Table, 2, 1));
    EXPECT_EQ(ModeOf(Folder), 0700u);
    EXPECT_EQ(ModeOf(*found), 0600u);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("2-500-Ann.bkr")});
}

TEST_F(ReplayShelfTest, NothingIsWrittenForAReplayOfAnotherVariantOrScoreOrWithoutAFolder)
{
    Enter(2, 1, 500, QStringLiteral("Ann"));
    EXPECT_FALSE(Shelf.Keep(Table, 2, 1, GameOf(4, 500)));
    EXPECT_FALSE(Shelf.Keep(Table, 2, 1, GameOf(2, 499)));
    EXPECT_FALSE(Shelf.Keep(Table, 7, 1, GameOf(2, 500)));
    EXPECT_FALSE(Shelf.Keep(Table, 2, 6, GameOf(2, 500)));
    EXPECT_TRUE(Files().isEmpty());

    QFile blocker(Dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    ReplayShelf underAFile(blocker.fileName() + QStringLiteral("/replays"));
    EXPECT_FALSE(underAFile.Keep(Table, 2, 1, GameOf(2, 500)));
}

// A file can be copied or renamed by hand: only its content says whose game
// and which score it holds.
TEST_F(ReplayShelfTest, AFileHoldingAnotherEntrysGameOrNoGameIsNotFound)
{
    Enter(2, 1, 900, QStringLiteral("Ann"));
    Enter(2, 2, 800, QStringLiteral("Ann"));
    Enter(2, 3, 700, QStringLiteral("Ann"));
    Enter(2, 4, 500, QStringLiteral("Ann"));
    Enter(2, 5, 500, QStringLiteral("Bob"));
    Enter(5, 1, 500, QStringLiteral("Ann"));
    ASSERT_TRUE(Shelf.Keep(Table, 2, 4, GameOf(2, 500)));
    const QString kept = PathOf(2, 4);
    for (const auto& [variant, rank] : {std::pair{2, 3}, std::pair{2, 5}, std::pair{5, 1}})
        ASSERT_TRUE(QFile::copy(kept, PathOf(variant, rank)));
    Write(ReplayShelf::FileName(Table, 2, 2), "not a replay");
    ASSERT_TRUE(QDir(Folder).mkdir(ReplayShelf::FileName(Table, 2, 1)));

    for (const auto& [variant, rank] : {std::pair{2, 1}, std::pair{2, 2}, std::pair{2, 3}, std::pair{2, 5}, std::pair{5, 1}})
        EXPECT_FALSE(Shelf.Find(Table, variant, rank)) << variant << ":" << rank;
    EXPECT_TRUE(Shelf.Find(Table, 2, 4));
}

// The name typed at the entry may hold anything a file name must not: the
// replay is found under the name the table gives back, in a file of the
// folder itself, and pruning by that table leaves it.
TEST_F(ReplayShelfTest, AnyNameLeadsToOneFileOfTheFolderFoundUnderTheTablesName)
{
    const QString names[] = {
        QStringLiteral(""),
        QStringLiteral("Zo\u00eb \u20ac"),                       // Windows-1252 in the table
        QStringLiteral("\u0418\u0433\u0440\u043e\u043a"),        // UTF-8 in the table
        QStringLiteral("\u540d\u524d \U0001F480"),
        u'a' + QString(40, QChar(u'\u0416')),                         // cut by the table
        QStringLiteral("a very long name of thirty-one"),
        QStringLiteral("../../escape"),
        QStringLiteral(".hidden"),
        QStringLiteral("100% a*b?c\\d:e\"f\n+1"),
        QStringLiteral("\uFEFFAnn"),                               // a byte-order mark
        QStringLiteral("\uFEFF\uFEFFBo"),
    };
    for (const QString& typed : names) {
        SCOPED_TRACE(typed.toStdString());
        Table = TScoresAll();
        Enter(3, 1, 1000, typed);
        ASSERT_TRUE(Shelf.Keep(Table, 3, 1, GameOf(3, 1000)));
        Shelf.Prune(Table);
        const std::optional<QString> found = Shelf.Find(Table, 3, 1);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(QFileInfo(*found).absolutePath(), QDir(Folder).absolutePath());
        EXPECT_FALSE(QFileInfo(*found).fileName().startsWith(u'.'));
        EXPECT_EQ(Files(), QStringList{QFileInfo(*found).fileName()});
    }
}

// Alike lines (variant, score and name) come from different games: each
// keeps its own. A new line never goes above an alike one, so the first of
// them keeps the name every line had before.
TEST_F(ReplayShelfTest, AlikeLinesKeepTheirOwnGames)
{
    Enter(1, 1, 700, QStringLiteral("Ann"));
    Enter(1, 2, 700, QStringLiteral("Ann"));
    Enter(1, 3, 700, QStringLiteral("Ann"));
    Replay games[3];
    for (int rank = 1; rank <= 3; ++rank) {
        games[rank - 1] = GameOf(1, 700);
        games[rank - 1].Events.push_back({1000u + std::uint32_t(rank), ReplayEventKind::Rotate});
        ASSERT_TRUE(Shelf.Keep(Table, 1, rank, games[rank - 1]));
    }
    EXPECT_EQ(ReplayShelf::FileName(Table, 1, 1), QStringLiteral("1-700-Ann.bkr"));
    for (int rank = 1; rank <= 3; ++rank) {
        const std::optional<QString> found = Shelf.Find(Table, 1, rank);
        ASSERT_TRUE(found) << rank;
        EXPECT_EQ(LoadReplay(found->toStdString())->Events, games[rank - 1].Events) << rank;
    }

    // A better result pushes the three down: each still finds its own game,
    // and pruning by the new table keeps all three.
    Table.Insert(1, 1, 900);
    Table.SetName(1, 1, QStringLiteral("Bob"));
    Shelf.Prune(Table);
    for (int rank = 2; rank <= 4; ++rank)
        EXPECT_EQ(LoadReplay(Shelf.Find(Table, 1, rank).value_or(QString()).toStdString()).value_or(Replay{}).Events,
                  games[rank - 2].Events)
            << rank;
}

TEST_F(ReplayShelfTest, PruneRemovesTheFilesOfEntriesThatLeftTheTableAndNothingElse)
{
    for (int rank = 1; rank <= TScoresAll::RankCount; ++rank) {
        const std::uint32_t score = 600 - 100 * rank;
        const QString name = QStringLiteral("P%1").arg(rank);
        for (int variant : {2, 4}) {
            Enter(variant, rank, score, name);
            ASSERT_TRUE(Shelf.Keep(Table, variant, rank, GameOf(variant, score)));
        }
    }
    const QString pushedOut = PathOf(2, 5);
    const QStringList foreign = {
        QStringLiteral("notes.txt"), QStringLiteral("mine.bkr"), QStringLiteral("2-0100-P5.bkr"),
        QStringLiteral("2-100-P5+5.bkr"), QStringLiteral("7-100-P5.bkr"),
    };
    for (const QString& name : foreign)
        Write(name, "x");
    ASSERT_TRUE(QDir(Folder).mkdir(QStringLiteral("2-50-Dir.bkr")));
    Write(QStringLiteral("2-60-Eve.bkr"), "broken, and no entry names it");
    Write(QStringLiteral("2-60-Eve+1.bkr"), "broken, and no entry names it");

    // A new best result pushes P5 (100 points) out of variant 2.
    const int rank = Table.RankFor(2, 450);
    Table.Insert(2, rank, 450);
    Table.SetName(2, rank, QStringLiteral("New"));
    ASSERT_TRUE(Shelf.Keep(Table, 2, rank, GameOf(2, 450)));
    Shelf.Prune(Table);

    for (int r = 1; r <= TScoresAll::RankCount; ++r) {
        EXPECT_TRUE(Shelf.Find(Table, 2, r)) << "rank " << r;
        EXPECT_TRUE(Shelf.Find(Table, 4, r)) << "rank " << r;
    }
    EXPECT_FALSE(QFile::exists(pushedOut));
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("/2-60-Eve.bkr")));
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("/2-60-Eve+1.bkr")));
    for (const QString& name : foreign)
        EXPECT_TRUE(QFile::exists(Folder + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(Folder + QStringLiteral("/2-50-Dir.bkr")).isDir());

    Table.ResetVariant(2);
    Shelf.Prune(Table);
    for (int r = 1; r <= TScoresAll::RankCount; ++r)
        EXPECT_TRUE(Shelf.Find(Table, 4, r)) << "rank " << r;
    const QStringList left = Files().filter(QRegularExpression(QStringLiteral("^2-")));
    EXPECT_EQ(left, (QStringList{QStringLiteral("2-0100-P5.bkr"), QStringLiteral("2-100-P5+5.bkr"),
                                 QStringLiteral("2-50-Dir.bkr")}));
}

TEST_F(ReplayShelfTest, PruningAFolderThatIsNotThereDoesNothing)
{
    Shelf.Prune(TScoresAll{});
    EXPECT_FALSE(QFileInfo::exists(Folder));
}

// A write cut short (the file size limit kills the writer mid-write, as a
// kill would) leaves its temporary file: private from the start, and gone
// with the next replay kept, whichever entry that is for.
TEST_F(ReplayShelfTest, AKilledWriteLeavesAPrivateFileThatTheNextKeepRemoves)
{
    Enter(0, 1, 300, QStringLiteral("Ann"));
    Enter(0, 2, 200, QStringLiteral("Bob"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    Write(QStringLiteral("notes.txt.tmp99999999-0"), "not ours");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::umask(022);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Replay big = GameOf(0, 300);
        big.Events.assign(5000, {1, ReplayEventKind::FallTick});
        Shelf.Keep(Table, 0, 1, big);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not cut short";
    const QStringList left = Files().filter(QStringLiteral("0-300-Ann.bkr.tmp"));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(ModeOf(Folder + u'/' + left.first()), 0600u);

    ASSERT_TRUE(Shelf.Keep(Table, 0, 2, GameOf(0, 200)));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("0-200-Bob.bkr"), QStringLiteral("notes.txt.tmp99999999-0")}));
}

} // namespace
} // namespace brikkon
