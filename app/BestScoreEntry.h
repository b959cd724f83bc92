#pragma once

#include "app/TOptions.h"
#include "core/Replay.h"
#include "core/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace brikkon {

// A game that has just ended, as the best scores take it.
struct FinishedGame {
    std::uint32_t Score = 0;
    brikkon::Variant Variant = Variant::Tetris;
    // How it was played, when it was recorded: kept with the entry and sent
    // with the result.
    std::optional<Replay> Recording;
};

// The screen steps of a new best score. The main window implements them
// with the sound player, the two dialogs and the best-scores file; tests
// record the calls.
class BestScoreUi {
public:
    using NameEntered = std::function<void(const QString& name)>;

    virtual ~BestScoreUi() = default;
    virtual void PlaySound(const QString& file) = 0;
    // The name prompt, preset with `proposed`. The name the player accepts
    // goes to `entered` before the prompt does anything more with it (sends
    // it), so it is kept whatever ends the prompt after that. Gives that
    // name back; nothing when the prompt was cancelled before.
    virtual std::optional<QString> AskName(const QString& proposed, const FinishedGame& game,
                                           const NameEntered& entered) = 0;
    // The entry (variant, rank) has its name: the table is written where
    // it is kept. False when it could not be.
    virtual bool StoreEntry(Variant variant, int rank) = 0;
    virtual void ShowBestScores() = 0;
};

// Enters the game's score into its variant's list when it beats a stored one (equal scores
// go below the earlier ones): plays the best-score sound unless sound is off
// or tones are chosen, asks for the name (lastName is proposed and becomes
// the name entered, or "anonymous" on cancel), stores the named entry once
// and shows the table. Returns whether the score entered the list; when
// not, nothing else happens.
bool EnterBestScore(const FinishedGame& game, TOptions& options, QString& lastName, BestScoreUi& ui);

} // namespace brikkon
