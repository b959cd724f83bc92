#pragma once

#include "app/BlockImageList.h"
#include "app/DataPaths.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "core/GameSettings.h"
#include "core/Random.h"
#include "lang/MessageTable.h"
#include "online/HttpClient.h"
#include "shell/JoystickPort.h"
#include "shell/PlayerInput.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;

namespace brikkon {

class AutomaticCheck;
struct BestScoreReplays;
class BackgroundView;
class FieldView;
class GameSession;
class SessionView;
class GameMenuBar;
class MainFormCommands;
class MainFormTranslation;
class MainMenu;
class PanelLabels;
struct Rect;
class ShadowLabel;
class SilentSuspension;
class OptionsView;
class TrayIcon;
class TXJustOne;
class WindowBackground;
class WindowPointer;
class WindowEffects;
class WindowSound;

// What the window is built with; whatever is left empty is made the usual
// way. Tests answer the questions, move a joystick and choose settings.
struct MainFormParts {
    std::unique_ptr<PlayerMessages> Messages;  // the program's message boxes
    std::unique_ptr<JoystickPort> Joystick;    // the first SDL joystick
    std::unique_ptr<TOptions> Options;         // the options' defaults
    // Where the stretched background is kept between runs; empty: nowhere.
    QString BackgroundCacheFile;
    // Where the settings and the best scores are read at start-up and
    // written at the end; empty: they live in memory only (tests).
    std::optional<DataPaths> Files;
    // Runs the single-instance guard while the window loads (the program;
    // tests of the window leave it off).
    bool GuardInstance = false;
    // The saved game or replay the program was started with: when another
    // copy runs, it is handed to that copy.
    QString Document;
    // Where the language files are; empty: "Lang" in the program's folder.
    QString LanguageFolder;
    // The requests to the highscore and version server.
    std::unique_ptr<HttpClient> Http;
    // How long after the first paint the automatic version check runs;
    // empty: never (tests).
    std::optional<std::chrono::milliseconds> AutomaticCheckDelay;
};

// The one window of the program: the options, the field with its panels
// and banners, the menus and the player's input. The game it shows is its
// session's.
class TMainForm : public QMainWindow, public InputHost {
    Q_OBJECT
public:
    explicit TMainForm(MainFormParts parts = {});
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

    // --- the game's state ---
    GameSession& Session() { return *session_; }
    bool IsPlaying() const override;
    bool Watching() const override;
    bool PieceActive() const override;
    bool PlayerPaused() const override;
    // The player's pause shows: its banner in front and the menu checked.
    void ShowPauseBanner(bool shown);

    // Continues the saved game in path, waiting paused with its banner; on
    // failure nothing changes and the player sees "File reading error.".
    bool LoadGameFile(const QString& path);
    // Writes the best-scores file now, so that a result survives a crash;
    // a file that could not be read at start-up is left as it is. True when
    // the file now holds the table (always, without files).
    bool StoreBestScores();
    // After the best-scores dialog: a table it reset (unlike `before`) is
    // written, then the replays of the lines it cleared go.
    void StoreBestScoresReset(const TScoresAll::Bytes& before);

    // The end the desktop asks for (log-out, a termination signal): every
    // dialog closes, the running game ends as a game over without a
    // question, its best score under the last name, and the program ends as
    // at a normal exit, writing the settings and the best scores.
    void CloseWithoutQuestions();
    bool Closing() const { return closing_; }
    // Another copy of the program was running at start-up and was handed
    // the document: this one ends at once.
    bool AnotherCopyRuns() const;

    // Runs a dialog modally, centred over the window, with the game
    // suspended around it unless the player had paused it.
    int ShowDialog(QDialog& dialog);

    // Asks the server for a newer version: from the Help menu (Manual) it
    // waits, showing that it does, and always reports; the automatic check
    // asks only when due, in the background, and shows only news.
    void CheckNewVersion(bool Manual);

    // The translation run's two events: the message table is read from the
    // language file before the run, the captions are set from it after.
    void LanguageBeforeTranslation();
    void LanguageAfterTranslation();
    // The program's general error handling: a command that fails shows its
    // message in an error box, and the program goes on.
    void RunCommand(const std::function<void()>& command);
    // Hides the level banner when its time is up.
    void TimerTimer();
    // The level banner with its text, for the banner's period.
    void ShowLevelBanner(const QString& text);
    void ShowGameOverBanner(bool shown);
    // The banner of a replay being watched; empty hides it.
    void ShowReplayBanner(const QString& text);
    // Watches the replay file at path, ending a running game first with the
    // stop question; "File reading error." for a file that does not decode.
    bool WatchReplayFile(const QString& path);
    // What the best-scores dialog offers of the kept replays: Watch starts
    // once the dialog has gone.
    BestScoreReplays BestScoreReplayActions();
    // The well is painted again: now, or with the next frame.
    void RepaintWell();
    void RequestWellRepaint();
    void SetWellBorder(bool shown);
    // Hands the field the settings it reads, after one has changed.
    void UpdateGameSettings();
    // The background picture at path (empty: the built-in one). One that
    // cannot be read shows the built-in picture, tells the player and
    // clears the stored path.
    void ShowBackground(const QString& path);
    // A skin chosen at random as the background; none without skins.
    void LoadRandomSkin();
    void FormKeyDown(std::uint16_t key) { Input->FormKeyDown(key); }

    TOptions& Options() { return *options_; }
    MessageTable& Messages() { return messages_; }
    PlayerMessages& Boxes() { return *boxes_; }
    WindowSound& Sound() { return *sound_; }
    BlockImageList& Images() { return ImageList; }
    // Full paths of the skin pictures, listed at start-up.
    const QStringList& Skins() const { return skins_; }
    void SetSkins(const QStringList& skins) { skins_ = skins; }
    MainFormCommands& Commands() { return *commands_; }
    MainFormTranslation& Translation() { return *translation_; }
    // Read-only views of the controls, for the window's helpers and tests.
    const MainMenu& MenuItems() const { return *Menu; }
    const PanelLabels& ScorePanel() const { return *Panel; }
    const QTimer& LevelBannerTimer() const { return Timer; }
    const ShadowLabel& PauseBanner() const { return *lblPause; }
    const ShadowLabel& LevelBanner() const { return *lblNextLevel; }
    const ShadowLabel& GameOverBanner() const { return *lblGameOver; }
    const ShadowLabel& ReplayBanner() const { return *lblReplay; }
    HttpClient& Http() { return *http_; }
    // What the game shows on the window.
    SessionView& Effects();
    float ScaleX() const override;
    float ScaleY() const override;
    // With BRIKKON_TRACE set, state changes are printed for scripts to follow.
    void Trace(const char* what, int value) const;
    void Trace(const char* what, const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- InputHost ---
    void TogglePause() override;
    void QuickExit() override;
    void RequestStop() override;
    void Perform(PieceAction action) override;
    bool WatchKey(std::uint16_t key) override;
    void PressKey(std::uint16_t code) override;
    void SetPointerHidden(bool hidden) override;
    bool MovePointerHome() override;
    void Error(const QString& text) override;

    void FormCreate();
    void SizeWindow();
    void CreateField();
    void PlaceBanners(const Rect& well);
    GameSettings GameSettingsFromOptions() const;
    void StartAutomaticCheck();

    // --- controls ---
    GameMenuBar* Bar = nullptr;
    MainMenu* Menu = nullptr;
    BackgroundView* Background = nullptr;
    FieldView* Field = nullptr;
    std::unique_ptr<PanelLabels> Panel;
    std::unique_ptr<MainFormTranslation> translation_;
    ShadowLabel* lblPause = nullptr;
    ShadowLabel* lblNextLevel = nullptr;
    ShadowLabel* lblGameOver = nullptr;
    ShadowLabel* lblReplay = nullptr;
    QLabel* SmileI = nullptr;
    TrayIcon* Tray = nullptr;
    QTimer Timer;   // hides the level banner
    QTimer Timer1;  // the music's end check
    BlockImageList ImageList;
    QStringList skins_;
    PlayerInput* Input = nullptr;
    WindowPointer* Pointer = nullptr;
    SilentSuspension* Suspension = nullptr;
    TXJustOne* XJustOne1 = nullptr;

    MessageTable messages_;
    std::unique_ptr<PlayerMessages> boxes_;
    std::unique_ptr<JoystickPort> joystick_;
    std::unique_ptr<TOptions> options_;
    std::unique_ptr<WindowSound> sound_;
    std::unique_ptr<WindowEffects> effects_;
    std::unique_ptr<OptionsView> optionsView_;
    std::optional<DataPaths> files_;
    // Where the data folders ("Music", "skins", "Lang") are: found once.
    QString programFolder_;
    QStringList unreadableFiles_;  // exist but could not be read: not written at the end
    std::unique_ptr<WindowBackground> background_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<MainFormCommands> commands_;
    std::unique_ptr<HttpClient> http_;
    std::optional<std::chrono::milliseconds> automaticCheckDelay_;
    AutomaticCheck* automaticCheck_ = nullptr;  // a child, when one was started
    Random skinChance_{ClockSeed()};
    QSize clientSize_;
    bool trace_ = false;
    bool started_ = false;  // the first paint has happened
    bool closing_ = false;  // CloseWithoutQuestions has run
};

}  // namespace brikkon
