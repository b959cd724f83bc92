#include "shell/AtomicFile.h"

#include "core/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>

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
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace brikkon
