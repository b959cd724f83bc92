#include "shell/GameSession.h"

#include "app/FileProblem.h"
#include "app/PlayerMessages.h"
#include "app/ReplayShelf.h"
#include "app/TOptions.h"
#include "components/ModalResult.h"
#include "core/PieceAction.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "core/SavedGameFile.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "shell/ReplayPlayback.h"
#include "shell/WatchSession.h"

#include <QCoreApplication>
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
    std::optional<QString> AskName(const QString& proposed, const FinishedGame& game, const NameEntered& entered) override
    {
        return screen_.AskName(proposed, game, entered);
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

GameSettings PlayerGameSettings(const TOptions& options)
{
    GameSettings settings;
    settings.StartLevel = options.StartLevel;
    settings.Difficulty = options.Difficulty;
    settings.ShowNextFigure = options.ShowNextFigure;
    settings.BlockSet = options.SetOfBlocks;
    settings.PointUnit = options.PointUnit;
    settings.LineUnit = options.LineUnit;
    return settings;
}

GameSession::GameSession(std::unique_ptr<GameTimerFactory> timers, TOptions& options, PlayerMessages& boxes,
                         const MessageTable& messages, PlayClock::Source now)
    : now_(std::move(now))
    , playTime_(now_)
    , recorder_([this] { return static_cast<std::uint32_t>(playTime_.Now()); })
    , timers_(std::move(timers))
    , options_(options)
    , boxes_(boxes)
    , messages_(messages)
{
}

GameSession::~GameSession() = default;

void GameSession::CloseWells()
{
    watch_.reset();
    glass_.reset();
}

void GameSession::CreateWell(const GameSettings& settings)
{
    GameEffects& effects = *this;
    glass_ = std::make_unique<TGlass>(effects, *timers_, settings, VariantFromNumber(options_.TetrisType),
                                      options_.Columns, options_.Rows);
    glass_->SetRecorder(&recorder_);
    View().ShowWell(*glass_);
}

const TGlass& GameSession::Glass() const
{
    return watch_ ? watch_->Glass() : *glass_;
}

bool GameSession::IsPlaying() const
{
    return watch_ ? watch_->Playing() : glass_ && glass_->Playing();
}

bool GameSession::PieceActive() const
{
    return !Watching() && glass_ && glass_->PieceActive();
}

void GameSession::Perform(PieceAction action)
{
    // A drop lands the figure: more than the figure changes.
    View().BeginPlayerMove(action != PieceAction::Drop);
    ApplyPieceAction(*glass_, action);
    // Scripts time a press to the frame that shows it; a press that moved
    // nothing (the figure stood against a wall or a block) shows none.
    if (View().EndPlayerMove())
        View().Trace(TraceKey::Action, static_cast<int>(action));
}

void GameSession::ApplySettings()
{
    if (glass_)
        glass_->SetSettings(PlayerGameSettings(options_));
}

void GameSession::SetVariant(Variant variant)
{
    if (glass_)
        glass_->SetVariant(variant);
}

void GameSession::SetWellSize(int rows, int cols)
{
    if (rows != glass_->RowCount() || cols != glass_->ColCount())
        glass_->SetDimensions(rows, cols);
}

void GameSession::PrepareNextFigure()
{
    glass_->PrepareNextFigure();
}

void GameSession::HaltChanged(bool halted)
{
    playTime_.SetRunning(!halted);
    ShownWellEffects::HaltChanged(halted);
}

// A replay's well never waits: the replay only stops stepping it.
void GameSession::SetPaused(bool paused)
{
    halted_ = paused;
    if (watch_)
        watch_->SetPaused(paused);
    else if (glass_)
        glass_->SetHalted(paused);
    View().Trace(TraceKey::Paused, paused);
}

void GameSession::PausePlayer(bool paused)
{
    SetPaused(paused);
    playerPaused_ = paused;
    View().ShowPauseBanner(paused);
    View().Trace(TraceKey::PauseBanner, paused);
}

void GameSession::NewGame()
{
    StopWatching();
    View().HideGameOver();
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
    View().ShowPauseBanner(false);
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
    View().HideGameOver();
    glass_->RestoreSnapshot(*game);
    // The restored game runs; the player finds it waiting, paused.
    PausePlayer(true);
    View().Trace(TraceKey::LoadedScore, static_cast<int>(glass_->Scores().GameScore()));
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
    View().Trace(TraceKey::QuickSave, saved);
    if (saved)
        return true;
    const QString file = QFileInfo(u"oldgame.bks"_s).absoluteFilePath();
    boxes_.Error(FileErrorText(messages_[MessageId::FileSavingError], file, WriteProblem(file)));
    // Quitting now would lose the game: it waits, paused, for Save As.
    // Set, not toggled: the box may have left it silently suspended.
    PausePlayer(true);
    return false;
}

void GameSession::QuickExit()
{
    if (QuickSave())
        QCoreApplication::exit(0);
}

// The game goes to the best-score steps as one value; its recording is
// kept with the entry and sent with the result.
bool GameSession::EnterBestScore(std::uint32_t score, Variant variant)
{
    statistics_.GameEnded(variant, score, glass_->Scores().GameLevel(), playTime_.Now());
    // Stamped once, so the kept replay and the one sent agree.
    recorder_.StampFinished(QDateTime::currentSecsSinceEpoch());
    const FinishedGame game{score, variant, recorder_.Finished()};
    KeepingBestScoreUi steps(
        View().BestScoreSteps(),
        [this, &game](Variant variant, int rank) {
            if (shelf_ && game.Recording)
                View().Trace(TraceKey::ReplayKept, shelf_->Keep(options_.Scores, variant, rank, *game.Recording));
        },
        [this] { PruneReplays(options_.Scores); });
    return brikkon::EnterBestScore(game, options_, lastName_, steps);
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
    halted_ = false;
    View().HideGameOver();
    watch_ = std::make_unique<WatchSession>(View(), std::move(replay), now_, [this] { ClearPause(); },
                                            [this] { WatchEnded(); });
    View().ShowWell(watch_->Glass());
    View().WatchingChanged(WatchingBanner());
    if (!watch_->Start()) {
        StopWatching();
        boxes_.Error(messages_[MessageId::FileReadingError]);
        return false;
    }
    return true;
}

QString GameSession::WatchingBanner() const
{
    if (!watch_)
        return {};
    const std::string& player = watch_->Playback().Recording().Player;
    return player.empty() ? messages_[MessageId::ReplayBanner]
                          : messages_[MessageId::ReplayOf].arg(QString::fromStdString(player));
}

bool GameSession::WatchFile(const QString& path)
{
    if (IsPlaying() && !Watching() && !RequestStop())
        return false;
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
    const ReplayPlayback& playback = watch_->Playback();
    const ReplayVerdict verdict = playback.Runner().Verdict().value_or(ReplayVerdict::Unfinished);
    View().Trace(TraceKey::ReplayVerdict, static_cast<int>(verdict));
    // A replay that does not end where it says is ended here, still as a
    // replay, and the player learns what it claimed.
    watch_->EndGame(true);
    View().Trace(TraceKey::ReplayScore, static_cast<int>(watch_->Glass().Scores().GameScore()));
    if (verdict != ReplayVerdict::Reached)
        boxes_.Error(messages_[MessageId::ReplayNotReached].arg(playback.Recording().Result.Score));
}

void GameSession::StopWatching()
{
    if (!watch_)
        return;
    // A replay left while it runs ends quietly, so that the menus read as no
    // game running before the player's well is back.
    watch_->EndGame(false);
    watch_.reset();
    View().HideGameOver();
    // The player's well was never touched: it shows again as it was.
    View().ShowWell(*glass_);
    View().RefreshValues();
    halted_ = false;
    View().WatchingChanged({});
}

bool GameSession::WatchKey(std::uint16_t key)
{
    if (!watch_)
        return false;
    ReplayPlayback& playback = watch_->Playback();
    const std::optional<int> speed = SpeedForKey(key, playback.Speed());
    if (!speed)
        return false;
    playback.SetSpeed(*speed);
    View().ShowNote(messages_[MessageId::ReplaySpeed].arg(*speed));
    View().Trace(TraceKey::ReplaySpeed, *speed);
    return true;
}

int GameSession::WatchSpeed() const
{
    return watch_ ? watch_->Playback().Speed() : 1;
}

const ReplayPlayback* GameSession::Playback() const
{
    return watch_ ? &watch_->Playback() : nullptr;
}

}  // namespace brikkon
