#pragma once

#include "core/PieceAction.h"

#include <cstdint>
#include <optional>

namespace brikkon {

// How fast a held key repeats when the game repeats it itself.
struct RepeatPace {
    int DelayMs = 0;  // from the press to the start of the repeat
    int Rate = 30;    // repeats a second from then on; at least 1
};

// The game's own repeat of one held key, counted in play milliseconds, so
// that a pause holds it where it stands: the press makes its move; once the
// delay has passed the key repeats at its rate, one repeat at the end of
// each period, until it goes up.
class KeyRepeat {
public:
    // `code` went down and made `action`'s move at `now`; it repeats from
    // here, in place of any key held before.
    void Press(std::uint16_t code, PieceAction action, RepeatPace pace, std::int64_t now);
    // A key went up: the held one stops repeating, another changes nothing.
    void Release(std::uint16_t code);
    void Stop() { held_.reset(); }

    bool Holding() const { return held_.has_value(); }
    // The held key's action; None while none is held.
    PieceAction Action() const { return held_ ? held_->action : PieceAction::None; }
    // The repeats that fell due by `now` since the last call, each counted
    // once.
    int TakeDue(std::int64_t now);
    // When the next repeat falls due; nothing while no key is held.
    std::optional<std::int64_t> NextDue() const;

private:
    // The play time of repeat n, counted from 1.
    std::int64_t RepeatTime(int n) const;

    struct Held {
        std::uint16_t code;
        PieceAction action;
        RepeatPace pace;
        std::int64_t pressed;
        int made;  // repeats counted so far
    };
    std::optional<Held> held_;
};

}  // namespace brikkon
