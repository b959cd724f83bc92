/*
 * Checks the main window against the game session behind it: captions, check marks, layout,
 * painting, banners, dialogs, closing and the tray menu. A test calls Build, with options where it
 * needs them, and mostly StartGame, then acts through menu items, events, options or the session
 * and reads the widgets. Message boxes end up in the boxes object as recorded questions, errors
 * and beeps, and its answer has to be set before the action that asks.
 */
#include "MainFormFixture.h"

#include "app/OpenDocument.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"
#include "shell/MainFormCommands.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/TrayIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

using MainFormWindow = MainFormTest;

TEST_F(MainFormWindow, MenusFollowTheStartAndTheEndOfAGame)
{
    Build();
    const MainMenu& m = form->MenuItems();
    // Used both before the first game and after one has ended, so the end of a game has to bring
    // back the same menu state as a fresh start.
    const auto expectNoGame = [&] {
        EXPECT_EQ(m.NewGameMenuItem->text(), u"&Start"_s);
        EXPECT_EQ(MainMenu::Tag(m.NewGameMenuItem), 0);
        EXPECT_FALSE(m.PauseMenuItem->isEnabled());
        EXPECT_FALSE(m.PauseMenuItem->isChecked());
        EXPECT_FALSE(m.SaveMenuItem->isEnabled());
        EXPECT_TRUE(m.TetrisTypeMenuItem->menuAction()->isEnabled());
        EXPECT_TRUE(m.DimensionsMenuItem->isEnabled());
    };
    expectNoGame();

    StartGame();
    EXPECT_EQ(m.NewGameMenuItem->text(), u"&Stop"_s);
    // The tag records which command the item stands for, 0 for start and 1 for stop, independently
    // of the translated text.
    EXPECT_EQ(MainMenu::Tag(m.NewGameMenuItem), 1);
    EXPECT_TRUE(m.PauseMenuItem->isEnabled());
    EXPECT_TRUE(m.SaveMenuItem->isEnabled());
    EXPECT_FALSE(m.TetrisTypeMenuItem->menuAction()->isEnabled());
    EXPECT_FALSE(m.DimensionsMenuItem->isEnabled());

    // Ending the game from a pause is the harder case: the check mark and the pause banner must go
    // too, not just the enabled states.
    form->MenuItems().PauseMenuItem->trigger();
    Well().EndGame();
    expectNoGame();
    EXPECT_TRUE(form->Screen().Banner(WellBanner::Pause).isHidden());
}

TEST_F(MainFormWindow, CaptionsComeFromTheMessageTable)
{
    Build();
    const MainMenu& m = form->MenuItems();
    EXPECT_EQ(m.LevelItems[0]->text(), u"Level &1"_s);
    // The ampersand marks the shortcut key. Level 10 puts it before the 0, because the 1 already
    // belongs to level 1.
    EXPECT_EQ(m.LevelItems[9]->text(), u"Level 1&0"_s);
    EXPECT_EQ(m.ScoresMenuItem->text(), u"Highs&cores..."_s);
    EXPECT_EQ(m.InternetOptions->text(), u"Internet Options..."_s);
    EXPECT_EQ(form->Screen().Banner(WellBanner::GameOver).text(), u"Game over!"_s);

    StartGame();
    Messages().set(MessageId::PauseItem, u"&Pausa"_s);
    Messages().set(MessageId::Level, u"Stufe"_s);
    Messages().set(MessageId::StopCommand, u"&Halt"_s);
    // Rewrites the captions from the changed table while a game runs, so the start/stop item must
    // come out with the stop text.
    form->Translation().LanguageAfterTranslation();
    EXPECT_EQ(m.PauseMenuItem->text(), u"&Pausa"_s);
    // The table holds just the word; the menu adds the marked number, while the panel label below
    // uses the word alone.
    EXPECT_EQ(m.LevelItems[4]->text(), u"Stufe &5"_s);
    EXPECT_EQ(form->ScorePanel().LevelLbl->text(), u"Stufe"_s);
    EXPECT_EQ(m.NewGameMenuItem->text(), u"&Halt"_s);  // the tag of a running game
}

TEST_F(MainFormWindow, CheckMarksFollowTheSettings)
{
    Build([](TOptions& o) {
        o.TetrisType = 4;
        o.StartLevel = 7;
        o.Difficulty = 3;
    });
    const MainMenu& m = form->MenuItems();
    // Variants count from 0, but levels and difficulties count from 1. TetrisType 4 is therefore
    // item 4, StartLevel 7 is item 6 and Difficulty 3 is item 2.
    EXPECT_TRUE(m.VariantItems[4]->isChecked());
    EXPECT_TRUE(m.LevelItems[6]->isChecked());
    EXPECT_TRUE(m.DifficultyItems[2]->isChecked());
    EXPECT_EQ(form->ScorePanel().LinesBlocksLbl->text(), u"Blocks"_s);

    // Choosing a variant reaches the well, moves the check mark and changes the caption, as Pentix
    // counts lines where variant 4 counts blocks.
    m.VariantItems[2]->trigger();
    EXPECT_EQ(Session().Glass().Variant(), Variant::Pentix);
    EXPECT_FALSE(m.VariantItems[4]->isChecked());
    EXPECT_EQ(form->ScorePanel().LinesBlocksLbl->text(), u"Lines"_s);

    StartGame();
    m.LevelItems[1]->trigger();  // checked at once, the running game keeps its level
    EXPECT_TRUE(m.LevelItems[1]->isChecked());
    // The item for level 2 is checked, yet the game goes on at 7, the level it was started with.
    EXPECT_EQ(Session().Glass().Scores().GameLevel(), 7);
}

// A colour set back to 0 (Cancel in the Background dialog, or settings
// loaded anew) is the labels' design colour again, as at the start.
TEST_F(MainFormWindow, AColourSetBackTo0GivesTheLabelsTheirDesignColours)
{
    Build();
    Options().SetTextColor(0xFFFFFF);
    // Colours in the options keep red in the lowest byte, so 0xFF0000 is blue, as the check on
    // Label4 shows.
    Options().SetScoreColor(0xFF0000);
    const PanelLabels& panel = form->ScorePanel();
    ASSERT_EQ(panel.LevelLbl->TextColor(), QColor(Qt::white));
    ASSERT_EQ(panel.Label4->TextColor(), QColor(Qt::blue));
    Options().SetTextColor(0);
    Options().SetScoreColor(0);
    // 0 stands for "no colour chosen", not for black: texts go back to yellow and scores to red.
    EXPECT_EQ(panel.LevelLbl->TextColor(), QColor(255, 255, 0));
    EXPECT_EQ(form->Screen().Banner(WellBanner::GameOver).TextColor(), QColor(255, 255, 0));
    EXPECT_EQ(panel.Label4->TextColor(), QColor(255, 0, 0));
}

TEST_F(MainFormWindow, WindowSizesGiveTheirClientAreasBelowTheMenuBar)
{
    const QSize available(1920, 1040);  // a 1080-pixel screen less a 40-pixel panel
    // Sizes 0 to 2 are fixed and grow by 160 by 120 pixels a step. Size 3 is worked out from the
    // screen: 1920 - 8 = 1912 wide, and 1040 - 25 for the menu bar - 40 more = 975 high.
    EXPECT_EQ(TMainForm::ClientSizeFor(0, available, 25), QSize(634, 436));
    EXPECT_EQ(TMainForm::ClientSizeFor(1, available, 25), QSize(794, 556));
    EXPECT_EQ(TMainForm::ClientSizeFor(2, available, 25), QSize(954, 676));
    // The largest size leaves room for the frame and the 25-pixel menu bar.
    EXPECT_EQ(TMainForm::ClientSizeFor(3, available, 25), QSize(1912, 975));
}

TEST_F(MainFormWindow, TheWindowKeepsItsSizeAndTextsGrowWithTheLayout)
{
    Build([](TOptions& o) { o.WindowSize = 2; });
    EXPECT_EQ(Control<BackgroundView>().size(), QSize(954, 676));
    const QSize size = form->size();
    // Asks for 100 pixels more in both directions; the window has to ignore it, as its size comes
    // from the option.
    form->resize(size + QSize(100, 100));
    EXPECT_EQ(form->size(), size);
    // Texts grow with the smaller scale factor, 954 / 634 here.
    const auto fonts = [this] {
        // Reads the fonts through form at each call, because the second Build below replaces the
        // window.
        return std::vector<int>{form->ScorePanel().ScoresLbl->font().pixelSize(), form->ScorePanel().Label6->font().pixelSize(),
                                form->ScorePanel().NextLbl->font().pixelSize(), form->Screen().Banner(WellBanner::Pause).font().pixelSize(),
                                form->Screen().Banner(WellBanner::Level).font().pixelSize(), form->Screen().Banner(WellBanner::GameOver).font().pixelSize()};
    };
    // The width grows by 954 / 634 = 1.505 and the height by 676 / 436 = 1.550. With the smaller
    // factor 16 becomes 24 and 20 becomes 30; the larger one would give 31 for the banners.
    EXPECT_EQ(fonts(), (std::vector<int>{24, 24, 24, 30, 30, 30}));
    Build();
    EXPECT_EQ(fonts(), (std::vector<int>{16, 16, 16, 20, 20, 20}));
}

TEST_F(MainFormWindow, AtDesignScaleTheWellAndItsBlocksStandWhereTheLayoutPutsThem)
{
    Build();
    // Less 1 pixel on each side, 160 pixels of width remain, enough for 10 columns of 16. Less the
    // 2 at the top, 384 remain in height, enough for 24 rows.
    EXPECT_EQ(form->Screen().geometry(), QRect(253, 25, 162, 386));
    StartGame();
    const TFigure& figure = *Session().Glass().Figure();
    const int x = Session().Glass().FigureX();
    // A figure has 4 by 4 slots counted from 1, and empty ones hold no block and are skipped.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const auto& block = figure.Slot(r, c)) {
                const QRect at = Control<FieldView>().BlockRect(*block);
                // Slot column c lies in well column x + c - 1, counted from 1, so x + c - 2
                // columns stand to its left. With x = 4 and c = 1 that is 3 columns, and the block
                // starts at 1 + 48 = 49.
                EXPECT_EQ(at.left(), 1 + (x + c - 2) * 16);  // 1 pixel free on each side
                EXPECT_EQ(at.top(), 2 + (r - 1) * 16);       // 2 pixels free at the top
                EXPECT_EQ(at.width(), 16);
            }
}

TEST_F(MainFormWindow, ThirteenColumnsMakeTwelvePixelBlocksFromThreePixelsIn)
{
    Build([](TOptions& o) { o.Columns = 13; });
    StartGame();
    const TFigure& figure = *Session().Glass().Figure();
    const int x = Session().Glass().FigureX();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const auto& block = figure.Slot(r, c)) {
                const QRect at = Control<FieldView>().BlockRect(*block);
                // 13 columns of 12 pixels take 156. In a width of 162 that leaves 6 pixels, shared
                // as 3 on each side.
                EXPECT_EQ(at.left(), 3 + (x + c - 2) * 12);
                EXPECT_EQ(at.width(), 12);
            }
}

TEST_F(MainFormWindow, ThePreviewStandsCentredInItsFrameBelowTheCaption)
{
    Build();
    StartGame();
    for (int i = 0; i < 8; ++i) {
        const TFigure* preview = Session().Glass().NextWindow().Preview();
        ASSERT_NE(preview, nullptr);
        // Starts out null. Uniting a null rectangle with a block's gives the block's, so the
        // result encloses just the occupied slots.
        QRect box;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (const auto& block = preview->Slot(r, c))
                    box |= Control<BackgroundView>().PreviewBlockRect(*block);
        const QRect frame(475, 30, 68, 135);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first row
        // below the caption. The frame's bottom is 30 + 135 - 1 = 164 in the same way.
        const int captionBottom = form->ScorePanel().NextLbl->geometry().bottom() + 1;
        // The tolerances allow for QRect::center() rounding to whole pixels and for figures an odd
        // number of pixels off the middle.
        EXPECT_NEAR(box.center().x(), frame.center().x(), 1.5) << "figure " << i;
        EXPECT_NEAR(box.center().y(), (captionBottom - 2 + frame.bottom() - 2) / 2.0, 2.5) << "figure " << i;
        // Moves on to another figure, so that the centring is tried on more than one shape.
        Well().PrepareNextFigure();
    }
}

TEST_F(MainFormWindow, AtSixteenPixelsTheWellPaintsTheBlockPictureItself)
{
    Build();
    StartGame();
    const TFigure& figure = *Session().Glass().Figure();
    const QImage painted = Control<FieldView>().grab().toImage();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const auto& block = figure.Slot(r, c)) {
                const QImage picture(u":/blocks/%1.png"_s.arg(BlockResourceId(block->BlockSet(), block->Tag())));
                // A missing resource loads as a null image, which has no pixels to compare.
                ASSERT_FALSE(picture.isNull());
                // At 16 pixels the picture is drawn unscaled, so sample points inside the block
                // must match it exactly.
                for (const QPoint p : {QPoint(3, 3), QPoint(8, 8), QPoint(12, 5)})
                    EXPECT_EQ(painted.pixelColor(Control<FieldView>().BlockRect(*block).topLeft() + p),
                              picture.pixelColor(p));
                // One occupied slot is enough, so the test ends at the first.
                return;
            }
}

TEST_F(MainFormWindow, TheProgramIconComesAfterTheFirstPaintInEverySize)
{
    // The application's icon is shared by the whole process. One left by an earlier test would end
    // the wait below at once.
    QApplication::setWindowIcon(QIcon());
    Build();
    form->show();
    QElapsedTimer waited;
    waited.start();
    // The icon arrives through the event loop, so events are processed until it is there. After 5
    // seconds the loop gives up and the checks below fail instead of hanging.
    while (QApplication::windowIcon().isNull() && waited.elapsed() < 5000)
        ProcessEvents();
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    EXPECT_EQ(sizes.size(), 8);
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(MainFormWindow, ShowDialogCentresTheDialogAndSuspendsTheGameAroundIt)
{
    Build();
    StartGame();
    QDialog dialog(form);
    dialog.resize(200, 100);
    bool pausedInside = false;
    QPoint placed;
    // Show does not return until the dialog is closed. The zero timer fires inside the dialog's
    // event loop, notes the state and position there and accepts, which lets Show return.
    QTimer::singleShot(0, &dialog, [&] {
        pausedInside = Session().Halted();
        placed = dialog.pos();
        dialog.accept();
    });
    form->Dialogs().Show(dialog);
    EXPECT_TRUE(pausedInside);
    EXPECT_FALSE(Session().Halted());
    const QRect main = form->frameGeometry();
    // Centred on the frame including the title bar, not on the client area, with whole-number
    // halves.
    EXPECT_EQ(placed, QPoint((main.width() - 200) / 2 + main.left(), (main.height() - 100) / 2 + main.top()));

    // A game the player had paused before the dialog must still be paused after it; Show may
    // resume only what it halted itself.
    form->MenuItems().PauseMenuItem->trigger();
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    form->Dialogs().Show(dialog);
    EXPECT_TRUE(Session().Halted());
}

TEST_F(MainFormWindow, AnOpenMenuHaltsThePieceAndChoosingPauseFromItPauses)
{
    Build();
    StartGame();
    QMenu* game = form->MenuItems().FileMenuItem;
    // The signals are sent by hand, so no menu really opens and the test does not block in one.
    emit game->aboutToShow();
    EXPECT_FALSE(Session().PieceActive());
    emit game->aboutToHide();
    EXPECT_TRUE(Session().PieceActive());

    // Closing the menu has already let the piece go again when Pause is triggered, so the halt
    // below must come from the command itself.
    emit game->aboutToShow();
    emit game->aboutToHide();  // the menu closes before its command runs
    form->MenuItems().PauseMenuItem->trigger();
    EXPECT_TRUE(Session().Halted());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Pause).isHidden());
}

TEST_F(MainFormWindow, ClosingDuringAGameAsksAndCancelKeepsPlaying)
{
    Build();
    StartGame();
    boxes->answer = mrCancel;
    // A close event starts out accepted, so finding it refused shows that the window itself turned
    // it down.
    QCloseEvent refused;
    QApplication::sendEvent(form, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(boxes->asked, std::vector<MessageBoxMode>{MessageBoxMode::ExitGame});
    EXPECT_TRUE(Session().PieceActive());

    boxes->answer = mrYes;
    QCloseEvent agreed;
    QApplication::sendEvent(form, &agreed);
    EXPECT_TRUE(agreed.isAccepted());
    // Agreeing ends the game before the window closes, which also brings up the game-over banner.
    EXPECT_FALSE(Session().IsPlaying());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::GameOver).isHidden());

    QCloseEvent noGame;
    QApplication::sendEvent(form, &noGame);
    EXPECT_TRUE(noGame.isAccepted());
    // Still two questions: the third close found no game running and asked nothing.
    EXPECT_EQ(boxes->asked.size(), 2u);
}

TEST_F(MainFormWindow, LoadingAGameAfterTheLastOneEndedTakesTheGameOverBannerAway)
{
    Build();
    StartGame();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"game.bks"_s);
    ASSERT_TRUE(Session().SaveGameFile(file));
    Well().EndGame();
    // Makes sure the banner was there, so that its absence after loading means something.
    ASSERT_FALSE(form->Screen().Banner(WellBanner::GameOver).isHidden());
    ASSERT_TRUE(Session().LoadGameFile(file));
    EXPECT_TRUE(form->Screen().Banner(WellBanner::GameOver).isHidden());
    // A loaded game comes up paused, so the player can get ready before the piece falls.
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Pause).isHidden());
}

TEST_F(MainFormWindow, GameOverTakesTheLevelBannerAwaySoTheTwoNeverTouch)
{
    Build();
    StartGame();
    form->Effects().ShowLevelBanner(2);
    ASSERT_FALSE(form->Screen().Banner(WellBanner::Level).isHidden());
    Well().EndGame();
    EXPECT_FALSE(form->Screen().Banner(WellBanner::GameOver).isHidden());
    EXPECT_TRUE(form->Screen().Banner(WellBanner::Level).isHidden());
    // The timer stops together with its banner and has nothing left to hide during the game-over
    // display.
    EXPECT_FALSE(form->Screen().LevelBannerTimer().isActive());
}

TEST_F(MainFormWindow, ASecondLevelUpChangesTheBannerWithoutRestartingItsTimer)
{
    Build();
    form->Effects().ShowLevelBanner(2);
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Level).isHidden());
    EXPECT_EQ(form->Screen().Banner(WellBanner::Level).text(), u"Level 2"_s);
    ASSERT_TRUE(form->Screen().LevelBannerTimer().isActive());
    const int left = form->Screen().LevelBannerTimer().remainingTime();
    QElapsedTimer waited;
    waited.start();
    // Lets 30 ms pass so that the remaining time drops measurably. A restarted timer would be back
    // at its full interval, which is not less than left.
    while (waited.elapsed() < 30)
        ProcessEvents();
    form->Effects().ShowLevelBanner(3);
    EXPECT_EQ(form->Screen().Banner(WellBanner::Level).text(), u"Level 3"_s);
    EXPECT_LT(form->Screen().LevelBannerTimer().remainingTime(), left);
    form->Screen().HideLevelNote();
    EXPECT_TRUE(form->Screen().Banner(WellBanner::Level).isHidden());
    EXPECT_FALSE(form->Screen().LevelBannerTimer().isActive());
}

TEST_F(MainFormWindow, ExitAndAboutOnlyBeepWhileTheAboutBoxIsOpen)
{
    Build();
    // Sets the flag without opening the box. The commands then answer with a beep, and Exit leaves
    // the window open.
    form->Commands().SetAboutShowing(true);
    form->MenuItems().ExitMenuItem->trigger();
    form->MenuItems().AboutMenuItem->trigger();
    EXPECT_EQ(boxes->beeps, 2);
}

TEST_F(MainFormWindow, TheTrayMenuCopiesItsCaptionsAndRunsTheMainCommands)
{
    Build();
    Messages().set(MessageId::AboutItem, u"&Info..."_s);
    form->Translation().LanguageAfterTranslation();
    // The tray menu takes over its captions when it pops up, so this has to follow the
    // translation.
    Control<TrayIcon>().PopupMenuPopup();
    EXPECT_EQ(Control<TrayIcon>().About2->text(), u"&Info..."_s);
    EXPECT_EQ(Control<TrayIcon>().Exit2->text(), form->MenuItems().ExitMenuItem->text());
    // With this flag set, Exit shows up as a countable beep, which proves that the tray item
    // reaches the main command without closing the program.
    form->Commands().SetAboutShowing(true);
    Control<TrayIcon>().Exit2->trigger();
    EXPECT_EQ(boxes->beeps, 1);
}

TEST_F(MainFormWindow, AJoystickThatCannotBeCapturedIsReportedAndTheGameStarts)
{
    Build([](TOptions& o) { o.Control = 2; });
    stick->result = JoystickCapture::NotConnected;
    StartGame();
    // Comparing the whole list also shows that the failure is reported just once.
    EXPECT_EQ(boxes->errors, std::vector<QString>{Messages()[MessageId::JoystickNotConnected]});
}

TEST_F(MainFormWindow, SwitchingBordersOffHidesTheFramesButNotTheLabels)
{
    Build();
    StartGame();
    Options().SetShowBorders(false);
    EXPECT_FALSE(Control<FieldView>().ShowBorder());
    EXPECT_FALSE(Control<BackgroundView>().ShowBorders());
    EXPECT_FALSE(form->ScorePanel().ScoresLbl->isHidden());
    EXPECT_FALSE(form->ScorePanel().Label2->isHidden());
    // The preview figure stays as well: the option takes away frames, not content.
    EXPECT_NE(Session().Glass().NextWindow().Preview(), nullptr);
    Options().SetShowBorders(true);
    EXPECT_TRUE(Control<FieldView>().ShowBorder());
    EXPECT_TRUE(Control<BackgroundView>().ShowBorders());
}

TEST_F(MainFormWindow, TheGameFileDialogsOfferSavedGamesWithTheirSuffix)
{
    QFileDialog open;
    MainFormCommands::SetUpGameFileDialog(open, false);
    EXPECT_EQ(open.nameFilters(), (QStringList{u"Brikkon game (*.bks)"_s, u"All files (*)"_s}));
    EXPECT_EQ(open.defaultSuffix(), u"bks"_s);
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    // The dialog opens in the program's own folder rather than in the current directory.
    EXPECT_EQ(open.directory().absolutePath(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
    QFileDialog save;
    MainFormCommands::SetUpGameFileDialog(save, true);
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    // The option must stay off, so that saving over an existing file asks first.
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(save.selectedFiles().value(0).section(u'/', -1), u"Untitled.bks"_s);  // the suffix is added
}

TEST_F(MainFormWindow, AnAddressNothingCouldOpenIsReportedInABox)
{
    Build();
    // The address is a file URL, but the message names the plain path, without the scheme.
    const QUrl help = QUrl::fromLocalFile("/opt/brikkon/bk.html");
    DocumentOpenFailed(help);
    EXPECT_EQ(boxes->errors, (std::vector<QString>{u"Could not open /opt/brikkon/bk.html."_s}));
}

}  // namespace
}  // namespace brikkon::testing
