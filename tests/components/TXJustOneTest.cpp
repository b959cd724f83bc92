/*
 * Checks that one copy of the program holds a lock file and that later copies either reach it or
 * take over. Guards in one temporary folder compete for the same lock, and Loaded settles the
 * contest before it returns. Where the holder has to answer, RunningCopy gives it a thread with an
 * event loop, because the later guard blocks the test's own thread. Other tests use a bare lock, a
 * dead process or a folder that does not exist.
 */
#include "components/TXJustOne.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace brikkon {
namespace {

class TXJustOneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // Guards made here share name and folder, so within one test they meet at the same lock file.
    std::unique_ptr<TXJustOne> Guard()
    {
        auto guard = std::make_unique<TXJustOne>(QStringLiteral("Brikkon"), Folder.path());
        guard->AnswerTimeoutMs = 300;
        return guard;
    }

    QTemporaryDir Folder;
};

// The first copy, answering from its own event loop as a running program does.
class RunningCopy {
public:
    // startingMs: how long the copy is busy starting before its loop answers.
    explicit RunningCopy(std::unique_ptr<TXJustOne> guard, int startingMs = 0)
        : guard_(std::move(guard))
    {
        // The callbacks are set before the thread starts; afterwards they run on that thread, not
        // on the test's.
        guard_->BringToFront = [this] { ++Raised; };
        guard_->OpenFile = [this](const QString& path) { Opened = path; };
        thread_.start();
        // moveToThread has to be called from the thread the object currently lives in, so it comes
        // before any call through the new loop.
        guard_->moveToThread(&thread_);
        // Blocking until Loaded has run means the lock is held by the time the constructor
        // returns.
        QMetaObject::invokeMethod(guard_.get(), [this] { guard_->Loaded(); }, Qt::BlockingQueuedConnection);
        // This call is only queued, since the guard lives in another thread. The constructor
        // returns at once while the copy's loop sleeps.
        if (startingMs > 0)
            QMetaObject::invokeMethod(guard_.get(), [startingMs] { QThread::msleep(startingMs); });
    }
    ~RunningCopy()
    {
        // The guard is destroyed in the thread it lives in, and the loop must still run for that,
        // so quit comes after.
        QMetaObject::invokeMethod(guard_.get(), [this] { guard_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        // A QThread must not be destroyed while it is still running.
        thread_.wait();
    }
    // Atomic because the copy's thread raises it and the test's thread reads it.
    std::atomic<int> Raised = 0;
    QString Opened;  // read after the copy has answered

private:
    std::unique_ptr<TXJustOne> guard_;
    QThread thread_;
};

TEST_F(TXJustOneTest, AFirstCopyTakesTheLockAndALaterOneAsksItToComeForward)
{
    auto firstGuard = Guard();
    // Kept because ownership moves into the running copy; it is valid as long as that copy lives.
    TXJustOne* first = firstGuard.get();
    RunningCopy running(std::move(firstGuard));
    EXPECT_TRUE(first->OwnsMutex);
    EXPECT_FALSE(first->AnotherCopyRuns());

    auto second = Guard();
    second->Loaded();
    EXPECT_TRUE(second->AnotherCopyRuns());
    // OwnsMutex reads true here too, so AnotherCopyRuns is what tells the two copies apart.
    EXPECT_TRUE(second->OwnsMutex);
    EXPECT_EQ(running.Raised, 1);
}

TEST_F(TXJustOneTest, ALaterCopyHandsItsFileToTheRunningCopy)
{
    auto firstGuard = Guard();
    RunningCopy running(std::move(firstGuard));
    // Spaces and a letter outside ASCII must survive the way to the other copy.
    const QString path = QStringLiteral("/home/zoë/saved games/level 7.bks");
    auto second = Guard();
    second->Document = path;
    second->Loaded();
    EXPECT_TRUE(second->AnotherCopyRuns());
    EXPECT_EQ(running.Raised, 1);
    EXPECT_EQ(running.Opened, path);
}

// A first copy still starting holds the lock but answers only once its loop
// runs: the later copy waits for it instead of running beside it.
TEST_F(TXJustOneTest, ALaterCopyWaitsForAHolderThatDoesNotAnswerYet)
{
    auto firstGuard = Guard();
    // 1500 ms is five times the answer timeout set in Guard, so the first copy stays silent beyond
    // one such timeout.
    RunningCopy running(std::move(firstGuard), 1500);
    auto second = Guard();
    second->Loaded();
    EXPECT_TRUE(second->AnotherCopyRuns());
    EXPECT_EQ(running.Raised, 1);
}

// A holder without a loop to answer from: this copy starts once the holder
// is gone, and gives way when it lives on past the wait.
TEST_F(TXJustOneTest, ALaterCopyStartsOnlyOnceASilentHolderIsGone)
{
    for (const bool holderEnds : {true, false}) {
        SCOPED_TRACE(holderEnds);
        auto guard = Guard();
        // The holder lets go after 700 ms, well within 30000. In the other case it never does, and
        // the wait runs out after 500.
        guard->HolderWaitMs = holderEnds ? 30000 : 500;
        QLockFile holder(guard->LockFilePath());
        ASSERT_TRUE(holder.tryLock(0));
        std::thread ending;
        if (holderEnds)
            ending = std::thread([&holder] { QThread::msleep(700); holder.unlock(); });
        guard->Loaded();
        // The thread uses the holder by reference and must finish before the holder goes out of
        // scope.
        if (ending.joinable())
            ending.join();
        EXPECT_EQ(guard->AnotherCopyRuns(), !holderEnds);
    }
}

TEST_F(TXJustOneTest, AGuardThatEndsReleasesTheLockForTheNextCopy)
{
    auto first = Guard();
    first->Loaded();
    const QString lockFile = first->LockFilePath();
    ASSERT_TRUE(QFile::exists(lockFile));
    first.reset();
    EXPECT_FALSE(QFile::exists(lockFile));

    auto next = Guard();
    next->Loaded();
    EXPECT_FALSE(next->AnotherCopyRuns());
    EXPECT_TRUE(QFile::exists(next->LockFilePath()));
}

TEST_F(TXJustOneTest, TheLockOfACopyThatDiedDoesNotBlockTheNextStart)
{
    QProcess dead;
    dead.start(QStringLiteral("true"));
    ASSERT_TRUE(dead.waitForStarted());
    const qint64 pid = dead.processId();
    // Once the process has finished and been reaped, its id names no running process.
    ASSERT_TRUE(dead.waitForFinished());
    auto guard = Guard();
    QFile stale(guard->LockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // QLockFile stores process id, program name and host name on separate lines. The host must be
    // this one, since a process on another machine cannot be checked.
    stale.write(QByteArray::number(pid) + "\nbrikkon\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    QFile leftSocket(guard->ServerPath());
    ASSERT_TRUE(leftSocket.open(QIODevice::WriteOnly));
    leftSocket.close();

    guard->Loaded();
    EXPECT_FALSE(guard->AnotherCopyRuns());
    qint64 holder = 0;
    // A second QLockFile only reads the file here, to show that the lock now names this process.
    ASSERT_TRUE(QLockFile(guard->LockFilePath()).getLockInfo(&holder, nullptr, nullptr));
    EXPECT_EQ(holder, QCoreApplication::applicationPid());
    EXPECT_FALSE(QFileInfo(guard->ServerPath()).isFile()) << "the left socket file is replaced by a listening one";
}

TEST_F(TXJustOneTest, ALockThatCannotBeTakenButHasNoAnsweringHolderLetsTheProgramStart)
{
    // The folder does not exist, so no lock file can be created and nobody can answer.
    auto guard = std::make_unique<TXJustOne>(QStringLiteral("Brikkon"), Folder.filePath(QStringLiteral("missing")));
    guard->AnswerTimeoutMs = 100;
    guard->Loaded();
    EXPECT_FALSE(guard->AnotherCopyRuns());
    EXPECT_TRUE(guard->OwnsMutex);
}

}  // namespace
}  // namespace brikkon
