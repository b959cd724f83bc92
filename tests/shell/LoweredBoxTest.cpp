#include "shell/BackgroundView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace brikkon {
namespace {

// The frame must read as a whole sunken box on a dark picture and on a
// bright one: every side stands out, the top and left darker than the
// bottom and right.
TEST(LoweredBox, EverySideShowsOnDarkAndBrightPicturesDarkAboveLightBelow)
{
    for (const QColor& picture : {QColor(Qt::black), QColor(20, 30, 60), QColor(Qt::white)}) {
        SCOPED_TRACE(picture.name().toStdString());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(picture);
        {
            QPainter painter(&image);
            PaintLoweredBox(painter, QRect(5, 5, 30, 20));
        }
        const auto lightness = [&image](int x, int y) { return image.pixelColor(x, y).lightness(); };
        const auto standsOut = [&](int x, int y) {
            return std::abs(lightness(x, y) - picture.lightness()) > 40
                || std::abs(lightness(x + 1, y + 1) - picture.lightness()) > 40;
        };
        EXPECT_TRUE(standsOut(20, 5)) << "top";
        EXPECT_TRUE(standsOut(5, 15)) << "left";
        EXPECT_TRUE(standsOut(20, 23)) << "bottom";
        EXPECT_TRUE(standsOut(33, 15)) << "right";
        EXPECT_LT(lightness(20, 5), lightness(20, 24));
        EXPECT_LT(lightness(5, 15), lightness(34, 15));
        EXPECT_EQ(image.pixelColor(20, 15), picture);  // the inside is left alone
        EXPECT_EQ(image.pixelColor(20, 4), picture);   // nothing outside the box
    }
}

}  // namespace
}  // namespace brikkon
