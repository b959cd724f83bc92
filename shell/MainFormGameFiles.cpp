// The main window's saved games, quick exit and best-score entry: where the
// running game meets the files that outlive it.
#include "shell/TMainForm.h"

#include "app/BestScoreEntry.h"
#include "app/OptionsIO.h"
#include "core/SavedGameFile.h"
#include "core/TGlass.h"
#include "dialogs/TScoresDlg2.h"
#include "online/ResultSender.h"
#include "online/TWinnerNameDlg.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/WindowSound.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

std::filesystem::path LocalPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The screen steps of a new best score, on the window's sound and dialogs.
class WindowBestScoreUi final : public BestScoreUi {
public:
    explicit WindowBestScoreUi(TMainForm& form)
        : form_(form)
    {
    }

    void PlaySound(const QString& file) override { form_.Sound().PlaySoundFile(file); }

    std::optional<QString> AskName(const QString& proposed, std::uint32_t score) override
    {
        // On the way out the name is not asked: the last one is taken, also
        // when the prompt was open and closed by the end.
        if (form_.Closing())
            return Proposed(proposed);
        form_.Trace("name-prompt", int(score));
        const std::optional<QString> name = TWinnerNameDlg::AskName(&form_, form_.Options(), form_.Messages(), proposed, score,
                                       [this](TWinnerNameDlg& dialog) { SendResult(dialog, form_.Http(), form_.Boxes()); });
        return name || !form_.Closing() ? name : Proposed(proposed);
    }

    // The name is in: the table is written before it is shown.
    void ShowBestScores() override
    {
        form_.StoreBestScores();
        if (!form_.Closing())
            TScoresDlg2::ShowCentred(&form_, form_.Options().Scores, form_.Options().TetrisType, form_.Messages());
    }

private:
    static std::optional<QString> Proposed(const QString& proposed)
    {
        return proposed.isEmpty() ? std::nullopt : std::optional(proposed);
    }

    TMainForm& form_;
};

}  // namespace

bool TMainForm::LoadGameFile(const QString& path)
{
    const std::optional<GameSnapshot> game = brikkon::LoadGame(LocalPath(path));
    if (!game || IsPlaying()) {
        boxes_->Error(messages_[97]);
        return false;
    }
    // The settings the file carries stay after the game; the variant's menu
    // check follows the well, so that the next game is what the menu shows.
    options_->SetShowNextFigure(game->ShowNextFigure);
    options_->SetBlockSet(static_cast<std::uint8_t>(game->BlockSet));
    options_->SetTetrisType(static_cast<std::uint8_t>(VariantNumber(game->Variant)));
    lblGameOver->hide();
    glass_->RestoreSnapshot(*game);
    // The restored game runs; the player finds it waiting, paused.
    Paused = false;
    PauseMenuItemClick();
    Trace("loaded-score", Panel->Label2->text().toInt());
    return true;
}

bool TMainForm::SaveGameFile(const QString& path)
{
    return IsPlaying() && brikkon::SaveGame(LocalPath(path), glass_->TakeSnapshot());
}

void TMainForm::QuickExit()
{
    if (IsPlaying()) {
        const bool saved = SaveGameFile(u"oldgame.bks"_s);
        Trace("quick-save", saved);
        if (!saved) {
            boxes_->Error(messages_[103]);
            // Quitting now would lose the game: it waits, paused, for Save As.
            // Set, not toggled: the box may have left it silently suspended.
            PausePlayer(true);
            return;
        }
    }
    QCoreApplication::exit(0);
}

bool TMainForm::EnterBestScore(std::uint32_t score, int variant)
{
    WindowBestScoreUi ui(*this);
    return brikkon::EnterBestScore(score, variant, *options_, LastName, ui);
}

void TMainForm::StoreBestScores()
{
    if (files_)
        Trace("best-scores-stored", StoreBestScoresFile(options_->Scores, *files_, unreadableFiles_));
}

}  // namespace brikkon
