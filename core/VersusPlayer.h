#pragma once

#include <cstdint>
#include <optional>

namespace brikkon {

class TGlass;

// Who plays a well of a match headless: told the play time, it acts on
// the well through ApplyPieceAction only.
class VersusPlayer {
public:
    virtual ~VersusPlayer() = default;
    // Applies the actions due up to `now` (milliseconds of play); returns
    // how many it applied. Called again after everything that changes the
    // well, so that it sees a new figure at the time it enters.
    virtual int Play(TGlass& glass, std::uint32_t now) = 0;
    // When it next wants to act; empty while it waits for the well.
    virtual std::optional<std::uint32_t> NextActionTime() const = 0;
};

}  // namespace brikkon
