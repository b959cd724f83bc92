#pragma once

#include "core/Shape.h"

#include <cstdint>
#include <span>

namespace brikkon {

// Which caption the counter of the score panel shows.
enum class CounterKind { Lines, Blocks };

// The seven games. The number of each is its TetrisType setting, the index
// of its best-scores list and its byte in a saved game.
enum class Variant : std::uint8_t {
    Tetris,
    AdvancedTetris,
    Pentix,
    AdvancedPentix,
    ColorTetris,
    KidsTetris,
    KidsPentix,
};
inline constexpr int VariantCount = 7;

constexpr bool IsVariantNumber(int number) { return number >= 0 && number < VariantCount; }
// Precondition: IsVariantNumber(number).
constexpr Variant VariantFromNumber(int number) { return static_cast<Variant>(number); }
constexpr int VariantNumber(Variant variant) { return static_cast<int>(variant); }

// What sets a variant apart. Shapes are drawn from the first Drawn entries
// of the table; entries from SpecialsFrom on (0: none) are the filler and
// the eraser.
struct VariantTraits {
    const char* Caption;
    std::span<const Shape> Shapes;
    std::uint32_t Drawn;
    std::uint32_t SpecialsFrom;
    // A special draw is drawn once more half the time, which makes the
    // specials rarer than their share of the table.
    bool SpecialsRedrawn;
    CounterKind Counter;
    // Three-coloured sticks whose colours cycle when turned and whose runs
    // of equal colours are removed instead of full rows.
    bool Colors;
};

const VariantTraits& Traits(Variant variant);

}  // namespace brikkon
