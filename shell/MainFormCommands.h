#pragma once

#include <QObject>

class QAction;
class QFileDialog;

namespace brikkon {

class BackgroundChoice;
class BestScoreTable;
class BlockImageList;
class DialogRunner;
class GameSession;
class MainMenu;
class MessageTable;
class PlayerMessages;
class TOptions;
class Tracer;
class VersionChecks;
class WellScreen;
class WindowSound;

// The menu commands of the main window, each handler connected to its menu
// item.
class MainFormCommands : public QObject {
    Q_OBJECT
public:
    // What the commands use, lent by the program and the window.
    struct Services {
        DialogRunner& Dialogs;
        GameSession& Session;
        const MainMenu& Menu;
        TOptions& Options;
        const MessageTable& Texts;
        PlayerMessages& Boxes;
        WindowSound& Sound;
        BlockImageList& Images;
        WellScreen& Screen;
        BackgroundChoice& Background;
        BestScoreTable& Table;
        VersionChecks& Versions;
        const Tracer& Trace;
    };

    explicit MainFormCommands(Services services, QObject* parent = nullptr);

    void NewGameMenuItemClick();
    void LoadMenuItemClick();
    // Loads path as the Load command does once a file is chosen, or watches
    // it when it is a replay (IsReplayFile): a running game is stopped first,
    // with the stop question. The command line, Load and a file handed over
    // by a second copy all come here.
    void LoadChosenFile(const QString& path);
    void OpenReplayMenuItemClick();
    void SaveMenuItemClick();
    void ScoresMenuItemClick();
    void StatisticsMenuItemClick();
    void CustomSounds1Click();
    void BackgroundMenuItemClick();
    void SetOfBlocksMenuItemClick();
    void DimensionsMenuItemClick();
    void ControlMenuItemClick();
    void ExitMenuItemClick();
    void TetrisTypeClick(const QAction* item);
    void LevelClick(const QAction* item);
    void DifficultyClick(const QAction* item);
    void NextFigureMenuItemClick();
    void LandingPlaceMenuItemClick();
    void AboutMenuItemClick();
    void HelpMenuItemClick();
    void InternetBestScores1Click();
    void InternetOptionsClick();
    void Checknewversion1Click();

    // While the About box shows, Exit and About only beep.
    void SetAboutShowing(bool showing) { aboutShowing_ = showing; }

    // The open and save dialogs of saved games: filter, default suffix,
    // the program's folder, "Untitled" and the overwrite question to save.
    static void SetUpGameFileDialog(QFileDialog& dialog, bool save);
    // Whether the file is a replay rather than a saved game: by its content
    // (the replay's magic), never by its name.
    static bool IsReplayFile(const QString& path);

private:
    // The stop question, the file dialog (for replays or saved games), then
    // the chosen file opened.
    void ChooseAndOpen(bool replay);
    void Connect();

    Services s_;
    bool aboutShowing_ = false;
};

}  // namespace brikkon
