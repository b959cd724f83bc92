#pragma once

#include "core/VersusPlayer.h"

#include <cstddef>
#include <string>

namespace brikkon {

// Plays a move script (the letters of HeadlessGame::Apply) in a match: one
// letter every HeadlessGame::InputStepMs from the start, where T lets the
// step pass, as the match's clock makes the figure fall. An action reaches
// the well only while its figure can move; after the last letter the
// player does nothing more.
class MovesPlayer : public VersusPlayer {
public:
    // Precondition: every letter is HeadlessGame::IsAction.
    explicit MovesPlayer(std::string moves) : moves_(std::move(moves)) {}

    int Play(TGlass& glass, std::uint32_t now) override;
    std::optional<std::uint32_t> NextActionTime() const override;

private:
    std::string moves_;
    std::size_t next_ = 0;
};

}  // namespace brikkon
