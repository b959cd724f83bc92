#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace brikkon {

// A 4 x 4 block matrix; Shape[r - 1][c - 1] is 1 where row r, column c
// (both counted from 1, row 1 at the top) holds a block.
using Shape = std::array<std::array<uint8_t, 4>, 4>;

// A picture index, or nothing, for every slot of a 4 x 4 matrix.
using PictureMatrix = std::array<std::array<std::optional<uint8_t>, 4>, 4>;

// Reads "..../..X./.XXX/...." (rows top first, X a block) at compile time.
consteval Shape ParseShape(const char (&text)[20])
{
    Shape shape{};
    for (int r = 0; r < 4; ++r) {
        if (r > 0 && text[r * 5 - 1] != '/')
            throw "rows are separated by '/'";
        for (int c = 0; c < 4; ++c) {
            const char ch = text[r * 5 + c];
            if (ch != 'X' && ch != '.')
                throw "a slot is 'X' or '.'";
            shape[r][c] = ch == 'X' ? 1 : 0;
        }
    }
    return shape;
}

// The slot in row r, column c goes to row 5 - c, column r: a quarter turn
// counter-clockwise as seen on screen.
constexpr Shape RotatedCounterClockwise(const Shape& shape)
{
    Shape turned{};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            turned[5 - c - 1][r - 1] = shape[r - 1][c - 1];
    return turned;
}

// A quarter turn clockwise: three turns counter-clockwise.
constexpr Shape RotatedClockwise(const Shape& shape)
{
    return RotatedCounterClockwise(RotatedCounterClockwise(RotatedCounterClockwise(shape)));
}

constexpr Shape MaskOf(const PictureMatrix& pictures)
{
    Shape mask{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mask[r][c] = pictures[r][c].has_value() ? 1 : 0;
    return mask;
}

constexpr int BlockCount(const Shape& shape)
{
    int n = 0;
    for (const auto& row : shape)
        for (uint8_t slot : row)
            n += slot != 0;
    return n;
}

}  // namespace brikkon
