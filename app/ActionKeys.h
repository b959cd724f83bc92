#pragma once

#include "app/KeyCodes.h"
#include "core/PieceAction.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace brikkon {

// One key code per action; -1 means none and never matches a key. None has
// no key.
class ActionKeys {
public:
    constexpr ActionKeys() { codes_.fill(-1); }
    // In the order the settings file lists the user keys.
    constexpr ActionKeys(std::int16_t left, std::int16_t right, std::int16_t down, std::int16_t rotate,
                         std::int16_t drop, std::int16_t rotateBack)
        : codes_{left, right, rotate, drop, down, rotateBack}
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
inline constexpr ActionKeys FixedDefaultKeys(vk::Left, vk::Right, vk::Down, vk::Up, vk::Space, vk::Z);

}  // namespace brikkon
