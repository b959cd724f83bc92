/*
 * Works through the script by time: each call plays every letter due by now, and next_ keeps the
 * place between calls.
 */
#include "core/MovesPlayer.h"

#include "core/HeadlessGame.h"

namespace brikkon {

std::optional<std::uint32_t> MovesPlayer::NextActionTime() const
{
    if (next_ >= moves_.size())
        return std::nullopt;
    // The first letter is due at 50 ms, the second at 100.
    return static_cast<std::uint32_t>(next_ + 1) * HeadlessGame::InputStepMs;
}

int MovesPlayer::Play(TGlass& glass, std::uint32_t now)
{
    int acted = 0;
    for (; next_ < moves_.size() && *NextActionTime() <= now; ++next_) {
        const PieceAction action = PieceActionOfLetter(moves_[next_]);
        // A letter that cannot act is still used up, not tried again later.
        if (action != PieceAction::None && glass.PieceActive()) {
            ApplyPieceAction(glass, action);
            ++acted;
        }
    }
    return acted;
}

}  // namespace brikkon
