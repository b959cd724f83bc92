#include "app/StatisticsKeeper.h"

namespace brikkon {

StatisticsKeeper::StatisticsKeeper(const QString& path)
    : file_(StatisticsFile(path))
{
    StatisticsFile::Loaded loaded = file_->Load();
    statistics_ = std::move(loaded.Statistics);
    setAsideAs_ = std::move(loaded.SetAsideAs);
}

void StatisticsKeeper::GameEnded(Variant variant, std::uint32_t score, int level, std::int64_t playClock)
{
    game_.Variant = variant;
    game_.Score = score;
    game_.Level = level;
    game_.PlayMilliseconds = playClock - lastEnd_;
    statistics_.Count(game_);
    game_ = {};
    lastEnd_ = playClock;
    Store();
}

void StatisticsKeeper::Reset(Variant variant)
{
    statistics_.Reset(variant);
    Store();
}

// A file that cannot be written now is written whole after the next game.
void StatisticsKeeper::Store() const
{
    if (file_)
        file_->Save(statistics_);
}

}  // namespace brikkon
