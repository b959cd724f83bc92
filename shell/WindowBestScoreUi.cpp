#include "shell/WindowBestScoreUi.h"

#include "app/TOptions.h"
#include "dialogs/TScoresDlg2.h"
#include "online/ResultSender.h"
#include "online/TWinnerNameDlg.h"
#include "shell/BestScoreTable.h"
#include "shell/GameSession.h"
#include "shell/Tracer.h"
#include "shell/WindowSound.h"

namespace brikkon {

namespace {

std::optional<QString> Proposed(const QString& proposed)
{
    return proposed.isEmpty() ? std::nullopt : std::optional(proposed);
}

}  // namespace

WindowBestScoreUi::WindowBestScoreUi(Services services)
    : s_(services)
{
}

void WindowBestScoreUi::PlaySound(const QString& file)
{
    s_.Sound.PlaySoundFile(file);
}

std::optional<QString> WindowBestScoreUi::AskName(const QString& proposed, const FinishedGame& game,
                                                 const NameEntered& entered)
{
    // On the way out the name is not asked: the last one is taken, also
    // when the prompt was open and closed by the end before a name was in.
    if (s_.Session.Closing())
        return Proposed(proposed);
    s_.Trace(TraceKey::NamePrompt, int(game.Score));
    const std::optional<QString> name = TWinnerNameDlg::AskName(
        &s_.Owner, s_.Options, s_.Texts, proposed, game.Score, entered, [this, &game](TWinnerNameDlg& dialog) {
            // The finished game goes after its result, to a server that plays replays.
            dialog.GameReplay = game.Recording;
            SendResult(dialog, s_.Http, s_.Boxes);
        });
    return name || !s_.Session.Closing() ? name : Proposed(proposed);
}

bool WindowBestScoreUi::StoreEntry(Variant /*variant*/, int /*rank*/)
{
    return s_.Table.Store();
}

void WindowBestScoreUi::ShowBestScores()
{
    if (s_.Session.Closing())
        return;
    const TScoresAll::Bytes before = s_.Options.Scores.ToBytes();
    TScoresDlg2::ShowCentred(&s_.Owner, s_.Options.Scores, s_.Options.TetrisType, s_.Texts, s_.Table.ReplayActions());
    s_.Table.StoreReset(before);
}

}  // namespace brikkon
