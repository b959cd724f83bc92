#include "shell/WindowBestScoreUi.h"

#include "dialogs/TScoresDlg2.h"
#include "online/ResultSender.h"
#include "online/TWinnerNameDlg.h"
#include "shell/GameSession.h"
#include "shell/TMainForm.h"
#include "shell/WindowSound.h"


namespace brikkon {

namespace {

std::optional<QString> Proposed(const QString& proposed)
{
    return proposed.isEmpty() ? std::nullopt : std::optional(proposed);
}

}  // namespace

WindowBestScoreUi::WindowBestScoreUi(TMainForm& form)
    : form_(form)
{
}

void WindowBestScoreUi::PlaySound(const QString& file)
{
    form_.Sound().PlaySoundFile(file);
}

std::optional<QString> WindowBestScoreUi::AskName(const QString& proposed, std::uint32_t score,
                                                 const NameEntered& entered)
{
    // On the way out the name is not asked: the last one is taken, also
    // when the prompt was open and closed by the end before a name was in.
    if (form_.Closing())
        return Proposed(proposed);
    form_.Trace("name-prompt", int(score));
    const std::optional<QString> name = TWinnerNameDlg::AskName(
        &form_, form_.Options(), form_.Messages(), proposed, score, entered, [this](TWinnerNameDlg& dialog) {
            // The finished game goes after its result, to a server that plays replays.
            dialog.GameReplay = form_.Session().FinishedReplay();
            SendResult(dialog, form_.Http(), form_.Boxes());
        });
    return name || !form_.Closing() ? name : Proposed(proposed);
}

bool WindowBestScoreUi::StoreEntry(Variant /*variant*/, int /*rank*/)
{
    return form_.StoreBestScores();
}

void WindowBestScoreUi::ShowBestScores()
{
    if (form_.Closing())
        return;
    const TScoresAll::Bytes before = form_.Options().Scores.ToBytes();
    TScoresDlg2::ShowCentred(&form_, form_.Options().Scores, form_.Options().TetrisType, form_.Messages(),
                             form_.BestScoreReplayActions());
    form_.StoreBestScoresReset(before);
}

}  // namespace brikkon
