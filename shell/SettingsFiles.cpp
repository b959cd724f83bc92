/*
 * Passes settings and best scores between the program and its files, or does nothing on disk when
 * no paths were given. Load has to come before any saving: it records the unreadable files, and
 * both writing methods pass that list on so those files are spared.
 */
#include "shell/SettingsFiles.h"

#include "app/OptionsIO.h"
#include "app/TOptions.h"
#include "shell/Tracer.h"

namespace brikkon {

SettingsFiles::SettingsFiles(std::optional<DataPaths> paths, const Tracer& trace)
    : paths_(std::move(paths))
    , trace_(trace)
{
}

void SettingsFiles::Load(TOptions& options, QString& lastName, int screenWidth)
{
    if (paths_)
        unreadable_ = LoadOptionsFromFiles(options, lastName, *paths_, screenWidth);
    else
        // The menus and labels follow the given values as after a load.
        options.TellScreen(options.OnScreen());
}

void SettingsFiles::Save(const TOptions& options, const QString& lastName) const
{
    if (paths_)
        SaveOptionsToFiles(options, lastName, *paths_, unreadable_);
}

bool SettingsFiles::StoreBestScores(const TScoresAll& scores) const
{
    if (!paths_)
        return true;
    // Uses the list from Load, and the outcome is traced whether or not the write succeeded.
    const bool stored = StoreBestScoresFile(scores, *paths_, unreadable_);
    trace_(TraceKey::BestScoresStored, stored);
    return stored;
}

std::optional<TScoresAll> SettingsFiles::StoredBestScores() const
{
    TScoresAll stored;
    // Without paths the loader is not called, and the result is empty.
    if (paths_ && LoadBestScores(stored, *paths_))
        return stored;
    return std::nullopt;
}

}  // namespace brikkon
