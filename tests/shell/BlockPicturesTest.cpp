/*
 * Checks that blocks keep the pictures of the set they were made with when the current block set
 * changes. One test restores a hand-built game into the form, switches the option from set 7 to 0
 * and back, and each time compares painted pixels with the picture resource of every block in the
 * well, the figure and the preview. The other asks a BlockImageList directly for pictures of sets
 * other than the current one.
 */
#include "MainFormFixture.h"

#include "app/BlockImageList.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

using BlockPictures = MainFormTest;

// A "Misc" well whose bottom row holds pictures 0, 6, 30 and 41: the last
// three exist only in "Misc".
GameSnapshot MiscWell()
{
    GameSnapshot game;
    game.BlockSet = 7;
    game.GameLevel = 1;
    game.ToGo = 30;
    game.NextShape = ParseShape("..../.XX./.XX./....");
    game.NextImage = 33;
    game.FigureX = 4;
    game.FigureY = 1;
    // The middle four slots make a square, the same form as the next shape, so each adds four
    // blocks.
    game.FigureSlots[1][1] = game.FigureSlots[1][2] = game.FigureSlots[2][1] = game.FigureSlots[2][2] = 20;
    game.FigurePicture = 20;
    game.Cells.resize(24 * 10);
    // Cells run row by row, ten to a row, so the last of the 24 rows starts at index 230.
    const std::size_t bottom = 23 * 10;
    game.Cells[bottom + 0] = 0;
    game.Cells[bottom + 2] = 6;
    game.Cells[bottom + 4] = 30;
    game.Cells[bottom + 6] = 41;
    return game;
}

// The picture each block of the well, the figure and the preview should
// show, against what is painted where it stands.
void ExpectEveryBlockShowsItsOwnPicture(const TMainForm& form, const GameSession& session, const char* when)
{
    const QImage well = form.findChild<FieldView*>()->grab().toImage();
    const QImage window = form.findChild<BackgroundView*>()->grab().toImage();
    int checked = 0;
    const auto check = [&](const TPoint& block, const QImage& painted, const QRect& at) {
        const int id = BlockResourceId(block.BlockSet(), block.Tag());
        const QImage picture(u":/blocks/%1.png"_s.arg(id));
        // ASSERT leaves only this lambda, so a missing picture also shows as a count below 12.
        ASSERT_FALSE(picture.isNull()) << when << ": set " << block.BlockSet() << " index " << block.Tag();
        // The same point is read in the block and in its picture, so blocks must be painted
        // unscaled.
        for (const QPoint p : {QPoint(3, 3), QPoint(8, 8), QPoint(12, 5)})
            EXPECT_EQ(painted.pixelColor(at.left() + p.x(), at.top() + p.y()), picture.pixelColor(p))
                << when << ": picture " << id;
        ++checked;
    };
    const TGlass& glass = session.Glass();
    for (int r = 1; r <= glass.RowCount(); ++r)
        for (int c = 1; c <= glass.ColCount(); ++c)
            if (const auto& block = glass.Block(r, c))
                check(*block, well, form.findChild<FieldView*>()->BlockRect(*block));
    for (const TFigure* figure : {glass.Figure(), glass.NextWindow().Preview()})
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (const auto& block = figure->Slot(r, c))
                    check(*block, figure == glass.Figure() ? well : window,
                          figure == glass.Figure() ? form.findChild<FieldView*>()->BlockRect(*block)
                                                   : form.findChild<BackgroundView*>()->PreviewBlockRect(*block));
    // Four blocks each in the well, the figure and the preview; a lower count means some were not
    // compared.
    EXPECT_EQ(checked, 12) << when;
}

TEST_F(BlockPictures, AMiscGameSwitchedToBlocksAndBackKeepsEveryPicture)
{
    Build([](TOptions& o) { o.SetOfBlocks = 7; });
    Well().RestoreSnapshot(MiscWell());
    ExpectEveryBlockShowsItsOwnPicture(*form, Session(), "in Misc");

    Options().SetBlockSet(0);
    ExpectEveryBlockShowsItsOwnPicture(*form, Session(), "after the change to Blocks");
    EXPECT_EQ(form->Images().Count(), 6);

    Options().SetBlockSet(7);
    ExpectEveryBlockShowsItsOwnPicture(*form, Session(), "back in Misc");
}

TEST_F(BlockPictures, AMiscPictureStaysTheSameWhateverSetIsCurrent)
{
    BlockImageList images;
    const QImage misc30(u":/blocks/25.png"_s);  // index 30 of "Misc": picture 5 of set 2
    for (int current : {7, 0, 3}) {
        images.SetBlockSet(current);
        EXPECT_EQ(images.Picture(7, 30, QSize(16, 16)).toImage().convertToFormat(misc30.format()), misc30)
            << "current set " << current;
    }
    // The current set is 3 here. A request outside a set must give a null picture, not one
    // borrowed from the current set.
    EXPECT_TRUE(images.Picture(0, 6, QSize(16, 16)).isNull());
    EXPECT_TRUE(images.Picture(8, 0, QSize(16, 16)).isNull());
}

}  // namespace
}  // namespace brikkon::testing
