/*
 * Keeps the statistics in one file and moves a file that Load rejects out of the way. Load has
 * PlayerStatistics parse the bytes and falls back to empty counts; Save makes the folder first and
 * writes nothing without it.
 */
#include "app/StatisticsFile.h"

#include "app/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

// The first of path.damaged, path.damaged.2, ... that is free.
QString SetAside(const QString& path)
{
    const QString first = path + u".damaged"_s;
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? first : first + u'.' + QString::number(n);
        if (!SomethingAt(name))
            return QFile::rename(path, name) ? name : QString();
    }
}

}  // namespace

StatisticsFile::StatisticsFile(QString path)
    : path_(std::move(path))
{
}

StatisticsFile::Loaded StatisticsFile::Load() const
{
    QFile file(path_);
    if (!file.exists())
        return {};
    // A file too big to be ours is damaged as well.
    constexpr qint64 Largest = 64 * 1024;
    // One byte past the limit is enough: a larger file yields 65537 bytes and fails the size check
    // below without being read whole.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(Largest + 1) : QByteArray();
    file.close();
    if (std::optional<PlayerStatistics> read = PlayerStatistics::FromBytes(bytes); read && bytes.size() <= Largest)
        return {std::move(*read), {}};
    return {{}, SetAside(path_)};
}

bool StatisticsFile::Save(const PlayerStatistics& statistics) const
{
    return QDir().mkpath(QFileInfo(path_).absolutePath()) && WriteFileAtomically(path_, statistics.ToBytes());
}

}  // namespace brikkon
