// The embedded artwork: every picture the window and the dialogs ask for is
// registered under its path, with its exact size and the properties the
// painting code relies on.
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Expected {
    QString path;
    int width;
    int height;
};

std::vector<int> blockIds()
{
    std::vector<int> ids;
    for (int set = 0; set <= 6; ++set)
        for (int picture = 1; picture <= 6; ++picture)
            ids.push_back(10 * set + picture);
    return ids;
}

QString blockPath(int id, bool hd)
{
    return QStringLiteral(":/blocks/%1%2.png").arg(hd ? QStringLiteral("hd/") : QString()).arg(id);
}

const std::vector<Expected>& glyphStrips()
{
    static const std::vector<Expected> strips = {
        {":/glyphs/BBCOK.png", 44, 22},
        {":/glyphs/BBCCANCEL.png", 44, 22},
        {":/glyphs/BBCYES.png", 36, 18},
    };
    return strips;
}

bool fullyOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

} // namespace

TEST(ArtworkResources, EveryPictureIsEmbeddedAtItsExactSize)
{
    std::vector<Expected> expected = {
        {":/background/99.png", 634, 436}, {":/background/99-hd.png", 1268, 872}, {":/misc/smile.png", 32, 32},
        {":/misc/icon.png", 256, 256},     {":/misc/icon-32.png", 32, 32},
    };
    for (int id : blockIds()) {
        expected.push_back({blockPath(id, false), 16, 16});
        expected.push_back({blockPath(id, true), 64, 64});
    }
    expected.insert(expected.end(), glyphStrips().begin(), glyphStrips().end());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path.toStdString());
        const QImage image(e.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(e.width, e.height));
    }
}

// The well stretches a block picture over its whole cell: a transparent
// pixel would let whatever was painted there before show through.
TEST(ArtworkResources, BlockPicturesAndBackgroundHaveNoTransparentPixels)
{
    for (int id : blockIds())
        for (bool hd : {false, true}) {
            SCOPED_TRACE(blockPath(id, hd).toStdString());
            EXPECT_TRUE(fullyOpaque(QImage(blockPath(id, hd))));
        }
    EXPECT_TRUE(fullyOpaque(QImage(":/background/99.png")));
}

// The button takes the colour of a strip's bottom-left pixel as transparent
// and recolours only white and grey in the disabled picture, so a strip must
// be opaque, olive in that corner, and its disabled half must hold nothing
// but olive, white and grey.
TEST(ArtworkResources, GlyphStripsAreOpaqueOnOliveWithATwoToneDisabledPicture)
{
    const QRgb olive = qRgb(128, 128, 0), white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
    for (const Expected& e : glyphStrips()) {
        SCOPED_TRACE(e.path.toStdString());
        const QImage strip(e.path);
        ASSERT_FALSE(strip.isNull());
        EXPECT_TRUE(fullyOpaque(strip));
        EXPECT_EQ(strip.pixel(0, strip.height() - 1) & 0xFFFFFF, olive & 0xFFFFFF);
        int greyPixels = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = strip.width() / 2; x < strip.width(); ++x) {
                const QRgb p = strip.pixel(x, y) | 0xFF000000;
                EXPECT_TRUE(p == olive || p == white || p == grey) << "pixel " << x << "," << y;
                greyPixels += p == grey;
            }
        EXPECT_GT(greyPixels, 10) << "the disabled picture shows no shape";
    }
}

TEST(ArtworkResources, IndicatorIsABadgeOnATransparentGround)
{
    const QImage smile(":/misc/smile.png");
    ASSERT_TRUE(smile.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(smile.pixel(corner)), 0);
    EXPECT_EQ(qAlpha(smile.pixel(16, 16)), 255);
}

// Color Tetris tells blocks apart by colour alone, so within every set the
// six pictures must differ clearly in their average colour.
TEST(ArtworkResources, SixPicturesOfEveryBlockSetHaveClearlyDifferentAverageColours)
{
    constexpr double minimumDistance = 60; // of 441 between black and white
    const auto average = [](const QImage& image) {
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
        const double n = image.width() * image.height();
        return std::vector<double>{r / n, g / n, b / n};
    };
    for (int set = 0; set <= 6; ++set) {
        std::vector<std::vector<double>> colours;
        for (int picture = 1; picture <= 6; ++picture)
            colours.push_back(average(QImage(blockPath(10 * set + picture, false))));
        for (size_t a = 0; a < colours.size(); ++a)
            for (size_t b = a + 1; b < colours.size(); ++b) {
                const double distance = std::hypot(colours[a][0] - colours[b][0], colours[a][1] - colours[b][1],
                                                   colours[a][2] - colours[b][2]);
                EXPECT_GE(distance, minimumDistance)
                    << "set " << set << ": pictures " << a + 1 << " and " << b + 1;
            }
    }
}
