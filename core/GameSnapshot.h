#pragma once

#include "core/Shape.h"
#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brikkon {

// Everything a saved game holds about a running game.
struct GameSnapshot {
    brikkon::Variant Variant = brikkon::Variant::Tetris;
    int RowCount = 24;            // within WellLimits
    int ColCount = 10;
    uint32_t GameScore = 0;
    int32_t ToGo = 0;
    int GameLevel = 1;            // 1..255
    bool ShowNextFigure = true;
    int BlockSet = 0;             // 0..7
    Shape NextShape{};
    int NextImage = 0;            // picture number of the next figure
    int FigureX = 0;
    int FigureY = 0;
    // The picture index in each slot of the figure in play, row 1 first;
    // empty where the slot holds no block.
    PictureMatrix FigureSlots{};
    int FigurePicture = 0;        // the figure's picture number
    bool CurrentSpecial = false;
    bool NextSpecial = false;
    // The well, row 1 (top) first, RowCount x ColCount cells: a picture
    // index or empty.
    std::vector<std::optional<uint8_t>> Cells;

    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

}  // namespace brikkon
