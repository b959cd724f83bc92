#include "components/TBitBtnWithColor.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

using Kind = TBitBtnWithColorKind;
using Layout = TButtonLayout;

const QColor kOlive(128, 128, 0);

// A strip of `count` pictures of size x size on olive, each with a red
// square in its middle.
QImage Strip(int size, int count)
{
    QImage strip(size * count, size, QImage::Format_RGB32);
    strip.fill(kOlive);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i)
        painter.fillRect(i * size + size / 4, size / 4, size / 2, size / 2, Qt::red);
    return strip;
}

bool Contains(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
    return false;
}

struct PlacementCase {
    const char* name;
    QSize face, glyph, caption;
    Layout layout;
    int margin, spacing;
    QPoint glyphAt, captionAt;
};

class PlaceGlyphAndCaptionTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceGlyphAndCaptionTest, PlacesGlyphAndCaptionExactly)
{
    const PlacementCase& c = GetParam();
    const GlyphCaptionPlacement place = PlaceGlyphAndCaption(c.face, c.glyph, c.caption, c.layout, c.margin, c.spacing);
    EXPECT_EQ(place.glyph.topLeft(), c.glyphAt);
    EXPECT_EQ(place.glyph.size(), c.glyph);
    EXPECT_EQ(place.caption.topLeft(), c.captionAt);
    EXPECT_EQ(place.caption.size(), c.caption);
}

// Face 100 x 30 (or 100 x 60 for top and bottom), glyph 18 x 18, caption 20 x 14.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlaceGlyphAndCaptionTest,
    testing::Values(
        PlacementCase{"CentredWithSpacing4", {100, 30}, {18, 18}, {20, 14}, Layout::blGlyphLeft, -1, 4, {29, 6}, {51, 8}},
        PlacementCase{"CentredAndSpread", {100, 30}, {18, 18}, {20, 14}, Layout::blGlyphLeft, -1, -1, {20, 6}, {58, 8}},
        PlacementCase{"MarginGivenSpread", {100, 30}, {18, 18}, {20, 14}, Layout::blGlyphLeft, 5, -1, {5, 6}, {51, 8}},
        PlacementCase{"GlyphRight", {100, 30}, {18, 18}, {20, 14}, Layout::blGlyphRight, -1, 4, {53, 6}, {29, 8}},
        PlacementCase{"GlyphTop", {100, 60}, {18, 18}, {20, 14}, Layout::blGlyphTop, -1, 4, {41, 12}, {40, 34}},
        PlacementCase{"GlyphBottom", {100, 60}, {18, 18}, {20, 14}, Layout::blGlyphBottom, -1, 4, {41, 30}, {40, 12}},
        PlacementCase{"NoGlyphDropsSpacing", {100, 30}, {0, 0}, {20, 14}, Layout::blGlyphLeft, -1, 4, {40, 15}, {40, 8}},
        PlacementCase{"NoCaptionDropsSpacing", {100, 30}, {18, 18}, {0, 0}, Layout::blGlyphLeft, -1, 4, {41, 6}, {59, 15}},
        PlacementCase{"TooNarrowTruncatesTowardZero", {10, 30}, {18, 18}, {20, 14}, Layout::blGlyphLeft, -1, 4,
                      {-15, 6}, {7, 8}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

struct KindCase {
    Kind kind;
    bool isDefault, isCancel;
    int modalResult;
};

TEST(TBitBtnWithColorTest, EachKindPresetsDefaultCancelResultAndTwoPictures)
{
    const KindCase cases[] = {
        {Kind::bkOK, true, false, mrOk},         {Kind::bkCancel, false, true, mrCancel},
        {Kind::bkHelp, false, false, mrNone},    {Kind::bkYes, true, false, mrYes},
        {Kind::bkNo, false, true, mrNo},         {Kind::bkClose, false, false, mrNone},
        {Kind::bkAbort, false, false, mrAbort},  {Kind::bkRetry, false, false, mrRetry},
        {Kind::bkIgnore, false, false, mrIgnore}, {Kind::bkAll, false, false, mrAll},
    };
    for (const KindCase& c : cases) {
        TBitBtnWithColor button;
        button.SetDefault(!c.isDefault);
        button.SetCancel(!c.isCancel);
        button.SetModalResult(99);
        button.SetKind(c.kind);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(button.Kind(), c.kind);
        EXPECT_EQ(button.Default(), c.isDefault);
        EXPECT_EQ(button.Cancel(), c.isCancel);
        EXPECT_EQ(button.ModalResult(), c.modalResult);
        EXPECT_EQ(button.NumGlyphs(), 2);
    }
}

TEST(TBitBtnWithColorTest, CustomKindLeavesEverythingAsItWas)
{
    TBitBtnWithColor button;
    button.setText("Apply");
    button.SetModalResult(mrAbort);
    button.SetKind(Kind::bkCustom);
    EXPECT_EQ(button.Kind(), Kind::bkCustom);
    EXPECT_EQ(button.ModalResult(), mrAbort);
    EXPECT_EQ(button.text(), "Apply");
}

TEST(TBitBtnWithColorTest, KindReadsBackAsCustomOnceItsPresetsAreChangedAndKeepsIt)
{
    const std::function<void(TBitBtnWithColor&)> changes[] = {
        [](TBitBtnWithColor& b) { b.SetModalResult(mrRetry); },
        [](TBitBtnWithColor& b) { b.SetDefault(false); },
        [](TBitBtnWithColor& b) { b.SetCancel(true); },
        [](TBitBtnWithColor& b) { b.SetGlyph(Strip(18, 2)); },
    };
    for (const auto& change : changes) {
        TBitBtnWithColor button;
        button.SetKind(Kind::bkOK);
        change(button);
        EXPECT_EQ(button.Kind(), Kind::bkCustom);
        button.SetModalResult(mrOk);
        button.SetDefault(true);
        button.SetCancel(false);
        EXPECT_EQ(button.Kind(), Kind::bkCustom);
    }
}

TEST(TBitBtnWithColorTest, ColourSetAfterAKindWithAGlyphMakesTheKindCustom)
{
    TBitBtnWithColor before;
    before.SetColor(Qt::white);
    before.SetKind(Kind::bkOK);
    EXPECT_EQ(before.Kind(), Kind::bkOK);

    TBitBtnWithColor after;
    after.SetKind(Kind::bkOK);
    if (after.Glyph().isNull())
        GTEST_SKIP() << "the kind pictures are not linked into this build";
    after.SetColor(Qt::white);
    EXPECT_EQ(after.Kind(), Kind::bkCustom);
}

TEST(TBitBtnWithColorTest, SettingAKindEmptiesTheCaption)
{
    TBitBtnWithColor button;
    button.setText("Save");
    button.SetKind(Kind::bkOK);
    EXPECT_EQ(button.text(), "");
}

TEST(TBitBtnWithColorTest, GlyphWidthOverHeightGivesNumGlyphsBelowFiveElseOne)
{
    const struct {
        QSize size;
        int numGlyphs;
    } cases[] = {{{54, 18}, 3}, {{90, 18}, 1}, {{72, 18}, 4}, {{18, 18}, 1}, {{50, 18}, 2}};
    for (const auto& c : cases) {
        TBitBtnWithColor button;
        button.SetNumGlyphs(2);
        QImage strip(c.size, QImage::Format_RGB32);
        strip.fill(kOlive);
        button.SetGlyph(strip);
        EXPECT_EQ(button.NumGlyphs(), c.numGlyphs) << c.size.width() << "x" << c.size.height();
    }
}

TEST(TBitBtnWithColorTest, NumGlyphsIsKeptWithinOneToFour)
{
    TBitBtnWithColor button;
    button.SetNumGlyphs(7);
    EXPECT_EQ(button.NumGlyphs(), 4);
    button.SetNumGlyphs(0);
    EXPECT_EQ(button.NumGlyphs(), 1);
}

TEST(TBitBtnWithColorTest, MarginBelowMinusOneIsRefused)
{
    TBitBtnWithColor button;
    button.SetMargin(3);
    button.SetMargin(-2);
    EXPECT_EQ(button.Margin(), 3);
    button.SetMargin(-1);
    EXPECT_EQ(button.Margin(), -1);
}

class WhiteButtonPaintTest : public testing::Test {
protected:
    WhiteButtonPaintTest()
    {
        button.resize(80, 30);
        button.SetColor(Qt::white);
        button.SetGlyph(Strip(18, 1));
    }
    QImage Picture() { return button.grab().toImage(); }
    QRgb Role(QPalette::ColorRole role) const { return button.palette().color(role).rgb(); }

    TBitBtnWithColor button;
};

TEST_F(WhiteButtonPaintTest, UpFaceIsWhiteInsideARaisedEdgeAndTheGlyphOnWhite)
{
    const QImage image = Picture();
    EXPECT_EQ(image.pixel(0, 0), Role(QPalette::Midlight));
    EXPECT_EQ(image.pixel(1, 1), Role(QPalette::Light));
    EXPECT_EQ(image.pixel(79, 29), Role(QPalette::Shadow));
    EXPECT_EQ(image.pixel(78, 28), Role(QPalette::Dark));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(77, 27), qRgb(255, 255, 255));
    EXPECT_TRUE(Contains(image, Qt::red));
    EXPECT_FALSE(Contains(image, kOlive));
}

TEST_F(WhiteButtonPaintTest, PressedFaceIsWhiteInsideAShadowBorder)
{
    button.setDown(true);
    const QImage image = Picture();
    EXPECT_EQ(image.pixel(0, 0), Role(QPalette::Dark));
    EXPECT_EQ(image.pixel(79, 29), Role(QPalette::Dark));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(78, 28), qRgb(255, 255, 255));
    EXPECT_FALSE(Contains(image, kOlive));
}

TEST_F(WhiteButtonPaintTest, DisabledButtonWithOnePictureShowsTheShapeEmbossed)
{
    button.setEnabled(false);
    const QImage image = Picture();
    EXPECT_FALSE(Contains(image, Qt::red));
    EXPECT_FALSE(Contains(image, kOlive));
    EXPECT_TRUE(Contains(image, QColor(Role(QPalette::Dark))));
    EXPECT_EQ(image.pixel(40, 2), qRgb(255, 255, 255));
}

TEST_F(WhiteButtonPaintTest, DisabledButtonWithTwoPicturesShowsTheSecondWithWhiteAndGreyMapped)
{
    QImage strip = Strip(18, 2);
    strip.setPixelColor(18 + 1, 1, Qt::white);
    strip.setPixelColor(18 + 2, 1, QColor(128, 128, 128));
    strip.setPixelColor(18 + 9, 9, Qt::blue);  // marks the second picture
    button.SetGlyph(strip);
    button.setEnabled(false);
    QPalette palette = button.palette();
    palette.setColor(QPalette::Light, QColor(250, 240, 230));
    palette.setColor(QPalette::Dark, QColor(90, 80, 70));
    button.setPalette(palette);

    const QImage image = Picture();
    EXPECT_TRUE(Contains(image, Qt::blue));
    EXPECT_TRUE(Contains(image, QColor(250, 240, 230)));
    EXPECT_FALSE(Contains(image, QColor(128, 128, 128)));
}

TEST_F(WhiteButtonPaintTest, ANewColourRepaintsFaceAndGlyphBackground)
{
    (void)Picture();  // fills the picture cache with the white pictures
    const QColor sky(166, 202, 240);
    button.SetColor(sky);
    const QImage image = Picture();
    // Face (3, 3, 74, 24) inside edge and border; the 18 x 18 glyph alone centres at (31, 6).
    EXPECT_EQ(image.pixel(3, 3), sky.rgb());
    EXPECT_EQ(image.pixel(31, 6), sky.rgb());
    EXPECT_EQ(image.pixel(40, 15), qRgb(255, 0, 0));
}

class ModalResultTest : public testing::Test {
protected:
    ModalResultTest() : button(new TBitBtnWithColor(&dialog)) {}

    // Runs the dialog modally, clicking the button once the loop runs.
    int ExecAndClick()
    {
        QTimer::singleShot(0, button, &QAbstractButton::click);
        QTimer::singleShot(2000, &dialog, [this] { dialog.done(-1); });  // never hang the suite
        return dialog.exec();
    }

    QDialog dialog;
    TBitBtnWithColor* button;
};

TEST_F(ModalResultTest, ClickEndsTheDialogWithTheButtonsResultAfterTheHandlerRan)
{
    button->SetModalResult(mrYes);
    bool visibleInHandler = false;
    button->OnClick = [&] { visibleInHandler = dialog.isVisible(); };
    EXPECT_EQ(ExecAndClick(), mrYes);
    EXPECT_TRUE(visibleInHandler);
}

TEST_F(ModalResultTest, HandlerThatClearsTheResultKeepsTheDialogOpen)
{
    button->SetModalResult(mrOk);
    button->OnClick = [&] {
        dialog.setResult(mrNone);
        QTimer::singleShot(0, &dialog, [this] { dialog.done(42); });
    };
    EXPECT_EQ(ExecAndClick(), 42);
}

TEST_F(ModalResultTest, ButtonWithoutResultRunsItsHandlerAndLeavesTheDialogOpen)
{
    int clicks = 0;
    button->OnClick = [&] {
        ++clicks;
        QTimer::singleShot(0, &dialog, [this] { dialog.done(42); });
    };
    EXPECT_EQ(ExecAndClick(), 42);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ModalResultTest, CloseKindClosesItsWindowWithoutRunningTheHandler)
{
    button->SetKind(Kind::bkClose);
    bool ran = false;
    button->OnClick = [&] { ran = true; };
    dialog.show();
    button->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(ran);
}

TEST_F(ModalResultTest, HelpKindAsksForTheNearestHelpTopic)
{
    dialog.setProperty("helpTopic", "Topic310");
    button->SetKind(Kind::bkHelp);
    QString asked;
    QObject::connect(button, &TBitBtnWithColor::HelpRequested, [&](const QString& topic) { asked = topic; });
    button->click();
    EXPECT_EQ(asked, "Topic310");
}

}  // namespace
}  // namespace brikkon
