// Background pictures: any bytes under any of the background extensions
// decode to nothing or to a picture of the asked size, and never to more
// pixels than the reader allows. The first byte chooses the extension (bits
// 0, 1 and 3) and whether the picture is stretched while it is read (bit 2).
#include "app/PictureFile.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzPicture.h"

#include <QGuiApplication>

using namespace brikkon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_background_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    if (size == 0)
        return 0;

    static const char* const extensions[] = {"bmp", "gif", "jpg", "JPEG", "png", "webp", "PNG", "WebP"};
    const std::uint8_t choice = data[0];
    const int extension = (choice & 3) | ((choice & 8) >> 1);
    const QString path =
        WriteFuzzFile(QStringLiteral("picture.") + QLatin1String(extensions[extension]), data + 1, size - 1);
    const QSize wanted = choice & 4 ? QSize(63, 44) : QSize();
    const QImage picture = ReadPictureFile(path, wanted);
    if (picture.isNull())
        return 0;
    if (wanted.isValid())
        FUZZ_CHECK(picture.size() == wanted);
    else
        FUZZ_CHECK(qint64(picture.width()) * picture.height() <= MaxPicturePixels);
    ReadEveryPixel(picture);
    return 0;
}
