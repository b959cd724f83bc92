#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace brikkon {

// A temporary folder that is the working folder while the object lives, for
// code that writes beside itself ("oldgame.bks").
class ScratchFolder {
public:
    ScratchFolder() { QDir::setCurrent(folder_.path()); }
    ~ScratchFolder() { QDir::setCurrent(previous_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QString previous_ = QDir::currentPath();
    QTemporaryDir folder_;
};

}  // namespace brikkon
