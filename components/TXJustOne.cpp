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
const QByteArray PingRequest = QByteArrayLiteral("ping\n");
const QByteArray Acknowledgement = QByteArrayLiteral("ok\n");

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

void TXJustOne::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        CheckInstance();
    else
        ReleaseInstance();
}

void TXJustOne::Loaded()
{
    if (enabled_)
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
        if (AlreadyExist)
            AlreadyExist();
        // Whatever kept the lock from us, only a holder that answers makes
        // this copy give way.
        anotherCopyRuns_ = AskRunningCopy(SwitchToPrevious ? RaiseRequest : PingRequest);
    }
    OwnsMutex = true;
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
            const QByteArray request = socket->readLine(64);
            if (request == RaiseRequest && BringToFront)
                BringToFront();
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
