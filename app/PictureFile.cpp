#include "app/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The JPEG reader fills a cut-off file with grey and calls it a success.
// Inside the compressed data every 0xFF byte is escaped, so the last
// start-of-scan marker must be followed by an end-of-image marker in a
// whole file.
bool JpegIsComplete(const QByteArray& bytes)
{
    const qsizetype scan = bytes.lastIndexOf("\xFF\xDA");
    return scan >= 0 && bytes.indexOf("\xFF\xD9", scan) > scan;
}

// The GIF reader decodes whatever follows any six bytes; every format is
// held to its signature here, so a file that does not start like its
// format is refused alike.
bool HasSignature(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "gif")
        return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
    if (format == "bmp")
        return bytes.startsWith("BM");
    if (format == "png")
        return bytes.startsWith("\x89PNG\r\n\x1A\n");
    if (format == "webp")
        return bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    return bytes.startsWith("\xFF\xD8");
}

// WebP comes with an optional reader plugin; without it a .webp file is no
// picture at all, like any other unknown extension.
bool CanReadWebp()
{
    static const bool installed = QImageReader::supportedImageFormats().contains("webp");
    return installed;
}

}  // namespace

QByteArray PictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "bmp"_L1 || suffix == "gif"_L1 || suffix == "png"_L1 || (suffix == "webp"_L1 && CanReadWebp()))
        return suffix.toLatin1();
    if (suffix == "jpg"_L1 || suffix == "jpeg"_L1)
        return "jpeg";
    return {};
}

QStringList PictureExtensions()
{
    QStringList extensions = {u"gif"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s, u"png"_s};
    if (CanReadWebp())
        extensions << u"webp"_s;
    return extensions;
}

QImage ReadPictureFile(const QString& path, QSize size)
{
    const QByteArray format = PictureFormatOf(path);
    QFile file(path);
    if (format.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!HasSignature(bytes, format) || (format == "jpeg" && !JpegIsComplete(bytes)))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The extension decides: a PNG named x.jpg is a damaged JPEG here.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize declared = reader.size();
    if (declared.isEmpty() || qint64(declared.width()) * declared.height() > MaxPicturePixels)
        return {};
    if (!size.isEmpty())
        reader.setScaledSize(size);
    QImage picture;
    if (!reader.read(&picture))
        return {};
    return picture;
}

}  // namespace brikkon
