#include "app/BestScoreEntry.h"

namespace brikkon {

bool EnterBestScore(std::uint32_t score, Variant variant, TOptions& options, QString& lastName,
                    BestScoreUi& ui)
{
    if (!IsVariantNumber(VariantNumber(variant)))
        return false;
    TScoresAll& scores = options.Scores;
    const int rank = scores.RankFor(variant, score);
    if (rank == 0)
        return false;
    scores.Insert(variant, rank, score);

    // There is no tone for this event: with tones chosen it stays silent.
    if (!options.PCSpeaker && !options.NoSound)
        ui.PlaySound(options.SndClap);

    bool named = false;
    const BestScoreUi::NameEntered enter = [&](const QString& name) {
        if (named)
            return;
        named = true;
        lastName = name;
        scores.SetName(variant, rank, name);
        ui.StoreEntry(variant, rank);
    };
    const std::optional<QString> name = ui.AskName(lastName, score, enter);
    enter(name.value_or(QStringLiteral("anonymous")));

    ui.ShowBestScores();
    return true;
}

} // namespace brikkon
