// The background picture cache: a damaged cache file yields no picture or a
// picture whose every pixel can be read.
#include "shell/ScaledPictureCache.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzPicture.h"

using namespace brikkon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("background.cache"), data, size);
    const ScaledPictureCache cache(path);
    // The seeds were stored from "seed" at 8 x 6.
    const QImage picture = cache.Load(QStringLiteral("seed"), QSize(8, 6));
    if (!picture.isNull()) {
        FUZZ_CHECK(picture.size() == QSize(8, 6));
        ReadEveryPixel(picture);
    }
    return 0;
}
