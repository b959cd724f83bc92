/*
 * Takes a finished game through ranking, sound, name prompt and table display.
 */
#include "app/BestScoreEntry.h"

namespace brikkon {

bool EnterBestScore(const FinishedGame& game, TOptions& options, QString& lastName, BestScoreUi& ui)
{
    const Variant variant = game.Variant;
    if (!IsVariantNumber(VariantNumber(variant)))
        return false;
    TScoresAll& scores = options.Scores;
    const int rank = scores.RankFor(variant, game.Score);
    if (rank == 0)
        return false;
    // Inserted before the prompt, so the rank given to SetName and StoreEntry below already points
    // at this game's row.
    scores.Insert(variant, rank, game.Score);

    // There is no tone for this event: with tones chosen it stays silent.
    if (!options.PCSpeaker && !options.NoSound)
        ui.PlaySound(options.SndClap);

    // AskName may call enter itself, and the call after it runs regardless. The first call wins,
    // so "anonymous" applies only when no name was accepted.
    bool named = false;
    const BestScoreUi::NameEntered enter = [&](const QString& name) {
        if (named)
            return;
        named = true;
        lastName = name;
        scores.SetName(variant, rank, name);
        ui.StoreEntry(variant, rank);
    };
    const std::optional<QString> name = ui.AskName(lastName, game, enter);
    enter(name.value_or(QStringLiteral("anonymous")));

    ui.ShowBestScores();
    return true;
}

} // namespace brikkon
