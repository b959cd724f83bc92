#include "app/AtomicFile.h"

#include "core/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

namespace brikkon {

// QSaveFile is not used: after a write cut short by a full disk it still
// commits the truncated file over the good one.
bool WriteFileAtomically(const QString& path, QByteArrayView data)
{
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    return WriteBytesAtomically(
        target, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), std::size_t(data.size())));
}

bool SomethingAt(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ELOOP;
}

} // namespace brikkon
