#include "app/BestScoreEntry.h"

namespace brikkon {

bool EnterBestScore(std::uint32_t score, int variant, TOptions& options, QString& lastName,
                    BestScoreUi& ui)
{
    if (variant < 0 || variant >= TScoresAll::VariantCount)
        return false;
    TScoresAll& scores = options.Scores;
    const int rank = scores.RankFor(variant, score);
    if (rank == 0)
        return false;
    scores.Insert(variant, rank, score);

    // There is no tone for this event: with tones chosen it stays silent.
    if (!options.PCSpeaker && !options.NoSound)
        ui.PlaySound(options.SndClap);

    lastName = ui.AskName(lastName, score).value_or(QStringLiteral("anonymous"));
    scores.SetName(variant, rank, lastName);

    ui.ShowBestScores();
    return true;
}

} // namespace brikkon
