/*
 * Tests the dialog that chooses the block set, running against the main form, its image list and a
 * real game session. A click on a set takes effect at once in the options, the images and the
 * example cells, and Cancel brings back the set that was in force at opening. OK additionally
 * redraws the next figure, if a game is running and the set differs from the one at opening.
 * Closing the window does neither. The helpers read the result from painted pixels and from the
 * preview figure's blocks.
 */
#include "shell/MainFormFixture.h"

#include "app/BlockImageList.h"
#include "app/DialogButtonRow.h"
#include "core/Variant.h"
#include "dialogs/TBlocksDlg.h"
#include "dialogs/TRadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

class BlockSetDialog : public MainFormTest {
protected:
    std::unique_ptr<TBlocksDlg> Open()
    {
        // The callback captures this reference, which stays valid after Open returns because it
        // stands for the well itself. The well must outlive the dialog.
        TGlass& glass = Well();
        return std::make_unique<TBlocksDlg>(form, Messages(), Options(), form->Images(),
                                            TBlocksDlgGame{Session().IsPlaying(), [this, &glass] {
                                                ++nextFiguresDrawn;
                                                glass.PrepareNextFigure();
                                            }});
    }
    static void Ok(TBlocksDlg& dialog) { dialog.findChild<DialogButtonRow*>()->First()->click(); }
    static void Cancel(TBlocksDlg& dialog) { dialog.findChild<DialogButtonRow*>()->Second()->click(); }
    static void Choose(TBlocksDlg& dialog, int set) { dialog.RadioGroup1->Item(set)->click(); }

    // The resource numbers the six example cells show, read from their pixels.
    static std::vector<int> ExamplePictures(const TBlocksDlg& dialog)
    {
        std::vector<int> shown;
        for (const QLabel* cell : dialog.Images) {
            const QImage painted = cell->pixmap().toImage();
            int found = 0;
            // Each numbered picture is scaled to the cell's size, converted to its pixel format
            // and compared exactly. Numbers without a picture are skipped, the first match wins,
            // and a cell that matches nothing yields 0.
            for (int id = 1; id <= 66 && found == 0; ++id) {
                const QImage large(u":/blocks/hd/%1.png"_s.arg(id));
                if (!large.isNull()
                    && large.scaled(painted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(painted.format())
                           == painted)
                    found = id;
            }
            shown.push_back(found);
        }
        return shown;
    }

    // Block set and picture tag of every filled slot in the 4 by 4 preview, row by row. The list
    // is empty when there is no next figure, so tests check that before looping over it.
    std::vector<std::pair<int, int>> PreviewPictures()
    {
        std::vector<std::pair<int, int>> pictures;
        if (const TFigure* preview = Session().Glass().NextWindow().Preview())
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 4; ++c)
                    if (const auto& block = preview->Slot(r, c))
                        pictures.emplace_back(block->BlockSet(), block->Tag());
        return pictures;
    }

    // Counts the dialog's requests for a new next figure; creating the dialog leaves it unchanged.
    int nextFiguresDrawn = 0;
};

TEST_F(BlockSetDialog, TakesItsTextsFromTheMessageTableAndSelectsTheSetInForce)
{
    Build([](TOptions& o) { o.SetOfBlocks = 3; });
    Messages().set(MessageId::BlockSet, u"&Jeu de blocs"_s);
    Messages().set(MessageId::Example, u"Exemple"_s);
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), u"Jeu de blocs"_s);
    EXPECT_EQ(dialog->RadioGroup1->title(), u"Jeu de blocs"_s);
    EXPECT_EQ(dialog->GroupBox1->title(), u"Exemple"_s);
    EXPECT_EQ(dialog->RadioGroup1->Item(7)->text(), u"Misc"_s);
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), 3);
    // Set 3 has the pictures 31 to 36, the set number times ten plus 1 to 6.
    EXPECT_EQ(ExamplePictures(*dialog), (std::vector<int>{31, 32, 33, 34, 35, 36}));
}

TEST_F(BlockSetDialog, TheExampleIsAPyramidOfSixCells)
{
    Build();
    const auto dialog = Open();
    // Rows of one, two and three cells, 32 pixels high, with 64 pixels from one cell to the next.
    // Every row is centred on x = 96: the top cell spans 80 to 112, the bottom row 16 to 176.
    const std::vector<QRect> expected = {{80, 32, 32, 32}, {48, 64, 32, 32}, {112, 64, 32, 32},
                                         {16, 96, 32, 32}, {80, 96, 32, 32}, {144, 96, 32, 32}};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(dialog->Images[k]->geometry(), expected[k]) << "Image" << k + 1;
}

TEST_F(BlockSetDialog, AClickAppliesAtOnceAndMiscShowsPictureOneOfTheFirstSixSets)
{
    Build();
    const auto dialog = Open();
    Choose(*dialog, 7);
    EXPECT_EQ(Options().SetOfBlocks, 7);
    // Misc loads 42 images, where a single set such as 2 loads 6.
    EXPECT_EQ(form->Images().Count(), 42);
    EXPECT_EQ(ExamplePictures(*dialog), (std::vector<int>{1, 11, 21, 31, 41, 51}));
}

TEST_F(BlockSetDialog, CancelAfterClickingThroughSetsRestoresTheSetAtOpening)
{
    Build([](TOptions& o) { o.SetOfBlocks = 2; });
    const auto dialog = Open();
    for (int set : {5, 7, 0})
        Choose(*dialog, set);
    // The last click is in force before Cancel, which proves that the clicks were applied and that
    // Cancel has something to undo.
    EXPECT_EQ(Options().SetOfBlocks, 0);
    Cancel(*dialog);
    EXPECT_EQ(dialog->result(), mrCancel);
    EXPECT_EQ(Options().SetOfBlocks, 2);
    EXPECT_EQ(form->Images().Count(), 6);
    // The well keeps its own copy of the set in its settings, and that has to go back too.
    EXPECT_EQ(Session().Glass().Settings().BlockSet, 2);
}

TEST_F(BlockSetDialog, OkReplacesTheNextFigureOnlyWhenTheSetChangedDuringAGame)
{
    Build();
    StartGame();
    ASSERT_FALSE(PreviewPictures().empty());

    auto dialog = Open();
    Choose(*dialog, 4);
    // The set is changed and changed back to 0, the one at opening. What counts on OK is the set
    // at the end, not the clicks in between.
    Choose(*dialog, 0);
    Ok(*dialog);
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(nextFiguresDrawn, 0) << "the same set: the next figure stays";
    for (const auto& [set, tag] : PreviewPictures())
        EXPECT_EQ(set, 0);

    // The new dialog is built before the assignment destroys the old one, and it takes the current
    // set, 0, as its starting point.
    dialog = Open();
    Choose(*dialog, 6);
    Ok(*dialog);
    EXPECT_EQ(nextFiguresDrawn, 1);
    const auto after = PreviewPictures();
    ASSERT_FALSE(after.empty());
    for (const auto& [set, tag] : after)
        EXPECT_EQ(set, 6);
    EXPECT_EQ(Options().SetOfBlocks, 6);
}

TEST_F(BlockSetDialog, OkWithoutAGameOnlyKeepsTheNewSet)
{
    Build();
    auto dialog = Open();
    Choose(*dialog, 5);
    Ok(*dialog);
    EXPECT_EQ(Options().SetOfBlocks, 5);
    // Without a game there is no next figure, and OK must not create one.
    EXPECT_EQ(Session().Glass().NextWindow().Preview(), nullptr);
}

TEST_F(BlockSetDialog, TheCloseBoxRunsNeitherHandler)
{
    Build();
    StartGame();
    const auto dialog = Open();
    dialog->show();
    Choose(*dialog, 3);
    // Neither OK nor Cancel runs, so set 3 stays applied while the next figure still carries
    // blocks of set 0.
    dialog->close();
    EXPECT_EQ(Options().SetOfBlocks, 3) << "the set clicked last stays";
    EXPECT_EQ(nextFiguresDrawn, 0) << "the next figure stays as it was";
    for (const auto& [set, tag] : PreviewPictures())
        EXPECT_EQ(set, 0);
}

TEST_F(BlockSetDialog, InAColorTetrisGameTheListIsDisabled)
{
    struct Case {
        Variant variant;
        bool playing;
        bool enabled;
    };
    // The list is locked by the two conditions together: ColorTetris without a game and a game of
    // another variant both leave it enabled.
    for (const Case c : {Case{Variant::ColorTetris, true, false}, Case{Variant::ColorTetris, false, true},
                         Case{Variant::Tetris, true, true}}) {
        // Builds the form anew for each case, so a game started in one does not carry over into
        // the next.
        Build([&](TOptions& o) {
            o.TetrisType = static_cast<std::uint8_t>(VariantNumber(c.variant));
            o.SetOfBlocks = 1;
        });
        if (c.playing)
            StartGame();
        const auto dialog = Open();
        EXPECT_EQ(dialog->RadioGroup1->isEnabled(), c.enabled)
            << "variant " << VariantNumber(c.variant) << " playing " << c.playing;
        // OK with the list untouched, locked or not, must leave set 1 in the options.
        Ok(*dialog);
        EXPECT_EQ(Options().SetOfBlocks, 1);
    }
}

}  // namespace
}  // namespace brikkon::testing
