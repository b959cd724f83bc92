#pragma once

#include "app/BestScoreEntry.h"
#include "app/MessageBoxMode.h"
#include "core/GameEffects.h"
#include "core/GameSettings.h"
#include "core/GameTimer.h"
#include "core/Replay.h"
#include "core/ReplayRecorder.h"
#include "shell/PlayClock.h"
#include "shell/SilentSuspension.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace brikkon {

class GatedTimerFactory;
class MessageTable;
class PlayerMessages;
class ReplayPlayback;
class ReplayShelf;
class TGlass;
class TOptions;

// What a game session shows and asks of the window: the well's screen
// effects, passed on as they come, and what the session adds around them.
// The questions stay with the session.
class SessionView : public ScreenEffects {
public:
    // The player's pause: its banner in front and the menu's check mark.
    virtual void ShowPauseBanner(bool shown) = 0;
    virtual void HideGameOver() = 0;
    // With tracing on, state changes are printed for scripts to follow.
    virtual void Trace(const char* what, int value) const = 0;
    // The screen steps of a new best score: name prompt and table.
    virtual BestScoreUi& BestScoreSteps() = 0;
    // Watching a replay began (the banner's text) or ended (empty): the
    // replay's banner, and the commands that do not apply to a replay.
    virtual void WatchingChanged(const QString& banner) = 0;
    // A short note on the level banner (the replay's speed).
    virtual void ShowNote(const QString& text) = 0;
};

// One game at a time and everything that lives as long as it: the well and
// its timers, the player's pause, the questions before a game ends, saving
// and loading, and the hand-off of a result to the best scores. The window
// shows it; tests drive it with a fake view and manual timers.
//
// Two states hold the well: the player's pause (banner and check mark) and
// the silent hold while the player is busy elsewhere or asked something.
// The player's pause is one flag here and nowhere else.
//
// Every game is recorded, on a clock that stops while the well waits. A
// replay is watched in the same well: its own timers are shut off and the
// replay steps it; the player's game keys do nothing meanwhile.
class GameSession final : public SuspensionHost, private GameEffects {
public:
    // `now` reads milliseconds for the play time (empty: the system's
    // monotonic clock).
    GameSession(SessionView& view, std::unique_ptr<GameTimerFactory> timers, TOptions& options,
                PlayerMessages& boxes, const MessageTable& messages, PlayClock::Source now = {});
    ~GameSession() override;

    // The well, in the variant and the size (in cells) the options name.
    void CreateWell(const GameSettings& settings);
    TGlass& Glass() { return *glass_; }
    bool HasWell() const { return glass_ != nullptr; }

    bool IsPlaying() const override;
    // The player may move the figure (never while watching).
    bool PieceActive() const;

    // --- the pause ---
    bool PlayerPaused() const override { return playerPaused_; }
    // The silent hold (or its end): the well waits, the banner stays as it is.
    void SetPaused(bool paused) override;
    // Whether the well was last told to wait, by either state.
    bool Halted() const { return halted_; }
    // The player's pause set: the well waits or runs and the banner follows.
    void PausePlayer(bool paused);
    void TogglePause() { PausePlayer(!playerPaused_); }

    // --- game life ---
    void NewGame();
    // The stop question; true when the game ended.
    bool RequestStop();
    // The close question while a game runs; true when the window may close
    // (the game then ended as a game over).
    bool ConfirmClose();
    // Ends a running game as a game over, without a question.
    void EndGame();

    // --- files ---
    // Continues the saved game in path, waiting paused with its banner; on
    // failure nothing changes and the player sees "File reading error.".
    bool LoadGameFile(const QString& path);
    // Saves the running game; false when none runs or the file was not written.
    bool SaveGameFile(const QString& path);
    // The quick exit's save: true when the program may end. A game that
    // could not be saved waits, paused, for Save As.
    bool QuickSave();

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

    // --- watching a replay ---
    // Shows the replay in the well at its pace, from its start, in its
    // size, variant and settings, in place of a replay being watched; false
    // while the player's game runs. A replay whose start cannot be set up
    // shows "File reading error." and changes nothing.
    bool Watch(Replay replay);
    // Reads a replay file and watches it; "File reading error." when the
    // file does not decode.
    bool WatchFile(const QString& path);
    // From Watch until StopWatching, also after the replay's end.
    bool Watching() const { return playback_ != nullptr; }
    // Whose replay is on, in the current language; empty when none is.
    QString WatchingBanner() const;
    // The player's own well size, variant and settings come back.
    void StopWatching();
    // Takes the keys that change the speed; true when the key was one.
    bool WatchKey(std::uint16_t key);
    int WatchSpeed() const;
    // The replay being watched, for a look at how far it is.
    const ReplayPlayback* Playback() const { return playback_.get(); }

private:
    // Asks with the well held; a refusal gives back the player's state.
    bool AskHeld(MessageBoxMode question);
    // The replay's events ran out or broke.
    void WatchEnded();

    // --- GameEffects: the questions here, the rest on the screen ---
    bool ConfirmStop() override;
    void ClearPause() override;
    void PlaySound(SoundEvent event) override
    {
        if (!silent_)
            view_.PlaySound(event);
    }
    // A replay leaves the pointer and the joystick to the player.
    void CaptureInput() override
    {
        if (!Watching())
            view_.CaptureInput();
    }
    void ReleaseInput() override { view_.ReleaseInput(); }
    void GameRunningChanged(bool running) override { view_.GameRunningChanged(running); }
    void HaltChanged(bool halted) override;
    void ShowLevelBanner(int level) override { view_.ShowLevelBanner(level); }
    // A replay's level-ups leave the player's music alone.
    void PlayNextTrack() override
    {
        if (!Watching())
            view_.PlayNextTrack();
    }
    void ShowSpecialIndicator(bool shown) override { view_.ShowSpecialIndicator(shown); }
    void CounterCaptionChanged(CounterKind kind) override { view_.CounterCaptionChanged(kind); }
    void ShowValues() override { view_.ShowValues(); }
    void RefreshValues() override { view_.RefreshValues(); }
    void PreviewChanged() override { view_.PreviewChanged(); }
    void ShowGameOver() override { view_.ShowGameOver(); }
    void WellChanged() override { view_.WellChanged(); }

    // What the well was before watching, to give it back: its size, its
    // settings and the counters the panel showed.
    struct OwnWell {
        int rows = 0;
        int cols = 0;
        GameSettings settings{};
        std::uint32_t score = 0;
        int level = 0;
        std::int32_t toGo = 0;
    };

    SessionView& view_;
    PlayClock::Source now_;
    // The game's time: running only while the well does.
    PlayClock playTime_;
    ReplayRecorder recorder_;
    GatedTimerFactory* gate_ = nullptr;  // owned by timers_
    std::unique_ptr<GameTimerFactory> timers_;
    TOptions& options_;
    PlayerMessages& boxes_;
    const MessageTable& messages_;
    std::unique_ptr<ReplayShelf> shelf_;
    std::unique_ptr<TGlass> glass_;
    std::unique_ptr<ReplayPlayback> playback_;
    OwnWell ownWell_;
    bool playerPaused_ = false;
    bool halted_ = false;
    // While a replay the player left is ended: its game-over is no event
    // of the game the player watched.
    bool silent_ = false;
    QString lastName_;
};

}  // namespace brikkon
