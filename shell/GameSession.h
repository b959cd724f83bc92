#pragma once

#include "app/BestScoreEntry.h"
#include "app/MessageBoxMode.h"
#include "app/StatisticsKeeper.h"
#include "core/GameEffects.h"
#include "core/GameSettings.h"
#include "core/GameTimer.h"
#include "core/Replay.h"
#include "core/ReplayRecorder.h"
#include "shell/PlayClock.h"
#include "shell/PlayerInput.h"
#include "shell/SessionView.h"
#include "shell/ShownWellEffects.h"
#include "shell/SilentSuspension.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace brikkon {

class MessageTable;
class PlayerMessages;
class ReplayPlayback;
class ReplayShelf;
class TGlass;
class TOptions;
class WatchSession;

namespace testing {
struct SessionAccess;
}

// The settings of the player's games, as the options hold them.
GameSettings PlayerGameSettings(const TOptions& options);

// One game at a time and everything that lives as long as it: the player's
// well and its timers, the player's pause, the questions before a game
// ends, saving and loading, the hand-off of a result to the best scores,
// and a replay watched on a well of its own. The window shows it; tests
// drive it with a fake view and manual timers.
//
// Two states hold the well on screen: the player's pause (`PausePlayer`:
// banner and check mark) and the silent hold (`SetPaused`) while the player
// is busy elsewhere or asked something. The player's pause is one flag here
// and nowhere else.
//
// Every game of the player's is recorded, on a clock that stops while the
// well waits. While a replay is watched the player's well rests, off
// screen, and the player's game keys do nothing.
class GameSession final : public SuspensionHost, public InputGame, private ShownWellEffects {
public:
    // `now` reads milliseconds for the play time (empty: the system's
    // monotonic clock).
    GameSession(std::unique_ptr<GameTimerFactory> timers, TOptions& options, PlayerMessages& boxes,
                const MessageTable& messages, PlayClock::Source now = {});
    ~GameSession() override;

    // Where the session shows; before the well is made.
    void ShowOn(SessionView& view) { view_ = &view; }

    // The player's well, in the variant and the size (in cells) the options
    // name.
    void CreateWell(const GameSettings& settings);
    bool HasWell() const { return glass_ != nullptr; }
    // The wells go with the window that shows them.
    void CloseWells();
    // The well on screen: a watched replay's, else the player's.
    const TGlass& Glass() const;

    // A game runs in the well on screen (a replay's too).
    bool IsPlaying() const override;
    // The player may move the figure (never while watching).
    bool PieceActive() const override;
    // The player's move, from a key, the mouse or the stick.
    void Perform(PieceAction action) override;
    // Milliseconds of the player's game, as its replay records them.
    std::int64_t PlayTime() const override { return playTime_.Now(); }

    // --- the player's settings, applied to the player's well ---
    // The options' game settings, after one of them changed.
    void ApplySettings();
    void SetVariant(Variant variant);
    // A new size empties the well; the same size leaves a finished game's
    // blocks where they are.
    void SetWellSize(int rows, int cols);
    // The next figure is drawn again (a new block set).
    void PrepareNextFigure();

    // --- the pause ---
    bool PlayerPaused() const override { return playerPaused_; }
    // The silent hold (or its end): the well waits, the banner stays as it is.
    void SetPaused(bool paused) override;
    // Whether the well was last told to wait, by either state.
    bool Halted() const { return halted_; }
    // The player's pause set: the well waits or runs and the banner follows.
    void PausePlayer(bool paused);
    void TogglePause() override { PausePlayer(!playerPaused_); }

    // --- game life ---
    void NewGame();
    // The stop question; true when the game ended. A replay stops without one.
    bool RequestStop() override;
    // The close question while a game runs; true when the window may close
    // (the game then ended as a game over).
    bool ConfirmClose();
    // Ends a running game as a game over, without a question.
    void EndGame();
    // The end the desktop asks for has begun: from here no name is asked,
    // a best score takes the last one.
    void StartClosing() { closing_ = true; }
    bool Closing() const { return closing_; }

    // --- files ---
    // Continues the saved game in path, waiting paused with its banner; on
    // failure nothing changes and the player sees "File reading error.".
    bool LoadGameFile(const QString& path);
    // Saves the running game; false when none runs or the file was not written.
    bool SaveGameFile(const QString& path);
    // The quick exit's save: true when the program may end. A game that
    // could not be saved waits, paused, for Save As.
    bool QuickSave();
    // The quick exit: saved, the program ends.
    void QuickExit() override;

    // --- best scores ---
    // A finished game's score enters the best scores when it beats one of
    // its variant's five; the player names it and sees the table.
    bool EnterBestScore(std::uint32_t score, Variant variant) override;
    // The last finished game's recording, until the next game begins.
    const std::optional<Replay>& FinishedReplay() const { return recorder_.Finished(); }
    // The replays of the best scores are kept in `folder`; without one
    // they are not kept.
    void KeepReplaysIn(const QString& folder);
    // Removes the replays whose entries are not in `table` (the one in play,
    // or at start-up the one on disk).
    void PruneReplays(const TScoresAll& table);
    // The kept replay of an entry of the table, when there is one.
    std::optional<QString> FindReplay(Variant variant, int rank) const;
    // Proposed by the next best-score prompt.
    const QString& LastName() const { return lastName_; }
    void SetLastName(const QString& name) { lastName_ = name; }

    // --- statistics ---
    // Every finished game of the player's is counted (a watched replay's
    // never); with a file they are read from it now and written to it
    // after each game.
    void KeepStatisticsIn(const QString& path) { statistics_ = StatisticsKeeper(path); }
    StatisticsKeeper& Statistics() { return statistics_; }

    // --- watching a replay ---
    // Shows the replay on a well of its own at its pace, from its start, in
    // place of a replay being watched; false while the player's game runs.
    // A replay whose start cannot be set up shows "File reading error." and
    // changes nothing.
    bool Watch(Replay replay);
    // Reads a replay file and watches it, ending the player's running game
    // first with the stop question; "File reading error." when the file
    // does not decode.
    bool WatchFile(const QString& path);
    // From Watch until StopWatching, also after the replay's end.
    bool Watching() const override { return watch_ != nullptr; }
    // Whose replay is on, in the current language; empty when none is.
    QString WatchingBanner() const;
    // The player's well comes back on screen.
    void StopWatching();
    // Takes the keys that change the speed; true when the key was one.
    bool WatchKey(std::uint16_t key) override;
    int WatchSpeed() const;
    // The replay being watched, for a look at how far it is.
    const ReplayPlayback* Playback() const;

private:
    friend struct testing::SessionAccess;

    // Asks with the well held; a refusal gives back the player's state.
    bool AskHeld(MessageBoxMode question);
    // The replay's events ran out or broke.
    void WatchEnded();

    // --- GameEffects: the questions here, the rest on the screen while the
    // player's well is there ---
    bool ConfirmStop() override;
    void ClearPause() override;
    SessionView& View() const override { return *view_; }
    bool Shown() const override { return !watch_; }
    // The play time stops with the well, on screen or not.
    void HaltChanged(bool halted) override;
    void RemovalMade(const RemovalReport& removal) override
    {
        if (removal.fullRows)
            statistics_.RowsRemoved(removal.count);
    }

    SessionView* view_ = nullptr;
    PlayClock::Source now_;
    // The game's time: running only while the well does.
    PlayClock playTime_;
    ReplayRecorder recorder_;
    // Declared before the wells, so that they go before it.
    std::unique_ptr<GameTimerFactory> timers_;
    TOptions& options_;
    PlayerMessages& boxes_;
    const MessageTable& messages_;
    std::unique_ptr<ReplayShelf> shelf_;
    StatisticsKeeper statistics_;
    std::unique_ptr<TGlass> glass_;
    std::unique_ptr<WatchSession> watch_;
    bool playerPaused_ = false;
    bool halted_ = false;
    bool closing_ = false;
    QString lastName_;
};

}  // namespace brikkon
