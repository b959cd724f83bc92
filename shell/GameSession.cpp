#include "shell/GameSession.h"

#include "app/FileProblem.h"
#include "app/PlayerMessages.h"
#include "app/ReplayShelf.h"
#include "app/TOptions.h"
#include "components/ModalResult.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "core/SavedGameFile.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "shell/GatedTimers.h"
#include "shell/ReplayPlayback.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

std::filesystem::path LocalPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The table's steps as the window shows them, with the finished game's
// replay kept once its entry has a name. The replay goes first and the
// table after it, and the replays of lines the table no longer names only
// once it is written: a program killed between any two steps leaves no line
// without its replay, only files that the next start prunes.
class KeepingBestScoreUi final : public BestScoreUi {
public:
    KeepingBestScoreUi(BestScoreUi& screen, std::function<void(Variant variant, int rank)> keep,
                       std::function<void()> prune)
        : screen_(screen)
        , keep_(std::move(keep))
        , prune_(std::move(prune))
    {
    }

    void PlaySound(const QString& file) override { screen_.PlaySound(file); }
    std::optional<QString> AskName(const QString& proposed, std::uint32_t score, const NameEntered& entered) override
    {
        return screen_.AskName(proposed, score, entered);
    }
    bool StoreEntry(Variant variant, int rank) override
    {
        keep_(variant, rank);
        const bool stored = screen_.StoreEntry(variant, rank);
        if (stored)
            prune_();
        return stored;
    }
    void ShowBestScores() override { screen_.ShowBestScores(); }

private:
    BestScoreUi& screen_;
    std::function<void(Variant, int)> keep_;
    std::function<void()> prune_;
};

}  // namespace

GameSession::GameSession(SessionView& view, std::unique_ptr<GameTimerFactory> timers, TOptions& options,
                         PlayerMessages& boxes, const MessageTable& messages, PlayClock::Source now)
    : view_(view)
    , now_(std::move(now))
    , playTime_(now_)
    , recorder_([this] { return static_cast<std::uint32_t>(playTime_.Now()); })
    , options_(options)
    , boxes_(boxes)
    , messages_(messages)
{
    auto gate = std::make_unique<GatedTimerFactory>(std::move(timers));
    gate_ = gate.get();
    timers_ = std::move(gate);
}

// The well goes before the timers it was given.
GameSession::~GameSession() = default;

void GameSession::CreateWell(const GameSettings& settings)
{
    GameEffects& effects = *this;
    glass_ = std::make_unique<TGlass>(effects, *timers_, settings, VariantFromNumber(options_.TetrisType),
                                      options_.Columns, options_.Rows);
    glass_->SetRecorder(&recorder_);
}

bool GameSession::IsPlaying() const
{
    return glass_ && glass_->Playing();
}

bool GameSession::PieceActive() const
{
    return !Watching() && glass_ && glass_->PieceActive();
}

void GameSession::HaltChanged(bool halted)
{
    playTime_.SetRunning(!halted);
    if (!Watching())
        view_.HaltChanged(halted);
}

// A replay's well never waits: the replay only stops stepping it.
void GameSession::SetPaused(bool paused)
{
    halted_ = paused;
    if (playback_)
        playback_->SetHeld(paused);
    else if (glass_)
        glass_->SetHalted(paused);
    view_.Trace("paused", paused);
}

void GameSession::PausePlayer(bool paused)
{
    SetPaused(paused);
    playerPaused_ = paused;
    view_.ShowPauseBanner(paused);
    view_.Trace("pause-banner", paused);
}

void GameSession::NewGame()
{
    StopWatching();
    view_.HideGameOver();
    glass_->NewGame();
}

// A replay stops without a question: nothing of the player's is lost.
bool GameSession::RequestStop()
{
    if (Watching()) {
        StopWatching();
        return true;
    }
    return glass_->RequestStop();
}

bool GameSession::AskHeld(MessageBoxMode question)
{
    SetPaused(true);
    if (boxes_.Ask(question) == mrYes)
        return true;
    SetPaused(playerPaused_);
    return false;
}

bool GameSession::ConfirmStop()
{
    return AskHeld(MessageBoxMode::StopPlaying);
}

bool GameSession::ConfirmClose()
{
    StopWatching();
    if (!IsPlaying())
        return true;
    if (!AskHeld(MessageBoxMode::ExitGame))
        return false;
    glass_->EndGame();
    return true;
}

void GameSession::EndGame()
{
    StopWatching();
    if (IsPlaying())
        glass_->EndGame();
}

// Game over: the player's pause ends with the game, quietly.
void GameSession::ClearPause()
{
    playerPaused_ = false;
    view_.ShowPauseBanner(false);
}

bool GameSession::LoadGameFile(const QString& path)
{
    const std::optional<GameSnapshot> game = brikkon::LoadGame(LocalPath(path));
    if (game)
        StopWatching();
    if (!game || IsPlaying()) {
        const QString reason = game ? QString() : ReadProblem(path, messages_);
        boxes_.Error(FileErrorText(messages_[MessageId::FileReadingError], path, reason));
        return false;
    }
    // The settings the file carries stay after the game; the variant's menu
    // check follows the well, so that the next game is what the menu shows.
    options_.SetShowNextFigure(game->ShowNextFigure);
    options_.SetBlockSet(static_cast<std::uint8_t>(game->BlockSet));
    options_.SetTetrisType(static_cast<std::uint8_t>(VariantNumber(game->Variant)));
    view_.HideGameOver();
    glass_->RestoreSnapshot(*game);
    // The restored game runs; the player finds it waiting, paused.
    PausePlayer(true);
    return true;
}

bool GameSession::SaveGameFile(const QString& path)
{
    return IsPlaying() && !Watching() && brikkon::SaveGame(LocalPath(path), glass_->TakeSnapshot());
}

bool GameSession::QuickSave()
{
    StopWatching();
    if (!IsPlaying())
        return true;
    const bool saved = SaveGameFile(u"oldgame.bks"_s);
    view_.Trace("quick-save", saved);
    if (saved)
        return true;
    const QString file = QFileInfo(u"oldgame.bks"_s).absoluteFilePath();
    boxes_.Error(FileErrorText(messages_[MessageId::FileSavingError], file, WriteProblem(file)));
    // Quitting now would lose the game: it waits, paused, for Save As.
    // Set, not toggled: the box may have left it silently suspended.
    PausePlayer(true);
    return false;
}

bool GameSession::EnterBestScore(std::uint32_t score, Variant variant)
{
    // A replay's result is somebody's old one: it shows as a game over.
    if (Watching())
        return false;
    // Stamped once, so the kept replay and the one sent agree.
    recorder_.StampFinished(QDateTime::currentSecsSinceEpoch());
    KeepingBestScoreUi steps(
        view_.BestScoreSteps(),
        [this](Variant variant, int rank) {
            if (shelf_ && recorder_.Finished())
                view_.Trace("replay-kept", shelf_->Keep(options_.Scores, variant, rank, *recorder_.Finished()));
        },
        [this] { PruneReplays(options_.Scores); });
    return brikkon::EnterBestScore(score, variant, options_, lastName_, steps);
}

void GameSession::KeepReplaysIn(const QString& folder)
{
    shelf_ = std::make_unique<ReplayShelf>(folder);
}

void GameSession::PruneReplays(const TScoresAll& table)
{
    if (shelf_)
        shelf_->Prune(table);
}

std::optional<QString> GameSession::FindReplay(Variant variant, int rank) const
{
    return shelf_ ? shelf_->Find(options_.Scores, variant, rank) : std::nullopt;
}

bool GameSession::Watch(Replay replay)
{
    StopWatching();
    if (IsPlaying())
        return false;
    const TScoresWindow& shown = glass_->Scores();
    ownWell_ = {glass_->RowCount(), glass_->ColCount(), glass_->Settings(),
                shown.GameScore(), shown.GameLevel(), shown.ToGo()};
    glass_->SetRecorder(nullptr);
    gate_->SetOpen(false);
    halted_ = false;
    view_.HideGameOver();
    playback_ = std::make_unique<ReplayPlayback>(*glass_, std::move(replay), now_, [this] { WatchEnded(); });
    view_.WatchingChanged(WatchingBanner());
    if (!playback_->Start()) {
        StopWatching();
        boxes_.Error(messages_[MessageId::FileReadingError]);
        return false;
    }
    return true;
}

QString GameSession::WatchingBanner() const
{
    if (!playback_)
        return {};
    const std::string& player = playback_->Recording().Player;
    return player.empty() ? messages_[MessageId::ReplayBanner]
                          : messages_[MessageId::ReplayOf].arg(QString::fromStdString(player));
}

bool GameSession::WatchFile(const QString& path)
{
    // A replay too long to watch is refused before all of it is read.
    std::optional<Replay> replay = LoadReplay(LocalPath(path), MaxReplayEvents);
    if (!replay) {
        boxes_.Error(FileErrorText(messages_[MessageId::FileReadingError], path, ReadProblem(path, messages_)));
        return false;
    }
    return Watch(std::move(*replay));
}

void GameSession::WatchEnded()
{
    const ReplayVerdict verdict = playback_->Runner().Verdict().value_or(ReplayVerdict::Unfinished);
    view_.Trace("replay-verdict", static_cast<int>(verdict));
    // A replay that does not end where it says is ended here, still as a
    // replay, and the player learns what it claimed.
    if (glass_->Playing())
        glass_->EndGame();
    view_.Trace("replay-score", static_cast<int>(glass_->Scores().GameScore()));
    if (verdict != ReplayVerdict::Reached)
        boxes_.Error(messages_[MessageId::ReplayNotReached].arg(playback_->Recording().Result.Score));
}

void GameSession::StopWatching()
{
    if (!playback_)
        return;
    // Ended while still watching, so that it does not count as the player's.
    if (glass_->Playing()) {
        silent_ = true;
        glass_->EndGame();
        silent_ = false;
    }
    playback_.reset();
    view_.HideGameOver();
    glass_->SetVariant(VariantFromNumber(options_.TetrisType));
    if (ownWell_.rows != glass_->RowCount() || ownWell_.cols != glass_->ColCount())
        glass_->SetDimensions(ownWell_.rows, ownWell_.cols);
    glass_->SetSettings(ownWell_.settings);
    glass_->ShowCounters(ownWell_.score, ownWell_.level, ownWell_.toGo);
    gate_->SetOpen(true);
    glass_->SetRecorder(&recorder_);
    halted_ = false;
    view_.WatchingChanged({});
}

bool GameSession::WatchKey(std::uint16_t key)
{
    if (!playback_)
        return false;
    const std::optional<int> speed = SpeedForKey(key, playback_->Speed());
    if (!speed)
        return false;
    playback_->SetSpeed(*speed);
    view_.ShowNote(messages_[MessageId::ReplaySpeed].arg(*speed));
    view_.Trace("replay-speed", *speed);
    return true;
}

int GameSession::WatchSpeed() const
{
    return playback_ ? playback_->Speed() : 1;
}

}  // namespace brikkon
