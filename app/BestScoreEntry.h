#pragma once

#include "app/TOptions.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace brikkon {

// The screen steps of a new best score. The main window implements them
// with the sound player and the two dialogs; tests record the calls.
class BestScoreUi {
public:
    virtual ~BestScoreUi() = default;
    virtual void PlaySound(const QString& file) = 0;
    // The name prompt, preset with `proposed`; nothing when it was cancelled.
    virtual std::optional<QString> AskName(const QString& proposed, std::uint32_t score) = 0;
    virtual void ShowBestScores() = 0;
};

// Enters score into variant's list when it beats a stored one (equal scores
// go below the earlier ones): plays the best-score sound unless sound is off
// or tones are chosen, asks for the name (lastName is proposed and becomes
// what was typed, or "anonymous" on cancel) and shows the table. Returns
// whether the score entered the list; when not, nothing else happens.
bool EnterBestScore(std::uint32_t score, int variant, TOptions& options, QString& lastName,
                    BestScoreUi& ui);

} // namespace brikkon
