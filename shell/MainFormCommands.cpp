#include "shell/MainFormCommands.h"

#include "app/DataPaths.h"
#include "app/FileProblem.h"
#include "app/HelpFile.h"
#include "app/MakerLinks.h"
#include "app/OpenDocument.h"
#include "app/PlayerMessages.h"
#include "core/ReplayFile.h"
#include "core/TGlass.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TBackgroundDlg.h"
#include "dialogs/TBlocksDlg.h"
#include "dialogs/TDimDlg.h"
#include "dialogs/TScoresDlg2.h"
#include "dialogs/TSoundDlg.h"
#include "dialogs/TfrmControl.h"
#include "online/ServerAddress.h"
#include "online/TOptionsDlg.h"
#include "shell/GameSession.h"
#include "shell/MainMenu.h"
#include "shell/TMainForm.h"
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

MainFormCommands::MainFormCommands(TMainForm& form, GameSession& session, const MainMenu& menu)
    : QObject(&form)
    , form_(form)
    , session_(session)
    , menu_(menu)
{
    Connect();
}

void MainFormCommands::Connect()
{
    const MainMenu& m = menu_;
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    const auto open = [this](QAction* item, QLatin1String address) {
        connect(item, &QAction::triggered, this, [address] { OpenDocument(address); });
    };
    on(m.NewGameMenuItem, &MainFormCommands::NewGameMenuItemClick);
    on(m.PauseMenuItem, [this] { session_.TogglePause(); });
    on(m.LoadMenuItem, &MainFormCommands::LoadMenuItemClick);
    on(m.SaveMenuItem, &MainFormCommands::SaveMenuItemClick);
    on(m.OpenReplayMenuItem, &MainFormCommands::OpenReplayMenuItemClick);
    on(m.ExitMenuItem, &MainFormCommands::ExitMenuItemClick);
    for (QAction* item : m.VariantItems)
        on(item, [this, item] { TetrisTypeClick(item); });
    for (QAction* item : m.LevelItems)
        on(item, [this, item] { LevelClick(item); });
    for (QAction* item : m.DifficultyItems)
        on(item, [this, item] { DifficultyClick(item); });
    on(m.NextFigureMenuItem, &MainFormCommands::NextFigureMenuItemClick);
    on(m.ScoresMenuItem, &MainFormCommands::ScoresMenuItemClick);
    on(m.NextMusicTrack2, [this] { form_.Sound().PlayNextTrack(); });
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
    if (MainMenu::Tag(menu_.NewGameMenuItem) == 1) {
        session_.RequestStop();
        return;
    }
    if (form_.Options().RandomSkin)
        form_.LoadRandomSkin();
    session_.NewGame();
}

void MainFormCommands::LoadMenuItemClick() { ChooseAndOpen(false); }

void MainFormCommands::OpenReplayMenuItemClick() { ChooseAndOpen(true); }

void MainFormCommands::ChooseAndOpen(bool replay)
{
    if (session_.IsPlaying() && !session_.RequestStop())
        return;
    QFileDialog dialog(&form_);
    SetUpGameFileDialog(dialog, false);
    if (replay) {
        dialog.setNameFilters({form_.Messages()[MessageId::ReplayFiles], u"All files (*)"_s});
        dialog.setDefaultSuffix(u"bkr"_s);
    }
    if (form_.ShowDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Open Replay watches whatever it is given; Load goes by the file's kind,
    // so a replay chosen among all files is watched too.
    const QString path = dialog.selectedFiles().constFirst();
    if (replay)
        form_.WatchReplayFile(path);
    else
        LoadChosenFile(path);
}

void MainFormCommands::LoadChosenFile(const QString& path)
{
    if (IsReplayFile(path))
        form_.WatchReplayFile(path);
    else if (!session_.IsPlaying() || session_.RequestStop())
        form_.LoadGameFile(path);
}

bool MainFormCommands::IsReplayFile(const QString& path)
{
    return brikkon::IsReplayFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

void MainFormCommands::SaveMenuItemClick()
{
    if (session_.IsPlaying() && !session_.PlayerPaused())
        session_.SetPaused(true);
    QFileDialog dialog(&form_);
    SetUpGameFileDialog(dialog, true);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        if (!session_.SaveGameFile(path))
            form_.Boxes().Error(FileErrorText(form_.Messages()[MessageId::FileSavingError], path, WriteProblem(path)));
    }
    if (session_.IsPlaying() && !session_.PlayerPaused())
        session_.SetPaused(false);
}

void MainFormCommands::ScoresMenuItemClick()
{
    const TScoresAll::Bytes before = form_.Options().Scores.ToBytes();
    TScoresDlg2 dialog(&form_, form_.Options().Scores, form_.Options().TetrisType, form_.Messages(),
                       form_.BestScoreReplayActions());
    form_.ShowDialog(dialog);
    form_.StoreBestScoresReset(before);
}

void MainFormCommands::CustomSounds1Click()
{
    WindowSound& sound = form_.Sound();
    TSoundDlg dialog(&form_, form_.Messages(), form_.Options(),
                     TSoundDlgActions{[&sound](const QString& path) { sound.PlaySoundFile(path); },
                                      [&sound] { sound.PlayNextTrack(); }, [&sound] { sound.StopMusic(); }});
    form_.ShowDialog(dialog);
}

void MainFormCommands::BackgroundMenuItemClick()
{
    TBackgroundDlg dialog(&form_, form_.Messages(), form_.Options(), form_.Skins(), form_.Boxes());
    form_.ShowDialog(dialog);
}

void MainFormCommands::SetOfBlocksMenuItemClick()
{
    TGlass& glass = session_.Glass();
    // A replay draws its next figures as it was played.
    TBlocksDlg dialog(&form_, form_.Messages(), form_.Options(), form_.Images(),
                      TBlocksDlgGame{session_.IsPlaying() && !session_.Watching(), [&glass] { glass.PrepareNextFigure(); }});
    form_.ShowDialog(dialog);
    form_.Trace("block-set", form_.Options().SetOfBlocks);
}

void MainFormCommands::DimensionsMenuItemClick()
{
    // The size chosen is the player's well's, not a replay's.
    session_.StopWatching();
    TGlass& glass = session_.Glass();
    TDimDlgHost host;
    host.RowCount = glass.RowCount();
    host.ColCount = glass.ColCount();
    host.Playing = session_.IsPlaying();
    host.SetWellSize = [this, &glass](int rows, int cols) {
        // A new size empties the well; the same size leaves a finished
        // game's blocks where they are.
        if (rows != glass.RowCount() || cols != glass.ColCount()) {
            glass.SetDimensions(rows, cols);
            form_.RepaintWell();
        }
    };
    host.ShowRestartNote = [this](const QString& text) {
        QMessageBox::warning(&form_, QApplication::applicationDisplayName(), text);
    };
    host.EndProgram = [] { QCoreApplication::exit(0); };
    TDimDlg dialog(&form_, form_.Messages(), form_.Options(), std::move(host));
    form_.ShowDialog(dialog);
    form_.Trace("well-size", u"%1x%2"_s.arg(glass.ColCount()).arg(glass.RowCount()));
}

void MainFormCommands::ControlMenuItemClick()
{
    TfrmControl dialog(&form_, form_.Messages(), form_.Options(), [](const QString& topic) { OpenHelp(topic); });
    form_.ShowDialog(dialog);
    form_.Trace("user-keys", form_.Options().UseDefaultKeys);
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
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.selectFile(u"Untitled"_s);
}

void MainFormCommands::ExitMenuItemClick()
{
    if (aboutShowing_)
        form_.Boxes().Beep();
    else
        form_.close();
}

void MainFormCommands::TetrisTypeClick(const QAction* item)
{
    if (!session_.IsPlaying())
        form_.Options().SetTetrisType(static_cast<std::uint8_t>(MainMenu::Tag(item)));
}

void MainFormCommands::LevelClick(const QAction* item)
{
    form_.Options().SetStartLevel(static_cast<std::uint8_t>(MainMenu::Tag(item)));
}

void MainFormCommands::DifficultyClick(const QAction* item)
{
    form_.Options().SetDifficulty(static_cast<std::uint8_t>(MainMenu::Tag(item)));
}

void MainFormCommands::NextFigureMenuItemClick()
{
    form_.Options().SetShowNextFigure(!form_.Options().ShowNextFigure);
}

void MainFormCommands::AboutMenuItemClick()
{
    if (aboutShowing_) {
        form_.Boxes().Beep();
        return;
    }
    TAboutBox about(&form_, form_.Messages(), aboutShowing_);
    form_.ShowDialog(about);
}

void MainFormCommands::HelpMenuItemClick()
{
    OpenHelp();
}

void MainFormCommands::InternetBestScores1Click()
{
    const TOptions& options = form_.Options();
    OpenDocument(ScriptUrl(options, ScriptQuery::HighscorePage(VariantFromNumber(options.TetrisType))).toString());
}

void MainFormCommands::InternetOptionsClick()
{
    TOptionsDlg dialog(&form_, form_.Options(), form_.Messages());
    form_.ShowDialog(dialog);
}

void MainFormCommands::Checknewversion1Click()
{
    form_.CheckNewVersion(true);
}

}  // namespace brikkon
