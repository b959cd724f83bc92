/*
 * Turns clicks on the main menu's items into calls on the services handed to the constructor: the
 * game session, the options, the dialogs, the sound, the background and the score table. Connect
 * wires the items at construction; a handler then either calls a service at once or builds a
 * dialog on the owner window and acts on the state it leaves behind. Loading a game and opening a
 * replay share one path, which ends a running game first, lets the player choose a file and hands
 * it to the session. Whether a game runs or is paused is asked of the session anew, not remembered
 * here.
 */
#include "shell/MainFormCommands.h"

#include "app/DataPaths.h"
#include "app/FileProblem.h"
#include "app/HelpFile.h"
#include "app/MakerLinks.h"
#include "app/OpenDocument.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "core/ReplayFile.h"
#include "core/TGlass.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TBackgroundDlg.h"
#include "dialogs/TBlocksDlg.h"
#include "dialogs/TDimDlg.h"
#include "dialogs/TScoresDlg2.h"
#include "dialogs/TSoundDlg.h"
#include "dialogs/TStatisticsDlg.h"
#include "dialogs/TfrmControl.h"
#include "lang/MessageTable.h"
#include "online/ServerAddress.h"
#include "online/TOptionsDlg.h"
#include "shell/BackgroundChoice.h"
#include "shell/BestScoreTable.h"
#include "shell/DialogRunner.h"
#include "shell/GameSession.h"
#include "shell/MainMenu.h"
#include "shell/Tracer.h"
#include "shell/VersionChecks.h"
#include "shell/WellScreen.h"
#include "shell/WindowSound.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace brikkon {

MainFormCommands::MainFormCommands(Services services, QObject* parent)
    : QObject(parent)
    , s_(services)
{
    // Must run once: a second call would connect the items again, and one click would then toggle
    // the pause twice.
    Connect();
}

void MainFormCommands::Connect()
{
    const MainMenu& m = s_.Menu;
    // Passing `this` as the context lets Qt drop the connections when this object is destroyed, so
    // no lambda runs with a dangling pointer.
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    // The address is a view captured by value, so its characters must live as long as the
    // connection; constants do.
    const auto open = [this](QAction* item, QLatin1String address) {
        connect(item, &QAction::triggered, this, [address] { OpenDocument(address); });
    };
    on(m.NewGameMenuItem, &MainFormCommands::NewGameMenuItemClick);
    on(m.PauseMenuItem, [this] { s_.Session.TogglePause(); });
    on(m.LoadMenuItem, &MainFormCommands::LoadMenuItemClick);
    on(m.SaveMenuItem, &MainFormCommands::SaveMenuItemClick);
    on(m.OpenReplayMenuItem, &MainFormCommands::OpenReplayMenuItemClick);
    on(m.ExitMenuItem, &MainFormCommands::ExitMenuItemClick);
    // The item itself is captured because its tag carries the choice; one handler then serves the
    // whole group.
    for (QAction* item : m.VariantItems)
        on(item, [this, item] { TetrisTypeClick(item); });
    for (QAction* item : m.LevelItems)
        on(item, [this, item] { LevelClick(item); });
    for (QAction* item : m.DifficultyItems)
        on(item, [this, item] { DifficultyClick(item); });
    on(m.NextFigureMenuItem, &MainFormCommands::NextFigureMenuItemClick);
    on(m.LandingPlaceMenuItem, &MainFormCommands::LandingPlaceMenuItemClick);
    on(m.ScoresMenuItem, &MainFormCommands::ScoresMenuItemClick);
    on(m.StatisticsMenuItem, &MainFormCommands::StatisticsMenuItemClick);
    on(m.NextMusicTrack2, [this] { s_.Sound.PlayNextTrack(); });
    on(m.CustomSounds1, &MainFormCommands::CustomSounds1Click);
    on(m.BackgroundMenuItem, &MainFormCommands::BackgroundMenuItemClick);
    on(m.SetOfBlocksMenuItem, &MainFormCommands::SetOfBlocksMenuItemClick);
    on(m.DimensionsMenuItem, &MainFormCommands::DimensionsMenuItemClick);
    on(m.ControlMenuItem, &MainFormCommands::ControlMenuItemClick);
    on(m.HelpMenuItem, &MainFormCommands::HelpMenuItemClick);
    on(m.AboutMenuItem, &MainFormCommands::AboutMenuItemClick);
    on(m.InternetBestScores1, &MainFormCommands::InternetBestScores1Click);
    on(m.InternetOptions, &MainFormCommands::InternetOptionsClick);
    on(m.Checknewversion1, &MainFormCommands::Checknewversion1Click);
    open(m.WebSIteMenuItem, MakerLinks::HomePage);
    open(m.SendFeedback, MakerLinks::FeedbackMail);
    open(m.Reportabug, MakerLinks::BugReportMail);
    open(m.Skinpage1, MakerLinks::SkinsPage);
    open(m.miMoreArcadeGames, MakerLinks::ProductsPage);
    open(m.miMoreTetrisGames, MakerLinks::OutsideGamesSite);
    open(m.GotoLanguagesDownloadPageMenuItem, MakerLinks::LanguagesPage);
}

// While a replay runs the item reads Stop and ends it; once it has ended,
// Start ends watching and starts the player's game.
void MainFormCommands::NewGameMenuItemClick()
{
    // The answer of RequestStop is not needed: if the player refuses, the game goes on and the
    // item has nothing more to do.
    if (MainMenu::Tag(s_.Menu.NewGameMenuItem) == 1) {
        s_.Session.RequestStop();
        return;
    }
    if (s_.Options.RandomSkin)
        s_.Background.LoadRandomSkin();
    s_.Session.NewGame();
}

void MainFormCommands::LoadMenuItemClick() { ChooseAndOpen(false); }

void MainFormCommands::OpenReplayMenuItemClick() { ChooseAndOpen(true); }

void MainFormCommands::ChooseAndOpen(bool replay)
{
    // Asked before the file dialog opens. A refusal leaves the game alone, but once it has been
    // stopped, cancelling the dialog does not bring it back.
    if (s_.Session.IsPlaying() && !s_.Session.RequestStop())
        return;
    QFileDialog dialog(s_.Dialogs.Owner());
    SetUpGameFileDialog(dialog, false);
    // Has to follow SetUpGameFileDialog, which sets the saved-game filter and suffix that are
    // replaced here.
    if (replay) {
        dialog.setNameFilters({s_.Texts[MessageId::ReplayFiles], u"All files (*)"_s});
        dialog.setDefaultSuffix(u"bkr"_s);
    }
    // The test for an empty selection protects constFirst below, which needs at least one element.
    if (s_.Dialogs.Show(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Open Replay watches whatever it is given; Load goes by the file's kind,
    // so a replay chosen among all files is watched too.
    const QString path = dialog.selectedFiles().constFirst();
    if (replay)
        s_.Session.WatchFile(path);
    else
        LoadChosenFile(path);
}

void MainFormCommands::LoadChosenFile(const QString& path)
{
    // WatchFile puts the stop question itself, so only the saved-game branch asks here. Coming
    // from ChooseAndOpen the game has already ended and no second question appears.
    if (IsReplayFile(path))
        s_.Session.WatchFile(path);
    else if (!s_.Session.IsPlaying() || s_.Session.RequestStop())
        s_.Session.LoadGameFile(path);
}

bool MainFormCommands::IsReplayFile(const QString& path)
{
    // The namespace is spelled out to reach the free function; the bare name would find this
    // member and not the function wanted. encodeName turns the path into the bytes the file system
    // uses.
    return brikkon::IsReplayFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

void MainFormCommands::SaveMenuItemClick()
{
    // The silent hold keeps the well still while the dialog is up without touching the player's
    // own pause, which already holds it if set.
    if (s_.Session.IsPlaying() && !s_.Session.PlayerPaused())
        s_.Session.SetPaused(true);
    QFileDialog dialog(s_.Dialogs.Owner());
    SetUpGameFileDialog(dialog, true);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        // The session only returns false, so the message is put together here from the path and
        // the problem found with writing to it.
        if (!s_.Session.SaveGameFile(path))
            s_.Boxes.Error(FileErrorText(s_.Texts[MessageId::FileSavingError], path, WriteProblem(path)));
    }
    // Checked afresh after the dialog, also when it was cancelled or the save failed: the hold
    // must end on all these ways out, yet a game the player has paused must go on waiting.
    if (s_.Session.IsPlaying() && !s_.Session.PlayerPaused())
        s_.Session.SetPaused(false);
}

void MainFormCommands::ScoresMenuItemClick()
{
    // Taken before the dialog opens, so that StoreReset receives the scores as they stood
    // beforehand.
    const TScoresAll::Bytes before = s_.Options.Scores.ToBytes();
    TScoresDlg2 dialog(s_.Dialogs.Owner(), s_.Options.Scores, s_.Options.TetrisType, s_.Texts,
                       s_.Table.ReplayActions());
    s_.Dialogs.Show(dialog);
    s_.Table.StoreReset(before);
}

void MainFormCommands::StatisticsMenuItemClick()
{
    TStatisticsDlg dialog(s_.Dialogs.Owner(), s_.Session.Statistics(), s_.Options.TetrisType, s_.Texts);
    s_.Dialogs.Show(dialog);
}

void MainFormCommands::CustomSounds1Click()
{
    WindowSound& sound = s_.Sound;
    TSoundDlg dialog(s_.Dialogs.Owner(), s_.Texts, s_.Options,
                     TSoundDlgActions{[&sound](const QString& path) { sound.PlaySoundFile(path); },
                                      [&sound] { sound.PlayNextTrack(); }, [&sound] { sound.StopMusic(); }});
    s_.Dialogs.Show(dialog);
}

void MainFormCommands::BackgroundMenuItemClick()
{
    TBackgroundDlg dialog(s_.Dialogs.Owner(), s_.Texts, s_.Options, s_.Background.Skins(), s_.Boxes);
    s_.Dialogs.Show(dialog);
}

void MainFormCommands::SetOfBlocksMenuItemClick()
{
    // A replay draws its next figures as it was played.
    TBlocksDlg dialog(s_.Dialogs.Owner(), s_.Texts, s_.Options, s_.Images,
                      TBlocksDlgGame{s_.Session.IsPlaying() && !s_.Session.Watching(), [this] { s_.Session.PrepareNextFigure(); }});
    s_.Dialogs.Show(dialog);
    // Traced after the dialog has closed, so the value is the one it left in the options.
    s_.Trace(TraceKey::BlockSet, s_.Options.SetOfBlocks);
}

void MainFormCommands::DimensionsMenuItemClick()
{
    // The size chosen is the player's well's, not a replay's.
    s_.Session.StopWatching();
    // Glass returns the well on screen, so fetching it before StopWatching would give the replay's
    // well and its size.
    const TGlass& glass = s_.Session.Glass();
    TDimDlgHost host;
    host.RowCount = glass.RowCount();
    host.ColCount = glass.ColCount();
    // Read after watching has stopped, since IsPlaying is true for a running replay too; here it
    // speaks of the player's game.
    host.Playing = s_.Session.IsPlaying();
    host.SetWellSize = [this](int rows, int cols) {
        s_.Session.SetWellSize(rows, cols);
        s_.Screen.Repaint();
    };
    host.ShowRestartNote = [this](const QString& text) {
        QMessageBox::warning(s_.Dialogs.Owner(), QApplication::applicationDisplayName(), text);
    };
    host.EndProgram = [] { QCoreApplication::exit(0); };
    TDimDlg dialog(s_.Dialogs.Owner(), s_.Texts, s_.Options, std::move(host));
    s_.Dialogs.Show(dialog);
    // Columns come first: a well of 20 rows and 10 columns is traced as 10x20.
    s_.Trace(TraceKey::WellSize, u"%1x%2"_s.arg(glass.ColCount()).arg(glass.RowCount()));
}

void MainFormCommands::ControlMenuItemClick()
{
    TfrmControl dialog(s_.Dialogs.Owner(), s_.Texts, s_.Options, [](const QString& topic) { OpenHelp(topic); });
    s_.Dialogs.Show(dialog);
    s_.Trace(TraceKey::UserKeys, s_.Options.UseDefaultKeys);
}

void MainFormCommands::SetUpGameFileDialog(QFileDialog& dialog, bool save)
{
    dialog.setNameFilters({u"Brikkon game (*.bks)"_s, u"All files (*)"_s});
    dialog.setDefaultSuffix(u"bks"_s);
    // An installed program's folder is read-only: games go home instead.
    const QString folder = FindProgramFolder();
    dialog.setDirectory(QFileInfo(folder).isWritable() ? folder : QDir::homePath());
    // The open dialog takes any name: a missing file fails when it is read.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The same set-up serves both directions; only saving proposes a name, which the default
    // suffix completes to Untitled.bks if the player keeps it.
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.selectFile(u"Untitled"_s);
}

void MainFormCommands::ExitMenuItemClick()
{
    // While the about box is up the window is not closed; the player hears a beep instead.
    if (aboutShowing_)
        s_.Boxes.Beep();
    else
        s_.Dialogs.Owner()->close();
}

void MainFormCommands::TetrisTypeClick(const QAction* item)
{
    // The variant stays as it is while a game runs, and a running replay counts as one.
    if (!s_.Session.IsPlaying())
        s_.Options.SetTetrisType(static_cast<std::uint8_t>(MainMenu::Tag(item)));
}

void MainFormCommands::LevelClick(const QAction* item)
{
    // Unlike the variant, the start level is passed on to the options in mid-game as well.
    s_.Options.SetStartLevel(static_cast<std::uint8_t>(MainMenu::Tag(item)));
}

void MainFormCommands::DifficultyClick(const QAction* item)
{
    s_.Options.SetDifficulty(static_cast<std::uint8_t>(MainMenu::Tag(item)));
}

void MainFormCommands::NextFigureMenuItemClick()
{
    // The new state is the opposite of the stored option, not of the item's check mark, so the
    // option remains the one source of truth.
    s_.Options.SetShowNextFigure(!s_.Options.ShowNextFigure);
}

void MainFormCommands::LandingPlaceMenuItemClick()
{
    s_.Options.SetShowLandingPlace(!s_.Options.ShowLandingPlace);
}

void MainFormCommands::AboutMenuItemClick()
{
    if (aboutShowing_) {
        s_.Boxes.Beep();
        return;
    }
    // The flag is handed to the box instead of being set here; this handler and ExitMenuItemClick
    // read it to refuse a second box or a close.
    TAboutBox about(s_.Dialogs.Owner(), s_.Texts, aboutShowing_);
    s_.Dialogs.Show(about);
}

void MainFormCommands::HelpMenuItemClick()
{
    OpenHelp();
}

void MainFormCommands::InternetBestScores1Click()
{
    const TOptions& options = s_.Options;
    // The page asked for is that of the variant now chosen in the options, whose stored number is
    // converted first.
    OpenDocument(ScriptUrl(options, ScriptQuery::HighscorePage(VariantFromNumber(options.TetrisType))).toString());
}

void MainFormCommands::InternetOptionsClick()
{
    TOptionsDlg dialog(s_.Dialogs.Owner(), s_.Options, s_.Texts);
    s_.Dialogs.Show(dialog);
}

void MainFormCommands::Checknewversion1Click()
{
    s_.Versions.Check(true);
}

}  // namespace brikkon
