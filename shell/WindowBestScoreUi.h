#pragma once

#include "app/BestScoreEntry.h"

namespace brikkon {

class TMainForm;

// The screen steps of a new best score, on the window's sound and dialogs.
class WindowBestScoreUi final : public BestScoreUi {
public:
    explicit WindowBestScoreUi(TMainForm& form);

    void PlaySound(const QString& file) override;
    std::optional<QString> AskName(const QString& proposed, std::uint32_t score, const NameEntered& entered) override;
    bool StoreEntry(Variant variant, int rank) override;
    // The table may be reset there: that is written at once.
    void ShowBestScores() override;

private:
    TMainForm& form_;
};

}  // namespace brikkon
