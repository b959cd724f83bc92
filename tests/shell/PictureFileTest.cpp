/*
 * Checks that pictures are read according to their extension and that the skins folder is listed
 * as intended. Each test writes small files into a temporary folder of its own and passes their
 * paths to ReadPictureFile or ListSkins. A picture that is refused or cannot be decoded comes back
 * as a null QImage, and a missing skins folder gives an empty list.
 */
#include "PictureFixtures.h"

#include "shell/PictureFile.h"
#include "shell/SkinList.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PictureFileTest, BmpGifAndJpegDecodeByTheirExtensionInAnyCase)
{
    const QImage halves = TwoHalves();
    for (const QString& name : {u"a.bmp"_s, u"b.JPG"_s, u"c.jpeg"_s}) {
        const QImage read = ReadPictureFile(Write(name, Encoded(halves, name.endsWith(u"bmp") ? "BMP" : "JPEG")));
        ASSERT_EQ(read.size(), halves.size()) << name.toStdString();
        // JPEG is lossy, so the test takes one pixel from each half and asks only for a strong red
        // or blue.
        EXPECT_GT(qRed(read.pixel(2, 2)), 200) << name.toStdString();
        EXPECT_GT(qBlue(read.pixel(60, 40)), 200) << name.toStdString();
    }
    const QImage gif = ReadPictureFile(Write(u"d.Gif"_s, TwoPixelGif()));
    ASSERT_EQ(gif.size(), QSize(2, 1));
    EXPECT_EQ(gif.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(gif.pixel(1, 0), qRgb(0, 0, 255));
}

TEST_F(PictureFileTest, TheExtensionAloneChoosesTheFormat)
{
    EXPECT_TRUE(ReadPictureFile(Write(u"png-inside.jpg"_s, Encoded(TwoHalves(), "PNG"))).isNull());
    // A sound PNG is refused as well, since its extension is not among those read.
    EXPECT_TRUE(ReadPictureFile(Write(u"real.png"_s, Encoded(TwoHalves(), "PNG"))).isNull());
    EXPECT_TRUE(ReadPictureFile(Write(u"no-extension"_s, Encoded(TwoHalves(), "BMP"))).isNull());
}

// A BMP that declares 20000 x 20000 pixels in a 60-byte file: refused from
// its header, before any memory is asked for.
TEST_F(PictureFileTest, APictureDeclaringAnAbsurdSizeIsRefusedUnread)
{
    QByteArray bmp = Encoded(TwoHalves({4, 4}), "BMP");
    const qint32 side = 20000;
    // A BMP header holds the width at byte 18 and the height at byte 22, four bytes each; nothing
    // else is changed.
    bmp.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
    bmp.replace(22, 4, reinterpret_cast<const char*>(&side), 4);
    EXPECT_TRUE(ReadPictureFile(Write(u"huge.bmp"_s, bmp)).isNull());
    EXPECT_GT(qint64(side) * side, MaxPicturePixels);
}

TEST_F(PictureFileTest, SkinsAreThePicturesOfTheSkinsFolderInNameOrder)
{
    // Makes the parent folder that the files below need, and a directory whose name alone would
    // pass for a picture.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"skins/folder.jpg"_s));
    for (const QString& name : {u"night.JPG"_s, u"day.bmp"_s, u"notes.txt"_s})
        Write(u"skins/"_s + name, "x");
    EXPECT_EQ(ListSkins(dir.path()), (QStringList{dir.filePath(u"skins/day.bmp"_s), dir.filePath(u"skins/night.JPG"_s)}));
    EXPECT_TRUE(ListSkins(dir.filePath(u"nowhere"_s)).isEmpty());
    EXPECT_EQ(SkinName(u"/a/skins/Sea.Blue.jpeg"_s), u"Sea.Blue"_s);
}

}  // namespace
}  // namespace brikkon
