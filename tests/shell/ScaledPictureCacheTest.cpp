/*
 * Checks that ScaledPictureCache gives back a stored picture only for the same source key and the
 * same size. Each test stores a small picture and loads it under matching or changed conditions.
 * When the file is damaged, cannot be written or was never named, Load must answer with a null
 * QImage.
 */
#include "shell/ScaledPictureCache.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// Neighbouring pixels differ, so a shifted or lossy copy would not compare equal.
QImage Gradient(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return picture;
}

class ScaledPictureCacheTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The folder sub does not exist yet, so Store has to make it.
    QString file = dir.filePath(QStringLiteral("sub/background.cache"));
    ScaledPictureCache cache{file};
};

TEST_F(ScaledPictureCacheTest, APictureComesBackForItsSourceAndSizeOnly)
{
    const QImage picture = Gradient({40, 30});
    cache.Store(QStringLiteral("a.png:1"), picture);
    EXPECT_EQ(cache.Load(QStringLiteral("a.png:1"), {40, 30}), picture);
    EXPECT_TRUE(cache.Load(QStringLiteral("a.png:2"), {40, 30}).isNull());
    EXPECT_TRUE(cache.Load(QStringLiteral("a.png:1"), {40, 31}).isNull());
}

TEST_F(ScaledPictureCacheTest, AShortenedOrGarbledFileReadsAsNothing)
{
    cache.Store(QStringLiteral("a"), Gradient({40, 30}));
    QFile stored(file);
    // One byte less must be enough for the file to be refused.
    ASSERT_TRUE(stored.resize(stored.size() - 1));
    EXPECT_TRUE(cache.Load(QStringLiteral("a"), {40, 30}).isNull());
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write("not a picture at all");
    stored.close();
    EXPECT_TRUE(cache.Load(QStringLiteral("a"), {40, 30}).isNull());
}

TEST_F(ScaledPictureCacheTest, WithoutAFileNothingIsKeptAndNothingBreaks)
{
    ScaledPictureCache none{QString()};
    none.Store(QStringLiteral("a"), Gradient({4, 4}));
    EXPECT_TRUE(none.Load(QStringLiteral("a"), {4, 4}).isNull());
    // Linux lets nobody create folders under /proc, so nothing can be stored here even by root.
    ScaledPictureCache unwritable{QStringLiteral("/proc/brikkon/background.cache")};
    unwritable.Store(QStringLiteral("a"), Gradient({4, 4}));
    EXPECT_TRUE(unwritable.Load(QStringLiteral("a"), {4, 4}).isNull());
}

}  // namespace
}  // namespace brikkon
