/*
 * Writes small pictures into a temporary folder and reads them back, to pin down that the
 * extension selects the decoder and that oversized pictures are refused. Refusal shows as a null
 * image. The last test covers the list of skins, which goes by file names and never needs the
 * files to decode.
 */
#include "support/PictureFixtures.h"

#include "app/PictureFile.h"
#include "app/SkinList.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

using testing::Encoded;
using testing::TwoHalves;
using testing::TwoPixelGif;
using testing::WriteFile;

class PictureFileTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // A helper that returns a value cannot use ASSERT_TRUE, so a failed write is recorded and
        // the test goes on.
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PictureFileTest, EveryBackgroundFormatDecodesByItsExtensionInAnyCase)
{
    const QImage halves = TwoHalves();
    const std::pair<QString, const char*> files[] = {
        {u"a.bmp"_s, "BMP"}, {u"b.JPG"_s, "JPEG"}, {u"c.jpeg"_s, "JPEG"}, {u"d.Png"_s, "PNG"}, {u"e.webp"_s, "WEBP"}};
    for (const auto& [name, format] : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = Encoded(halves, format);
        ASSERT_FALSE(bytes.isEmpty()) << "no writer for " << format;
        const QImage read = ReadPictureFile(Write(name, bytes));
        ASSERT_EQ(read.size(), halves.size());
        // JPEG does not keep colours exactly, so a clear red and a clear blue well inside each
        // half are enough. The GIF below is compared exactly.
        EXPECT_GT(qRed(read.pixel(2, 2)), 200);
        EXPECT_GT(qBlue(read.pixel(60, 40)), 200);
    }
    const QImage gif = ReadPictureFile(Write(u"d.Gif"_s, TwoPixelGif()));
    ASSERT_EQ(gif.size(), QSize(2, 1));
    EXPECT_EQ(gif.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(gif.pixel(1, 0), qRgb(0, 0, 255));
}

TEST_F(PictureFileTest, TheExtensionAloneChoosesTheFormat)
{
    EXPECT_TRUE(ReadPictureFile(Write(u"png-inside.jpg"_s, Encoded(TwoHalves(), "PNG"))).isNull());
    EXPECT_TRUE(ReadPictureFile(Write(u"bmp-inside.png"_s, Encoded(TwoHalves(), "BMP"))).isNull());
    EXPECT_TRUE(ReadPictureFile(Write(u"png-inside.webp"_s, Encoded(TwoHalves(), "PNG"))).isNull());
    // In this and the next case content and name do not contradict each other; the extension is
    // simply not one that is read.
    EXPECT_TRUE(ReadPictureFile(Write(u"real.tif"_s, Encoded(TwoHalves(), "TIFF"))).isNull());
    EXPECT_TRUE(ReadPictureFile(Write(u"no-extension"_s, Encoded(TwoHalves(), "BMP"))).isNull());
}

// A BMP that declares 20000 x 20000 pixels in a 60-byte file: refused from
// its header, before any memory is asked for.
TEST_F(PictureFileTest, APictureDeclaringAnAbsurdSizeIsRefusedUnread)
{
    QByteArray bmp = Encoded(TwoHalves({4, 4}), "BMP");
    const qint32 side = 20000;
    // A BMP header holds the width at byte 18 and the height at byte 22, each as a four-byte
    // integer.
    bmp.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
    bmp.replace(22, 4, reinterpret_cast<const char*>(&side), 4);
    EXPECT_TRUE(ReadPictureFile(Write(u"huge.bmp"_s, bmp)).isNull());
    QByteArray png = Encoded(TwoHalves({4, 4}), "PNG");
    // PNG stores its sizes with the highest byte first: 0x4E20 is 78 * 256 + 32 = 20000. Width and
    // height sit at bytes 16 and 20.
    const char bigEndianSide[4] = {0, 0, 0x4E, 0x20};  // 20000 in the header chunk
    png.replace(16, 4, bigEndianSide, 4);
    png.replace(20, 4, bigEndianSide, 4);
    EXPECT_TRUE(ReadPictureFile(Write(u"huge.png"_s, png)).isNull());
    // The declared 400,000,000 pixels must stay above the limit; if the limit were raised past
    // them, this test would need a larger side.
    EXPECT_GT(qint64(side) * side, MaxPicturePixels);
}

TEST_F(PictureFileTest, SkinsAreThePicturesOfTheSkinsFolderInNameOrder)
{
    // A folder with a picture's extension must not show up among the skins.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"skins/folder.jpg"_s));
    for (const QString& name : {u"night.JPG"_s, u"day.bmp"_s, u"notes.txt"_s, u"sea.PNG"_s, u"dusk.webp"_s})
        Write(u"skins/"_s + name, "x");
    EXPECT_EQ(ListSkins(dir.path()),
              (QStringList{dir.filePath(u"skins/day.bmp"_s), dir.filePath(u"skins/dusk.webp"_s),
                           dir.filePath(u"skins/night.JPG"_s), dir.filePath(u"skins/sea.PNG"_s)}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(ListSkins(dir.filePath(u"nowhere"_s)).isEmpty());
    // Only the last extension is removed, so a dot within the name survives.
    EXPECT_EQ(SkinName(u"/a/skins/Sea.Blue.jpeg"_s), u"Sea.Blue"_s);
}

}  // namespace
}  // namespace brikkon
