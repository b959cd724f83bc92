#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace brikkon {

// Keeps a second copy of the program from running. The lock is a lock file
// named by the application title and the user, in the user's runtime folder;
// beside it the first copy listens on a local socket, through which a later
// copy asks it to come to the front or hands it a file. A later copy whose
// lock's holder lives but does not answer yet (it is still starting) keeps
// asking while the holder lives, up to HolderWaitMs, and starts only once
// the holder is gone: two copies never run side by side. Only a lock that
// cannot be made at all (no folder for it) lets a copy start unguarded.
class TXJustOne : public QObject {
    Q_OBJECT
public:
    // name: the lock's name, the application title. folder: where the lock
    // and the socket live; empty: $XDG_RUNTIME_DIR, else the temp folder.
    explicit TXJustOne(QString name, QString folder = {}, QObject* parent = nullptr);
    ~TXJustOne() override;

    // Run in the first copy when a later one asks it to come forward.
    std::function<void()> BringToFront;
    // Run in the first copy, after BringToFront, with the file a later copy
    // was started with (an absolute path).
    std::function<void(const QString&)> OpenFile;
    // The file this copy was started with; when another copy runs it is
    // handed over instead of opened here.
    QString Document;
    // How long a later copy waits for one answer of the first one.
    int AnswerTimeoutMs = 1000;
    // How long a later copy waits for a silent holder to answer or end.
    int HolderWaitMs = 10000;

    // The form has been loaded: runs the guard.
    void Loaded();

    // Set by CheckInstance: this copy must end without showing its window.
    bool AnotherCopyRuns() const { return anotherCopyRuns_; }
    bool OwnsMutex = false;

    QString LockFilePath() const;
    QString ServerPath() const;

private:
    void CheckInstance();
    void ReleaseInstance();
    QString BasePath() const;
    // Sends a request to the copy holding the lock; true when it answered.
    bool AskRunningCopy(const QByteArray& request) const;
    // The lock is held: true when this copy must give way (the holder
    // answered, or lived on without answering), false once it holds the lock.
    bool WaitForHolder(const QByteArray& request);
    QByteArray Request() const;
    void Listen();
    void Answer();

    QString name_;
    QString folder_;
    bool anotherCopyRuns_ = false;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace brikkon
