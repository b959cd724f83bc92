#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace brikkon {

// The picture formats a background may come in, told apart by the file's
// extension alone (case-blind): "bmp", "gif", "png", "jpeg" for ".jpg" and
// ".jpeg", and "webp" where Qt's WebP reader is installed; empty for
// anything else.
QByteArray PictureFormatOf(const QString& path);
// The extensions PictureFormatOf accepts, lower case, without the dot.
QStringList PictureExtensions();

// A picture declaring more pixels than this is refused unread: a few bytes
// of header must not make the program ask for gigabytes.
inline constexpr qint64 MaxPicturePixels = 100'000'000;

// Decodes the background picture at path (a GIF's first frame) in the
// format its extension names, stretched to `size` when one is given (a JPEG
// is scaled while it is decoded, which is much faster than afterwards).
// Any failure, from a missing file to a damaged one, gives a null image.
QImage ReadPictureFile(const QString& path, QSize size = {});

}  // namespace brikkon
