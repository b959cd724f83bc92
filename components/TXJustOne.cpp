#include "components/TXJustOne.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace brikkon {

namespace {

constexpr int MaxNameLength = 255;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray OpenRequest = QByteArrayLiteral("open ");
const QByteArray Acknowledgement = QByteArrayLiteral("ok\n");
// A request with a path of PATH_MAX bytes fits, in base64.
constexpr qint64 MaxRequestLength = 8192;
// Between two questions to a silent holder.
constexpr int PollMs = 100;

QString DefaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

}  // namespace

TXJustOne::TXJustOne(QString name, QString folder, QObject* parent)
    : QObject(parent)
    , name_(std::move(name))
    , folder_(folder.isEmpty() ? DefaultFolder() : std::move(folder))
{
}

TXJustOne::~TXJustOne()
{
    ReleaseInstance();
}

void TXJustOne::Loaded()
{
    CheckInstance();
}

// The user's id is part of the name: in a shared temp folder two players'
// copies must not see each other.
QString TXJustOne::BasePath() const
{
    QString base = name_.left(MaxNameLength);
    base.replace(u'/', u'_');
    return QDir(folder_).filePath(base + u'-' + QString::number(::getuid()));
}

QString TXJustOne::LockFilePath() const
{
    return BasePath() + QStringLiteral(".lock");
}

QString TXJustOne::ServerPath() const
{
    return BasePath() + QStringLiteral(".socket");
}

void TXJustOne::CheckInstance()
{
    ReleaseInstance();
    anotherCopyRuns_ = false;
    lock_ = std::make_unique<QLockFile>(LockFilePath());
    // Never stale by age: a lock is stale only when its holder is gone,
    // which QLockFile finds from the process id stored in it.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        Listen();
    } else {
        // A lock that could not be made has no holder to wait for: only an
        // answer makes this copy give way.
        anotherCopyRuns_ = lock_->error() == QLockFile::LockFailedError ? WaitForHolder(Request())
                                                                         : AskRunningCopy(Request());
    }
    OwnsMutex = true;
}

QByteArray TXJustOne::Request() const
{
    if (Document.isEmpty())
        return RaiseRequest;
    return OpenRequest + Document.toUtf8().toBase64() + '\n';
}

bool TXJustOne::WaitForHolder(const QByteArray& request)
{
    // One request per connection, kept open: a holder that wakes up answers
    // every request waiting for it, and a file must be opened once.
    QLocalSocket socket;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (socket.state() != QLocalSocket::ConnectedState && !socket.canReadLine()) {
            socket.abort();
            socket.connectToServer(ServerPath());
            if (socket.waitForConnected(PollMs)) {
                socket.write(request);
                socket.waitForBytesWritten(AnswerTimeoutMs);
            }
        }
        if (socket.state() == QLocalSocket::ConnectedState && !socket.canReadLine())
            socket.waitForReadyRead(PollMs);
        // Any answer says the holder runs.
        if (socket.canReadLine())
            return true;
        // Succeeds once the holder is gone: QLockFile takes over the lock
        // of a process that no longer runs.
        if (lock_->tryLock(PollMs)) {
            Listen();
            return false;
        }
        if (clock.elapsed() >= HolderWaitMs)
            return true;
    }
}

void TXJustOne::ReleaseInstance()
{
    if (!OwnsMutex)
        return;
    delete server_;
    server_ = nullptr;
    lock_.reset();  // unlocks, and so removes the file, when this copy held it
    OwnsMutex = false;
}

void TXJustOne::Listen()
{
    // A socket left by a copy that was killed would refuse the new one; the
    // lock says no living copy owns it.
    QLocalServer::removeServer(ServerPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TXJustOne::Answer);
    server_->listen(ServerPath());
}

void TXJustOne::Answer()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine(MaxRequestLength);
            const bool open = request.startsWith(OpenRequest) && request.endsWith('\n');
            if ((request == RaiseRequest || open) && BringToFront)
                BringToFront();
            if (open && OpenFile)
                OpenFile(QString::fromUtf8(QByteArray::fromBase64(request.sliced(OpenRequest.size()).chopped(1))));
            socket->write(Acknowledgement);
            socket->disconnectFromServer();
        });
    }
}

bool TXJustOne::AskRunningCopy(const QByteArray& request) const
{
    QLocalSocket socket;
    socket.connectToServer(ServerPath());
    if (!socket.waitForConnected(AnswerTimeoutMs))
        return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(AnswerTimeoutMs))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!socket.canReadLine()) {
        const int left = AnswerTimeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return false;
    }
    return socket.readLine(64) == Acknowledgement;
}

}  // namespace brikkon
