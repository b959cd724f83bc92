// The main window's saved games, quick exit and best scores: where the
// running game meets the files that outlive it.
#include "shell/TMainForm.h"

#include "app/OptionsIO.h"
#include "core/TGlass.h"
#include "dialogs/TScoresDlg2.h"
#include "shell/GameSession.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"

#include <QCoreApplication>
#include <QTimer>

namespace brikkon {

bool TMainForm::LoadGameFile(const QString& path)
{
    if (!session_->LoadGameFile(path))
        return false;
    Trace("loaded-score", Panel->Label2->text().toInt());
    return true;
}

bool TMainForm::WatchReplayFile(const QString& path)
{
    if (session_->IsPlaying() && !session_->Watching() && !session_->RequestStop())
        return false;
    return session_->WatchFile(path);
}

BestScoreReplays TMainForm::BestScoreReplayActions()
{
    BestScoreReplays replays;
    replays.HasReplay = [this](Variant variant, int rank) { return session_->FindReplay(variant, rank).has_value(); };
    replays.Watch = [this](Variant variant, int rank) {
        if (const std::optional<QString> file = session_->FindReplay(variant, rank))
            QTimer::singleShot(0, this, [this, file = *file] { WatchReplayFile(file); });
    };
    return replays;
}

void TMainForm::QuickExit()
{
    if (session_->QuickSave())
        QCoreApplication::exit(0);
}

bool TMainForm::StoreBestScores()
{
    if (!files_)
        return true;
    const bool stored = StoreBestScoresFile(options_->Scores, *files_, unreadableFiles_);
    Trace("best-scores-stored", stored);
    return stored;
}

// The best-scores dialog may have reset a variant: the table is written
// before the replays of the lines it cleared go.
void TMainForm::StoreBestScoresReset(const TScoresAll::Bytes& before)
{
    if (options_->Scores.ToBytes() != before && StoreBestScores())
        session_->PruneReplays(options_->Scores);
}

}  // namespace brikkon
