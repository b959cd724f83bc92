/*
 * Gives each setting its own bits in the byte, so difficulty 2 with the preview on and block set 5
 * packs to 2 + 4 + 40 = 46.
 */
#include "core/Replay.h"

namespace brikkon {

// Bits 0-1 difficulty, bit 2 the preview, bits 3-5 the block set.
std::uint8_t PackRuleSettings(const GameSettings& settings)
{
    return static_cast<std::uint8_t>((settings.Difficulty & 3) | (settings.ShowNextFigure ? 4 : 0) |
                                     ((settings.BlockSet & 7) << 3));
}

bool UnpackRuleSettings(std::uint8_t packed, GameSettings& settings)
{
    const int difficulty = packed & 3;
    // Tested before any write, so a refused byte leaves settings untouched.
    if (difficulty == 0 || (packed & 0xC0) != 0)
        return false;
    settings.Difficulty = difficulty;
    settings.ShowNextFigure = (packed & 4) != 0;
    settings.BlockSet = (packed >> 3) & 7;
    return true;
}

}  // namespace brikkon
