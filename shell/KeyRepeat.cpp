/*
 * Works out from play time when a held key's repeats fall due; TakeDue counts off those that have
 * passed.
 */
#include "shell/KeyRepeat.h"

namespace brikkon {

void KeyRepeat::Press(std::uint16_t code, PieceAction action, RepeatPace pace, std::int64_t now)
{
    held_ = Held{code, action, pace, now, 0};
}

void KeyRepeat::Release(std::uint16_t code)
{
    if (held_ && held_->code == code)
        held_.reset();
}

// With DelayMs 200 and Rate 30, repeat 1 falls 233 ms after the press and repeat 3 at 300. A key
// must be held.
std::int64_t KeyRepeat::RepeatTime(int n) const
{
    // Counted from the press each time, so that the periods never drift.
    return held_->pressed + held_->pace.DelayMs + std::int64_t(n) * 1000 / held_->pace.Rate;
}

int KeyRepeat::TakeDue(std::int64_t now)
{
    if (!held_)
        return 0;
    int due = 0;
    while (RepeatTime(held_->made + 1) <= now) {
        ++held_->made;
        ++due;
    }
    return due;
}

std::optional<std::int64_t> KeyRepeat::NextDue() const
{
    if (!held_)
        return std::nullopt;
    return RepeatTime(held_->made + 1);
}

}  // namespace brikkon
