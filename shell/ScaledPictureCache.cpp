/*
 * Stores one picture as a short header followed by its raw 32-bit pixels, and maps those pixels
 * back as a QImage. Store writes the header through QDataStream, and Load reads the same fields in
 * the same order, so a change to either side needs the other changed and Version raised. Each
 * failed step in Load ends in a null image.
 */
#include "shell/ScaledPictureCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

constexpr quint32 Magic = 0x424B4247;  // "BKBG"
constexpr quint32 Version = 1;
constexpr QImage::Format Format = QImage::Format_RGB32;

}  // namespace

ScaledPictureCache::ScaledPictureCache(QString file)
    : file_(std::move(file))
{
}

QString ScaledPictureCache::DefaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/brikkon/background.cache"_s;
}

// The pixels are mapped, not read: the picture costs nothing until it is
// painted. The file is only ever replaced by renaming a new one over it, so
// the mapped one stays intact for as long as the picture lives.
QImage ScaledPictureCache::Load(const QString& source, QSize size) const
{
    if (file_.isEmpty())
        return {};
    auto file = std::make_unique<QFile>(file_);
    if (!file->open(QIODevice::ReadOnly))
        return {};
    QDataStream in(file.get());
    quint32 magic = 0;
    quint32 version = 0;
    qint32 width = 0;
    qint32 height = 0;
    QString storedSource;
    in >> magic >> version >> width >> height >> storedSource;
    // The stream status comes first because a short file leaves fields unset. The source and size
    // tests turn away a picture made for another background or window size.
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version || storedSource != source
        || QSize(width, height) != size || size.isEmpty())
        return {};
    const qint64 bytesPerLine = qint64(width) * 4;
    const qint64 bytes = bytesPerLine * height;
    // The rest of the file must be exactly the pixels: 100 x 50 needs 20000 bytes. A shorter file
    // would put part of the image outside the mapped data.
    if (file->size() - file->pos() != bytes)
        return {};
    const uchar* pixels = file->map(file->pos(), bytes);
    if (!pixels)
        return {};
    // The mapping lasts only as long as its QFile, so the image takes ownership and deletes the
    // file when its last copy lets go of the pixels.
    QFile* mapping = file.release();
    return QImage(pixels, width, height, bytesPerLine, Format, [](void* f) { delete static_cast<QFile*>(f); },
                  mapping);
}

void ScaledPictureCache::Store(const QString& source, const QImage& picture) const
{
    if (file_.isEmpty() || picture.isNull())
        return;
    // Four bytes a pixel leave no padding at row ends, which matches the length Load computes.
    const QImage pixels = picture.convertToFormat(Format);
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out << Magic << Version << qint32(pixels.width()) << qint32(pixels.height()) << source;
    out.writeRawData(reinterpret_cast<const char*>(pixels.constBits()), static_cast<int>(pixels.sizeInBytes()));
    // Without commit, QSaveFile discards what was written and the old file stays.
    if (out.status() == QDataStream::Ok)
        file.commit();
}

}  // namespace brikkon
