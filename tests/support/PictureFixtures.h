#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace brikkon::testing {

// Red on the left half, blue on the right: easy to find again after any
// stretching and any lossy format.
inline QImage TwoHalves(QSize size = {64, 44})
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture;
}

inline QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Qt writes no GIF: a 2 x 1 GIF, red then blue, laid out by hand.
inline QByteArray TwoPixelGif()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen 2 x 1, 2-colour table
        255, 0, 0, 0, 0, 255,                                  // red, blue
        ',', 0, 0, 0, 0, 2, 0, 1, 0, 0,                        // image 2 x 1 at 0,0
        2, 2, 0x44, 0x0A, 0, ';'};                             // LZW min size 2: codes clear, 0, 1, end
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace brikkon::testing
