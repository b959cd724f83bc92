#pragma once

#include "app/BestScoreEntry.h"

class QWidget;

namespace brikkon {

class BestScoreTable;
class GameSession;
class HttpClient;
class MessageTable;
class PlayerMessages;
class TOptions;
class Tracer;
class WindowSound;

// The screen steps of a new best score, on the window's sound and dialogs.
class WindowBestScoreUi final : public BestScoreUi {
public:
    // What the steps use, lent by the program.
    struct Services {
        QWidget& Owner;  // the dialogs' window
        TOptions& Options;
        const MessageTable& Texts;
        PlayerMessages& Boxes;
        WindowSound& Sound;
        HttpClient& Http;
        const Tracer& Trace;
        GameSession& Session;
        BestScoreTable& Table;
    };

    explicit WindowBestScoreUi(Services services);

    void PlaySound(const QString& file) override;
    std::optional<QString> AskName(const QString& proposed, const FinishedGame& game, const NameEntered& entered) override;
    bool StoreEntry(Variant variant, int rank) override;
    // The table may be reset there: that is written at once.
    void ShowBestScores() override;

private:
    Services s_;
};

}  // namespace brikkon
