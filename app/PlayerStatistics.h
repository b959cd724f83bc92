#pragma once

#include "core/Variant.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brikkon {

// Removals of more rows than this at once count with this many.
inline constexpr int MostRowsAtOnce = 5;
// The scores the chart shows, the latest last.
inline constexpr std::size_t ChartedScores = 50;

// What one finished game adds to its variant.
struct GameTally {
    brikkon::Variant Variant = Variant::Tetris;
    std::uint32_t Score = 0;
    int Level = 0;
    std::int64_t PlayMilliseconds = 0;
    // Index n: removals of n + 1 rows at once.
    std::array<std::uint32_t, MostRowsAtOnce> RowsAtOnce{};

    // Counts a removal of `rows` full rows at once.
    void CountRemoval(int rows);
};

// One variant's counts over every game the player finished in it.
struct VariantStatistics {
    std::uint32_t GamesPlayed = 0;
    std::uint64_t PlayMilliseconds = 0;
    std::array<std::uint32_t, MostRowsAtOnce> RowsAtOnce{};
    std::uint32_t BestScore = 0;
    std::uint64_t ScoreSum = 0;
    int HighestLevel = 0;
    // At most ChartedScores, the oldest first.
    std::vector<std::uint32_t> LastScores;

    // Rounded down; 0 before the first game.
    std::uint32_t AverageScore() const;
    bool operator==(const VariantStatistics&) const = default;
};

// The player's statistics, a variant at a time, and their file's bytes.
class PlayerStatistics {
public:
    void Count(const GameTally& game);
    const VariantStatistics& Of(Variant variant) const;
    void Reset(Variant variant);

    QByteArray ToBytes() const;
    // Nothing when the bytes are not a whole statistics file.
    static std::optional<PlayerStatistics> FromBytes(QByteArrayView bytes);

    bool operator==(const PlayerStatistics&) const = default;

private:
    std::array<VariantStatistics, VariantCount> variants_{};
};

}  // namespace brikkon
