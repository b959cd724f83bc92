#pragma once

#include "app/TScoresAll.h"

#include <QObject>

namespace brikkon {

struct BestScoreReplays;
class GameSession;
class SettingsFiles;

// The best-score table as the window's commands and dialogs reach it:
// written when a result entered it or a reset changed it, the replays of
// the lines it lost pruned only after that, and its kept replays offered
// for watching.
class BestScoreTable : public QObject {
    Q_OBJECT
public:
    BestScoreTable(TScoresAll& scores, SettingsFiles& files, GameSession& session, QObject* parent = nullptr);

    // Writes the table now; true when the file holds it.
    bool Store();
    // After the best-scores dialog: a table it reset (unlike `before`) is
    // written, then the replays of the lines it cleared go.
    void StoreReset(const TScoresAll::Bytes& before);
    // What the best-scores dialog offers of the kept replays: Watch starts
    // once the dialog has gone.
    BestScoreReplays ReplayActions();

private:
    TScoresAll& scores_;
    SettingsFiles& files_;
    GameSession& session_;
};

}  // namespace brikkon
