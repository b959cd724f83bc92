#include "app/FileProblem.h"

#include "lang/MessageTable.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// In the system's language, as strerror gives it.
QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString ReadProblem(const QString& path, const MessageTable& messages)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return SystemText(errno);
    if (!S_ISREG(info.st_mode))
        return messages[MessageId::NotARegularFile];
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SystemText(errno);
    ::close(fd);
    // The system hands the bytes over: the game refused what they hold.
    return messages[MessageId::DamagedFile];
}

// A save writes a new file beside the target and renames it over the
// target, so a folder that refuses a new file tells why.
QString WriteProblem(const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return SystemText(EISDIR);
    const QByteArray probe = QFile::encodeName(target.absolutePath() + u"/.brikkon-probe-"_s
                                               + QString::number(::getpid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? QString() : SystemText(errno);
    ::close(fd);
    ::unlink(probe.constData());
    return {};
}

QString FileErrorText(const QString& message, const QString& path, const QString& reason)
{
    const QString file = u'\'' + path + u'\'';
    return message + u'\n' + (reason.isEmpty() ? file : file + u": "_s + reason);
}

}  // namespace brikkon
