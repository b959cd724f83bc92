/*
 * Checks a picture button at three levels: the arithmetic that places glyph and caption, the
 * properties a kind presets, and the pixels and dialog results that follow from them. The paint
 * tests grab the button into an image and compare it with the palette and with the button's own
 * glyph strip, so they are skipped when the pictures are not linked in. The modal tests run a real
 * dialog loop and click through a timer, since a click only matters there once the loop is
 * running.
 */
#include "components/TBitBtnWithColor.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

using Kind = TBitBtnWithColorKind;

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PlacementCase {
    const char* name;
    QSize face, glyph, caption;
    QPoint glyphAt, captionAt;
};

class PlaceGlyphAndCaptionTest : public testing::TestWithParam<PlacementCase> {};

// The pair is centred as one block with rounding up. In the first case 18 + 4 + 20 = 42, so the
// glyph starts at (100 - 42 + 1) / 2 = 29 and the caption at 29 + 18 + 4 = 51. In the narrow case
// -31 / 2 gives -15, not -16, so a shift instead of a division would fail.
TEST_P(PlaceGlyphAndCaptionTest, PlacesGlyphAndCaptionExactly)
{
    const PlacementCase& c = GetParam();
    const GlyphCaptionPlacement place = PlaceGlyphAndCaption(c.face, c.glyph, c.caption);
    EXPECT_EQ(place.glyph.topLeft(), c.glyphAt);
    EXPECT_EQ(place.glyph.size(), c.glyph);
    EXPECT_EQ(place.caption.topLeft(), c.captionAt);
    EXPECT_EQ(place.caption.size(), c.caption);
}

// Face 100 x 30, glyph 18 x 18, caption 20 x 14.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlaceGlyphAndCaptionTest,
    testing::Values(PlacementCase{"CentredWithSpacing4", {100, 30}, {18, 18}, {20, 14}, {29, 6}, {51, 8}},
                    PlacementCase{"NoGlyphDropsSpacing", {100, 30}, {0, 0}, {20, 14}, {40, 15}, {40, 8}},
                    PlacementCase{"NoCaptionDropsSpacing", {100, 30}, {18, 18}, {0, 0}, {41, 6}, {59, 15}},
                    PlacementCase{"TooNarrowTruncatesTowardZero", {10, 30}, {18, 18}, {20, 14}, {-15, 6}, {7, 8}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

struct KindCase {
    Kind kind;
    bool isDefault, isCancel;
    int modalResult;
};

// Runs all nine ordered pairs of kinds, a kind after itself included. Going from bkCancel to bkOK,
// for instance, has to clear Cancel as well as set Default.
TEST(TBitBtnWithColorTest, EachKindPresetsDefaultCancelResultAndTwoPictures)
{
    const KindCase cases[] = {
        {Kind::bkOK, true, false, mrOk},
        {Kind::bkCancel, false, true, mrCancel},
        {Kind::bkYes, true, false, mrYes},
    };
    for (const KindCase& c : cases) {
        // A kind overrides what an earlier kind preset.
        for (const KindCase& before : cases) {
            TBitBtnWithColor button;
            button.SetKind(before.kind);
            button.SetKind(c.kind);
            SCOPED_TRACE(static_cast<int>(c.kind));
            EXPECT_EQ(button.Kind(), c.kind);
            EXPECT_EQ(button.Default(), c.isDefault);
            EXPECT_EQ(button.Cancel(), c.isCancel);
            EXPECT_EQ(button.ModalResult(), c.modalResult);
            EXPECT_EQ(button.NumGlyphs(), 2);
        }
    }
}

TEST(TBitBtnWithColorTest, CustomKindLeavesEverythingAsItWas)
{
    TBitBtnWithColor button;
    button.SetKind(Kind::bkCancel);
    // The caption is set after bkCancel because choosing that kind would empty it.
    button.setText("Apply");
    button.SetKind(Kind::bkCustom);
    EXPECT_EQ(button.Kind(), Kind::bkCustom);
    EXPECT_EQ(button.ModalResult(), mrCancel);
    EXPECT_TRUE(button.Cancel());
    EXPECT_EQ(button.text(), "Apply");
}

// The order of the two calls decides: a colour set first leaves the later kind alone, while a
// colour set on a button that already has a glyph turns its kind into bkCustom.
TEST(TBitBtnWithColorTest, ColourSetAfterAKindWithAGlyphMakesTheKindCustom)
{
    TBitBtnWithColor before;
    before.SetColor(Qt::white);
    before.SetKind(Kind::bkOK);
    EXPECT_EQ(before.Kind(), Kind::bkOK);

    TBitBtnWithColor after;
    after.SetKind(Kind::bkOK);
    // Without a glyph the second half has nothing to show, but the first half has already been
    // checked.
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

// A Cancel button 80 x 30 without caption (not a default button, so it does
// not draw itself as the dialog's active one): its 22 x 22 glyph sits alone
// in the middle of the face.
class WhiteButtonPaintTest : public testing::Test {
protected:
    // The colour comes before the kind, as the other order would leave the kind custom. Light and
    // Dark get unusual colours so that a mapped white or grey pixel cannot be mistaken for an
    // unmapped one; setColor without a group sets them for the disabled state too.
    WhiteButtonPaintTest()
    {
        button.resize(80, 30);
        button.SetColor(Qt::white);
        button.SetKind(Kind::bkCancel);
        QPalette palette = button.palette();
        palette.setColor(QPalette::Light, QColor(250, 240, 230));
        palette.setColor(QPalette::Dark, QColor(90, 80, 70));
        button.setPalette(palette);
    }
    // Skipping here keeps the test body from running, so ExpectGlyph is not handed a null strip.
    void SetUp() override
    {
        if (button.Glyph().isNull())
            GTEST_SKIP() << "the kind pictures are not linked into this build";
    }
    // grab() paints the button without showing it. The tests' coordinates are image pixels, which
    // match widget coordinates only at a device pixel ratio of 1.
    QImage Picture() { return button.grab().toImage(); }
    QRgb Role(QPalette::ColorRole role) const { return button.palette().color(role).rgb(); }

    // Compares the glyph's picture `cell` drawn at `at` on `face`: its
    // transparent colour shows the face, and in the disabled picture white
    // becomes the highlight and grey the shadow colour.
    void ExpectGlyph(const QImage& image, int cell, QPoint at, const QColor& face) const
    {
        // RGB32 makes each pixel opaque, so it compares equal to the values from QColor::rgb().
        const QImage strip = button.Glyph().convertToFormat(QImage::Format_RGB32);
        // The cells are square, so the height is also the cell width: cell 1 of a 22-pixel strip
        // starts at x = 22.
        const int size = strip.height();
        // The bottom left pixel of the first cell names the transparent colour for both cells.
        const QRgb transparent = strip.pixel(0, size - 1);
        // Mismatches are counted, so a wrong picture gives one failure instead of up to 484.
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                QRgb want = strip.pixel(cell * size + x, y);
                if (want == transparent)
                    want = face.rgb();
                else if (cell == 1 && want == qRgb(255, 255, 255))
                    want = Role(QPalette::Light);
                else if (cell == 1 && want == qRgb(128, 128, 128))
                    want = Role(QPalette::Dark);
                wrong += image.pixel(at + QPoint(x, y)) != want;
            }
        }
        EXPECT_EQ(wrong, 0) << "glyph cell " << cell << " at " << at.x() << "," << at.y();
    }

    TBitBtnWithColor button;
};

TEST_F(WhiteButtonPaintTest, UpFaceIsWhiteInsideARaisedEdgeAndTheGlyphOnWhite)
{
    const QImage image = Picture();
    // The raised edge is two pixels wide: (79, 29) is the outer corner of the 80 x 30 button, (78,
    // 28) the inner one, and the face colour begins at (2, 2).
    EXPECT_EQ(image.pixel(0, 0), Role(QPalette::Midlight));
    EXPECT_EQ(image.pixel(1, 1), Role(QPalette::Light));
    EXPECT_EQ(image.pixel(79, 29), Role(QPalette::Shadow));
    EXPECT_EQ(image.pixel(78, 28), Role(QPalette::Dark));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(77, 27), qRgb(255, 255, 255));
    // Face (3, 3, 74, 24): the glyph at 3 + (74 - 22 + 1) / 2, 3 + (24 - 22 + 1) / 2.
    ExpectGlyph(image, 0, {29, 4}, Qt::white);
}

TEST_F(WhiteButtonPaintTest, PressedFaceIsWhiteInsideAShadowBorderAndTheGlyphMovesDownRight)
{
    // setDown only changes the state and emits no click. The border is now one pixel wide, so (1,
    // 1) already shows the face.
    button.setDown(true);
    const QImage image = Picture();
    EXPECT_EQ(image.pixel(0, 0), Role(QPalette::Dark));
    EXPECT_EQ(image.pixel(79, 29), Role(QPalette::Dark));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(78, 28), qRgb(255, 255, 255));
    // Face (2, 2, 76, 26) moved by (1, 1).
    ExpectGlyph(image, 0, {30, 5}, Qt::white);
}

TEST_F(WhiteButtonPaintTest, DisabledButtonShowsTheSecondPictureWithWhiteAndGreyMapped)
{
    button.setEnabled(false);
    ExpectGlyph(Picture(), 1, {29, 4}, Qt::white);
}

TEST_F(WhiteButtonPaintTest, ANewColourRepaintsFaceAndGlyphBackground)
{
    (void)Picture();  // fills the picture cache with the white pictures
    const QColor sky(166, 202, 240);
    // The glyph's transparent pixels are painted in the face colour, so a picture cached for white
    // would leave a white box on the new face.
    button.SetColor(sky);
    const QImage image = Picture();
    EXPECT_EQ(image.pixel(3, 3), sky.rgb());
    ExpectGlyph(image, 0, {29, 4}, sky);
}

class ModalResultTest : public testing::Test {
protected:
    // The dialog is declared before the button, so it exists when it becomes the parent. It also
    // owns the button and deletes it, so the fixture must not.
    ModalResultTest() : button(new TBitBtnWithColor(&dialog)) {}

    // Runs the dialog modally, clicking the button once the loop runs.
    int ExecAndClick()
    {
        QTimer::singleShot(0, button, &QAbstractButton::click);
        // No test expects -1, so a dialog that stays open fails. With the dialog as context, the
        // shot is dropped if the dialog is destroyed first.
        QTimer::singleShot(2000, &dialog, [this] { dialog.done(-1); });  // never hang the suite
        return dialog.exec();
    }

    QDialog dialog;
    TBitBtnWithColor* button;
};

TEST_F(ModalResultTest, ClickEndsTheDialogWithTheButtonsResultAfterTheHandlerRan)
{
    button->SetKind(Kind::bkYes);
    bool visibleInHandler = false;
    // The dialog must still be visible here: the handler runs before the result closes it.
    button->OnClick = [&] { visibleInHandler = dialog.isVisible(); };
    EXPECT_EQ(ExecAndClick(), mrYes);
    EXPECT_TRUE(visibleInHandler);
}

TEST_F(ModalResultTest, HandlerThatClearsTheResultKeepsTheDialogOpen)
{
    button->SetKind(Kind::bkOK);
    button->OnClick = [&] {
        // Clearing the result cancels the mrOk that would otherwise end the loop.
        dialog.setResult(mrNone);
        // Queued rather than called directly, so the click finishes first; a dialog closed by the
        // button would return mrOk instead of 42.
        QTimer::singleShot(0, &dialog, [this] { dialog.done(42); });
    };
    EXPECT_EQ(ExecAndClick(), 42);
}

// A new button has no modal result, so only the handler's queued 42 ends the loop, and the count
// shows the handler ran once.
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

}  // namespace
}  // namespace brikkon
