#pragma once

#include "app/BlockImageList.h"
#include "shell/PlayerInput.h"

#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QLabel;

namespace brikkon {

class BackgroundChoice;
class BackgroundView;
class BestScoreTable;
class DialogRunner;
class GameMenuBar;
class GamepadNavigator;
class MainFormCommands;
class MainFormTranslation;
class MainMenu;
class OptionsView;
class PanelLabels;
class ProgramServices;
class SilentSuspension;
class TrayIcon;
class TXJustOne;
class VersionChecks;
class WellScreen;
class WindowBestScoreUi;
class WindowEffects;
class WindowPointer;

// What the window is built with beyond the program's services.
struct WindowParts {
    // Where the stretched background is kept between runs; empty: nowhere.
    QString BackgroundCacheFile;
    // Runs the single-instance guard while the window loads (the program;
    // tests of the window leave it off).
    bool GuardInstance = false;
    // The saved game or replay the program was started with: when another
    // copy runs, it is handed to that copy.
    QString Document;
    // Where the language files are; empty: "Lang" in the program's folder.
    QString LanguageFolder;
    // How long after the first paint the automatic version check runs;
    // empty: never (tests).
    std::optional<std::chrono::milliseconds> AutomaticCheckDelay;
};

// The one window of the program: the menus, the well's screen with the
// score panel and the preview, the tray icon. It lays its controls out and
// wires them to the program's services and its helpers; the game itself is
// the session's.
class TMainForm : public QMainWindow, private InputWindow {
    Q_OBJECT
public:
    explicit TMainForm(ProgramServices& services, WindowParts parts = {});
    ~TMainForm() override;

    // What a window manager's title bar and borders may take around the
    // window. Before the window is shown nobody knows, so the largest size
    // leaves this much room.
    static constexpr QSize FrameAllowance{8, 40};

    // The client area below the menu bar for a window-size setting: the
    // window size less what a classic frame, title bar and menu bar take.
    // The largest size fills the screen's available area (the screen less
    // its panels) with frame and menu bar.
    static QSize ClientSizeFor(int windowSize, QSize available, int menuBarHeight);

    // Work that need not delay the first paint: opening the audio device.
    void StartAfterFirstPaint();
    // Loads a saved game or watches a replay as the Load command does once
    // a file is chosen.
    void OpenDocument(const QString& path);

    // The end the desktop asks for (log-out, a termination signal): every
    // dialog closes, the running game ends as a game over without a
    // question, its best score under the last name, and the program ends as
    // at a normal exit, writing the settings and the best scores.
    void CloseWithoutQuestions();
    bool Closing() const;
    // Another copy of the program was running at start-up and was handed
    // the document: this one ends at once.
    bool AnotherCopyRuns() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The controls and helpers as a test of the window reaches them.
    const MainMenu& MenuItems() const { return *Menu; }
    const PanelLabels& ScorePanel() const { return *Panel; }
    WellScreen& Screen() const { return *Well; }
    BlockImageList& Images() { return ImageList; }
    MainFormCommands& Commands() { return *commands_; }
    MainFormTranslation& Translation() { return *translation_; }
    DialogRunner& Dialogs() { return *dialogs_; }
    BackgroundChoice& Picture() { return *background_; }
    WindowEffects& Effects() { return *effects_; }

private:
    // --- InputWindow ---
    void PressKey(std::uint16_t code) override;
    void SetPointerHidden(bool hidden) override;
    bool MovePointerHome() override;
    float ScaleX() const override;
    float ScaleY() const override;

    void FormCreate();
    void SizeWindow();
    void CreateField();

    ProgramServices& services_;

    // --- controls ---
    GameMenuBar* Bar = nullptr;
    MainMenu* Menu = nullptr;
    BackgroundView* Background = nullptr;
    WellScreen* Well = nullptr;
    std::unique_ptr<PanelLabels> Panel;
    QLabel* SmileI = nullptr;
    TrayIcon* Tray = nullptr;
    QTimer Timer1;  // the music's end check
    BlockImageList ImageList;
    PlayerInput* Input = nullptr;
    GamepadNavigator* Pad = nullptr;
    WindowPointer* Pointer = nullptr;
    SilentSuspension* Suspension = nullptr;
    TXJustOne* XJustOne1 = nullptr;

    // --- helpers ---
    std::unique_ptr<DialogRunner> dialogs_;
    BackgroundChoice* background_ = nullptr;  // a child
    BestScoreTable* table_ = nullptr;         // a child
    VersionChecks* versions_ = nullptr;       // a child
    std::unique_ptr<WindowBestScoreUi> bestScores_;
    std::unique_ptr<WindowEffects> effects_;
    std::unique_ptr<OptionsView> optionsView_;
    std::unique_ptr<MainFormTranslation> translation_;
    MainFormCommands* commands_ = nullptr;  // a child
    QSize clientSize_;
    bool started_ = false;  // the first paint has happened
};

}  // namespace brikkon
