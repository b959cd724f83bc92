#include "shell/GameSession.h"

#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "components/ModalResult.h"
#include "core/SavedGameFile.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"

#include <QFile>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

std::filesystem::path LocalPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

GameSession::GameSession(SessionView& view, std::unique_ptr<GameTimerFactory> timers, TOptions& options,
                         PlayerMessages& boxes, const MessageTable& messages)
    : view_(view)
    , timers_(std::move(timers))
    , options_(options)
    , boxes_(boxes)
    , messages_(messages)
{
}

// The well goes before the timers it was given.
GameSession::~GameSession() = default;

void GameSession::CreateWell(const GameSettings& settings)
{
    GameEffects& effects = *this;
    glass_ = std::make_unique<TGlass>(effects, *timers_, settings, VariantFromNumber(options_.TetrisType),
                                      options_.Columns, options_.Rows);
}

bool GameSession::IsPlaying() const
{
    return glass_ && glass_->Playing();
}

bool GameSession::PieceActive() const
{
    return glass_ && glass_->PieceActive();
}

void GameSession::SetPaused(bool paused)
{
    halted_ = paused;
    if (glass_)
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
    view_.HideGameOver();
    glass_->NewGame();
}

bool GameSession::RequestStop()
{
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
    if (!IsPlaying())
        return true;
    if (!AskHeld(MessageBoxMode::ExitGame))
        return false;
    glass_->EndGame();
    return true;
}

void GameSession::EndGame()
{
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
    if (!game || IsPlaying()) {
        boxes_.Error(messages_[MessageId::FileReadingError]);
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
    return IsPlaying() && brikkon::SaveGame(LocalPath(path), glass_->TakeSnapshot());
}

bool GameSession::QuickSave()
{
    if (!IsPlaying())
        return true;
    const bool saved = SaveGameFile(u"oldgame.bks"_s);
    view_.Trace("quick-save", saved);
    if (saved)
        return true;
    boxes_.Error(messages_[MessageId::FileSavingError]);
    // Quitting now would lose the game: it waits, paused, for Save As.
    // Set, not toggled: the box may have left it silently suspended.
    PausePlayer(true);
    return false;
}

bool GameSession::EnterBestScore(std::uint32_t score, int variant)
{
    return brikkon::EnterBestScore(score, variant, options_, lastName_, view_.BestScoreSteps());
}

}  // namespace brikkon
