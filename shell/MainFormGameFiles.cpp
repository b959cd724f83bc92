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
    replays.HasReplay = [this](int variant, std::uint32_t score, const QString& name) {
        return session_->FindReplay(variant, score, name).has_value();
    };
    replays.Watch = [this](int variant, std::uint32_t score, const QString& name) {
        QTimer::singleShot(0, this, [this, variant, score, name] {
            if (const std::optional<QString> file = session_->FindReplay(variant, score, name))
                WatchReplayFile(*file);
        });
    };
    return replays;
}

void TMainForm::QuickExit()
{
    if (session_->QuickSave())
        QCoreApplication::exit(0);
}

void TMainForm::StoreBestScores()
{
    if (files_)
        Trace("best-scores-stored", StoreBestScoresFile(options_->Scores, *files_, unreadableFiles_));
}

}  // namespace brikkon
