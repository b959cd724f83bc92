/*
 * Tests the folder that keeps one replay file for an entry of the high score table. A test enters
 * a score and name in the table, keeps a game for that rank, and then looks it up again through
 * the same table, since both file name and expected content derive from the entry. Pruning
 * compares the folder with the table and removes files whose entries are gone. The tests also
 * cover awkward names, equal entries, files placed by hand and a write that is killed halfway.
 */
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

// Games of one variant and score are identical, with the same events whatever the score. Tests
// that must tell games apart add an event of their own.
Replay GameOf(Variant variant, std::uint32_t score, std::string player = {})
{
    Replay replay;
    replay.Start.Variant = variant;
    replay.Start.Seed = 0x1234'5678'9abc'def0u + score;
    replay.Events = {{0, ReplayEventKind::FallTick}, {120, ReplayEventKind::MoveLeft}, {900, ReplayEventKind::Drop}};
    replay.Result.Score = score;
    replay.Player = std::move(player);
    return replay;
}

// A failed stat() gives 0, which matches none of the expected modes and so fails the comparison.
unsigned ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

class ReplayShelfTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and each of the first three needs the one before it.
    // The nested folder does not exist yet; keeping a replay creates it.
    QTemporaryDir Dir;
    QString Folder = Dir.filePath(QStringLiteral("brikkon/replays"));
    ReplayShelf Shelf{Folder};
    TScoresAll Table;

    // Hidden entries and subfolders are included, so a leftover temporary file makes an exact
    // comparison fail.
    QStringList Files() const { return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    // Puts (score, name) at (variant, rank) of the table.
    void Enter(Variant variant, int rank, std::uint32_t score, const QString& name)
    {
        Table.SetScore(variant, rank, score);
        Table.SetName(variant, rank, name);
    }
    // The name is derived from the table as it is now. To check a file after its entry has moved
    // or left, take the path before changing the table.
    QString PathOf(Variant variant, int rank) const
    {
        return Folder + u'/' + ReplayShelf::FileName(Table, variant, rank);
    }
    // QFile does not create folders, so Folder has to exist before this is called, through an
    // earlier Keep() or mkpath().
    void Write(const QString& name, QByteArrayView bytes) const
    {
        QFile file(Folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), bytes.size());
    }
};

TEST_F(ReplayShelfTest, AKeptReplayIsFoundOnlyUnderItsOwnEntryAndKeptPrivate)
{
    Enter(Variant::Pentix, 1, 500, QStringLiteral("Ann"));
    // The next two entries each differ from the kept one in a single point, the name or the
    // variant, and must not find its file.
    Enter(Variant::Pentix, 2, 500, QStringLiteral("Anne"));
    Enter(Variant::AdvancedPentix, 1, 500, QStringLiteral("Ann"));
    ASSERT_TRUE(Shelf.Keep(Table, Variant::Pentix, 1, GameOf(Variant::Pentix, 500, "someone else")));
    const std::optional<QString> found = Shelf.Find(Table, Variant::Pentix, 1);
    ASSERT_TRUE(found.has_value());
    const std::optional<Replay> replay = LoadReplay(found->toStdString());
    ASSERT_TRUE(replay.has_value());
    // The replay came in with another player; the shelf stores the name from the table entry
    // instead.
    EXPECT_EQ(replay->Player, "Ann");
    EXPECT_EQ(replay->Events, GameOf(Variant::Pentix, 500).Events);

    EXPECT_FALSE(Shelf.Find(Table, Variant::Pentix, 2));
    EXPECT_FALSE(Shelf.Find(Table, Variant::AdvancedPentix, 1));
    // Ranks 0 and 6 lie just outside the table and must be answered with nothing.
    EXPECT_FALSE(Shelf.Find(Table, Variant::Pentix, 0));
    EXPECT_FALSE(Shelf.Find(Table, Variant::Pentix, 6));
    // The file for 500 points is still there, but the entry now asks for 501.
    Table.SetScore(Variant::Pentix, 1, 501);
    EXPECT_FALSE(Shelf.Find(Table, Variant::Pentix, 1));
    EXPECT_EQ(ModeOf(Folder), 0700u);
    EXPECT_EQ(ModeOf(*found), 0600u);
    // The name is made of variant number, score and player. This also shows that failed lookups
    // leave no files behind.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("2-500-Ann.bkr")});
}

TEST_F(ReplayShelfTest, NothingIsWrittenForAReplayOfAnotherVariantOrScoreOrWithoutAFolder)
{
    Enter(Variant::Pentix, 1, 500, QStringLiteral("Ann"));
    EXPECT_FALSE(Shelf.Keep(Table, Variant::Pentix, 1, GameOf(Variant::ColorTetris, 500)));
    EXPECT_FALSE(Shelf.Keep(Table, Variant::Pentix, 1, GameOf(Variant::Pentix, 499)));
    // The value 7 is no variant of the game; it has to be refused like the rank outside the table
    // in the next check.
    EXPECT_FALSE(Shelf.Keep(Table, static_cast<Variant>(7), 1, GameOf(Variant::Pentix, 500)));
    EXPECT_FALSE(Shelf.Keep(Table, Variant::Pentix, 6, GameOf(Variant::Pentix, 500)));
    EXPECT_TRUE(Files().isEmpty());

    // A regular file where a parent folder is needed makes creating the folder fail, whatever
    // rights the user running the tests has.
    QFile blocker(Dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    ReplayShelf underAFile(blocker.fileName() + QStringLiteral("/replays"));
    EXPECT_FALSE(underAFile.Keep(Table, Variant::Pentix, 1, GameOf(Variant::Pentix, 500)));
}

// A file can be copied or renamed by hand: only its content says whose game
// and which score it holds.
TEST_F(ReplayShelfTest, AFileHoldingAnotherEntrysGameOrNoGameIsNotFound)
{
    Enter(Variant::Pentix, 1, 900, QStringLiteral("Ann"));
    Enter(Variant::Pentix, 2, 800, QStringLiteral("Ann"));
    Enter(Variant::Pentix, 3, 700, QStringLiteral("Ann"));
    Enter(Variant::Pentix, 4, 500, QStringLiteral("Ann"));
    Enter(Variant::Pentix, 5, 500, QStringLiteral("Bob"));
    Enter(Variant::KidsTetris, 1, 500, QStringLiteral("Ann"));
    ASSERT_TRUE(Shelf.Keep(Table, Variant::Pentix, 4, GameOf(Variant::Pentix, 500)));
    const QString kept = PathOf(Variant::Pentix, 4);
    // Each copy lands under a name the table would look for, yet its content disagrees in one
    // point: the score for rank 3, the player for rank 5, the variant for KidsTetris.
    for (const auto& [variant, rank] :
         {std::pair{Variant::Pentix, 3}, std::pair{Variant::Pentix, 5}, std::pair{Variant::KidsTetris, 1}})
        ASSERT_TRUE(QFile::copy(kept, PathOf(variant, rank)));
    Write(ReplayShelf::FileName(Table, Variant::Pentix, 2), "not a replay");
    // A folder can bear the expected name as well, and must not pass for a replay.
    ASSERT_TRUE(QDir(Folder).mkdir(ReplayShelf::FileName(Table, Variant::Pentix, 1)));

    for (const auto& [variant, rank] : {std::pair{Variant::Pentix, 1}, std::pair{Variant::Pentix, 2},
                                        std::pair{Variant::Pentix, 3}, std::pair{Variant::Pentix, 5},
                                        std::pair{Variant::KidsTetris, 1}})
        EXPECT_FALSE(Shelf.Find(Table, variant, rank)) << VariantNumber(variant) << ":" << rank;
    EXPECT_TRUE(Shelf.Find(Table, Variant::Pentix, 4));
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
        // Starting from a fresh table means the previous round's entry is gone, so Prune() removes
        // its file and exactly one file should remain.
        Table = TScoresAll();
        Enter(Variant::AdvancedPentix, 1, 1000, typed);
        ASSERT_TRUE(Shelf.Keep(Table, Variant::AdvancedPentix, 1, GameOf(Variant::AdvancedPentix, 1000)));
        Shelf.Prune(Table);
        // The lookup uses the name as the table returns it, which may be a shortened form of what
        // was typed.
        const std::optional<QString> found = Shelf.Find(Table, Variant::AdvancedPentix, 1);
        ASSERT_TRUE(found.has_value());
        // A name such as "../../escape" must not move the file out of the folder.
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
    Enter(Variant::AdvancedTetris, 1, 700, QStringLiteral("Ann"));
    Enter(Variant::AdvancedTetris, 2, 700, QStringLiteral("Ann"));
    Enter(Variant::AdvancedTetris, 3, 700, QStringLiteral("Ann"));
    Replay games[3];
    for (int rank = 1; rank <= 3; ++rank) {
        games[rank - 1] = GameOf(Variant::AdvancedTetris, 700);
        // The final event is the only difference between the games: time 1001 for rank 1, 1002 for
        // rank 2 and 1003 for rank 3. A mix-up of files therefore shows in the events.
        games[rank - 1].Events.push_back({1000u + std::uint32_t(rank), ReplayEventKind::Rotate});
        ASSERT_TRUE(Shelf.Keep(Table, Variant::AdvancedTetris, rank, games[rank - 1]));
    }
    EXPECT_EQ(ReplayShelf::FileName(Table, Variant::AdvancedTetris, 1), QStringLiteral("1-700-Ann.bkr"));
    for (int rank = 1; rank <= 3; ++rank) {
        const std::optional<QString> found = Shelf.Find(Table, Variant::AdvancedTetris, rank);
        ASSERT_TRUE(found) << rank;
        EXPECT_EQ(LoadReplay(found->toStdString())->Events, games[rank - 1].Events) << rank;
    }

    // A better result pushes the three down: each still finds its own game,
    // and pruning by the new table keeps all three.
    Table.Insert(Variant::AdvancedTetris, 1, 900);
    Table.SetName(Variant::AdvancedTetris, 1, QStringLiteral("Bob"));
    Shelf.Prune(Table);
    // Each game has moved down one rank, so the game kept at rank 1, games[0], is now expected at
    // rank 2.
    for (int rank = 2; rank <= 4; ++rank) {
        // A missing file turns into an empty path and then an empty replay, whose events differ
        // from the expected ones. The test thus fails with its rank instead of reading an empty
        // optional.
        const QString found = Shelf.Find(Table, Variant::AdvancedTetris, rank).value_or(QString());
        EXPECT_EQ(LoadReplay(found.toStdString()).value_or(Replay{}).Events, games[rank - 2].Events) << rank;
    }
}

TEST_F(ReplayShelfTest, PruneRemovesTheFilesOfEntriesThatLeftTheTableAndNothingElse)
{
    for (int rank = 1; rank <= TScoresAll::RankCount; ++rank) {
        // Scores fall from 500 at rank 1 to 100 at rank 5.
        const std::uint32_t score = 600 - 100 * rank;
        const QString name = QStringLiteral("P%1").arg(rank);
        for (Variant variant : {Variant::Pentix, Variant::ColorTetris}) {
            Enter(variant, rank, score, name);
            ASSERT_TRUE(Shelf.Keep(Table, variant, rank, GameOf(variant, score)));
        }
    }
    // Taken before the insertion below, because afterwards rank 5 belongs to another entry.
    const QString pushedOut = PathOf(Variant::Pentix, 5);
    // Several of these come close to the shelf's own names, such as 2-0100-P5.bkr with a zero
    // before its score. Pruning must be strict about the form, or it would delete files it did not
    // write.
    const QStringList foreign = {
        QStringLiteral("notes.txt"), QStringLiteral("mine.bkr"), QStringLiteral("2-0100-P5.bkr"),
        QStringLiteral("2-100-P5+5.bkr"), QStringLiteral("7-100-P5.bkr"),
    };
    for (const QString& name : foreign)
        Write(name, "x");
    ASSERT_TRUE(QDir(Folder).mkdir(QStringLiteral("2-50-Dir.bkr")));
    // Pruning goes by the name alone: these two have the shelf's form and no entry, so they are
    // removed although their content is no replay.
    Write(QStringLiteral("2-60-Eve.bkr"), "broken, and no entry names it");
    Write(QStringLiteral("2-60-Eve+1.bkr"), "broken, and no entry names it");

    // A new best result pushes P5 (100 points) out of variant 2.
    const int rank = Table.RankFor(Variant::Pentix, 450);
    Table.Insert(Variant::Pentix, rank, 450);
    Table.SetName(Variant::Pentix, rank, QStringLiteral("New"));
    // The new entry needs its own replay, as the loop below expects every rank to be found.
    ASSERT_TRUE(Shelf.Keep(Table, Variant::Pentix, rank, GameOf(Variant::Pentix, 450)));
    Shelf.Prune(Table);

    for (int r = 1; r <= TScoresAll::RankCount; ++r) {
        EXPECT_TRUE(Shelf.Find(Table, Variant::Pentix, r)) << "rank " << r;
        EXPECT_TRUE(Shelf.Find(Table, Variant::ColorTetris, r)) << "rank " << r;
    }
    EXPECT_FALSE(QFile::exists(pushedOut));
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("/2-60-Eve.bkr")));
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("/2-60-Eve+1.bkr")));
    for (const QString& name : foreign)
        EXPECT_TRUE(QFile::exists(Folder + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(Folder + QStringLiteral("/2-50-Dir.bkr")).isDir());

    // With the variant reset, its remaining replays have no entry left. The other variant's files
    // must survive the same pruning.
    Table.ResetVariant(Variant::Pentix);
    Shelf.Prune(Table);
    for (int r = 1; r <= TScoresAll::RankCount; ++r)
        EXPECT_TRUE(Shelf.Find(Table, Variant::ColorTetris, r)) << "rank " << r;
    // Only names starting with variant 2 are compared, which leaves out the other variant's
    // replays and the foreign files with other beginnings.
    const QStringList left = Files().filter(QRegularExpression(QStringLiteral("^2-")));
    EXPECT_EQ(left, (QStringList{QStringLiteral("2-0100-P5.bkr"), QStringLiteral("2-100-P5+5.bkr"),
                                 QStringLiteral("2-50-Dir.bkr")}));
}

TEST_F(ReplayShelfTest, PruningAFolderThatIsNotThereDoesNothing)
{
    // Pruning must not create the folder as a side effect either.
    Shelf.Prune(TScoresAll{});
    EXPECT_FALSE(QFileInfo::exists(Folder));
}

// A write cut short (the file size limit kills the writer mid-write, as a
// kill would) leaves its temporary file: private from the start, and gone
// with the next replay kept, whichever entry that is for.
TEST_F(ReplayShelfTest, AKilledWriteLeavesAPrivateFileThatTheNextKeepRemoves)
{
    Enter(Variant::Tetris, 1, 300, QStringLiteral("Ann"));
    Enter(Variant::Tetris, 2, 200, QStringLiteral("Bob"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    // This resembles a temporary file of the shelf, but the part before .tmp is not a replay's
    // name, so it has to survive.
    Write(QStringLiteral("notes.txt.tmp99999999-0"), "not ours");
    // The write happens in a child process because passing the file size limit raises SIGXFSZ,
    // whose default action ends the process.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child's umask of 022 would let a file be readable by others, so the mode found later
    // must come from the shelf itself.
    if (writer == 0) {
        ::umask(022);
        // Sixteen bytes are far less than the 5000 events need, so the write is cut off near its
        // beginning.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Replay big = GameOf(Variant::Tetris, 300);
        big.Events.assign(5000, {1, ReplayEventKind::FallTick});
        // If this call returns, the child must leave through _exit(). Falling out of the block
        // would run the parent's checks twice and destroy the QTemporaryDir, deleting the folder
        // the parent still examines.
        Shelf.Keep(Table, Variant::Tetris, 1, big);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // A normal exit would mean that the limit was never hit, and the checks below would then prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not cut short";
    const QStringList left = Files().filter(QStringLiteral("0-300-Ann.bkr.tmp"));
    // The interrupted write leaves just its temporary file, named after the replay it was meant to
    // become.
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(ModeOf(Folder + u'/' + left.first()), 0600u);

    // Bob's replay is kept, yet it is Ann's leftover that has to disappear, so the clearing is not
    // tied to the entry being written.
    ASSERT_TRUE(Shelf.Keep(Table, Variant::Tetris, 2, GameOf(Variant::Tetris, 200)));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("0-200-Bob.bkr"), QStringLiteral("notes.txt.tmp99999999-0")}));
}

} // namespace
} // namespace brikkon
