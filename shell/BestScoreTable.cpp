/*
 * Ties the best-score table to its file and to the kept replays. It holds only references, so the
 * table, the files and the session must outlive it.
 */
#include "shell/BestScoreTable.h"

#include "dialogs/TScoresDlg2.h"
#include "shell/GameSession.h"
#include "shell/SettingsFiles.h"

#include <QTimer>

namespace brikkon {

BestScoreTable::BestScoreTable(TScoresAll& scores, SettingsFiles& files, GameSession& session, QObject* parent)
    : QObject(parent)
    , scores_(scores)
    , files_(files)
    , session_(session)
{
}

bool BestScoreTable::Store()
{
    return files_.StoreBestScores(scores_);
}

void BestScoreTable::StoreReset(const TScoresAll::Bytes& before)
{
    // An unchanged table is not written, and after a failed write the replays stay, since the file
    // may still name their lines.
    if (scores_.ToBytes() != before && Store())
        session_.PruneReplays(scores_);
}

BestScoreReplays BestScoreTable::ReplayActions()
{
    BestScoreReplays replays;
    replays.HasReplay = [this](Variant variant, int rank) { return session_.FindReplay(variant, rank).has_value(); };
    replays.Watch = [this](Variant variant, int rank) {
        // The lookup is repeated on each call, and the timer runs with its own copy of the path.
        if (const std::optional<QString> file = session_.FindReplay(variant, rank))
            QTimer::singleShot(0, this, [this, file = *file] { session_.WatchFile(file); });
    };
    return replays;
}

}  // namespace brikkon
