#pragma once

#include "app/KeyCodes.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace brikkon {

// The five things a key can make the falling figure do, in the order the
// settings file lists their keys. None, last, is no action and has no key.
enum class PieceAction { MoveLeft, MoveRight, Down, Rotate, Drop, None };

inline constexpr std::size_t PieceActionCount = std::size_t(PieceAction::None);

// One key code per action; -1 means none and never matches a key.
class ActionKeys {
public:
    constexpr ActionKeys() { codes_.fill(-1); }
    constexpr explicit ActionKeys(const std::array<std::int16_t, PieceActionCount>& codes) : codes_(codes) {}

    constexpr std::int16_t& operator[](PieceAction action)
    {
        assert(action != PieceAction::None);
        return codes_[std::size_t(action)];
    }
    constexpr std::int16_t operator[](PieceAction action) const
    {
        assert(action != PieceAction::None);
        return codes_[std::size_t(action)];
    }
    friend constexpr bool operator==(const ActionKeys&, const ActionKeys&) = default;

private:
    std::array<std::int16_t, PieceActionCount> codes_;
};

// The keys every player has, whatever the user-defined ones.
inline constexpr ActionKeys FixedDefaultKeys({vk::Left, vk::Right, vk::Down, vk::Up, vk::Space});

}  // namespace brikkon
