#pragma once

#include "app/KeyCodes.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace brikkon {

// The five things a key can make the falling figure do, numbered as the
// state trace reports them; None is no action and has no key.
enum class PieceAction { None = 0, MoveLeft = 1, MoveRight = 2, Rotate = 3, Drop = 4, Down = 5 };

inline constexpr std::size_t PieceActionCount = 5;

// One key code per action; -1 means none and never matches a key.
class ActionKeys {
public:
    constexpr ActionKeys() { codes_.fill(-1); }
    // In the order the settings file lists the user keys.
    constexpr ActionKeys(std::int16_t left, std::int16_t right, std::int16_t down, std::int16_t rotate,
                         std::int16_t drop)
        : codes_{left, right, rotate, drop, down}
    {
    }

    constexpr std::int16_t& operator[](PieceAction action) { return codes_[Index(action)]; }
    constexpr std::int16_t operator[](PieceAction action) const { return codes_[Index(action)]; }
    friend constexpr bool operator==(const ActionKeys&, const ActionKeys&) = default;

private:
    static constexpr std::size_t Index(PieceAction action)
    {
        assert(action != PieceAction::None);
        return std::size_t(action) - 1;
    }

    std::array<std::int16_t, PieceActionCount> codes_;
};

// The keys every player has, whatever the user-defined ones.
inline constexpr ActionKeys FixedDefaultKeys(vk::Left, vk::Right, vk::Down, vk::Up, vk::Space);

}  // namespace brikkon
