#pragma once

#include "core/SavedGameFile.h"
#include "core/Shape.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brikkon::test {

// A game of an 8-column, 16-row well (or the size given) with a block of
// picture 2 in the bottom-left cell, a T as the next figure and no figure
// in play.
inline GameSnapshot BlocklessGame(Variant variant, int rows = 16, int cols = 8)
{
    GameSnapshot g;
    g.Variant = variant;
    g.RowCount = rows;
    g.ColCount = cols;
    g.GameScore = 120;
    g.ToGo = 30;
    g.GameLevel = 1;
    g.NextShape = ParseShape("..../..X./.XXX/....");
    g.NextImage = 1;
    g.FigureX = 2;
    g.FigureY = 3;
    g.Cells.resize(std::size_t(rows * cols));
    g.Cells[std::size_t((rows - 1) * cols)] = std::uint8_t(2);
    return g;
}

struct BlocklessFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Saved games whose falling figure has no blocks: an original file's figure
// of picture 0 (all slot bytes 0), and a lossless file whose sixteen slot
// bytes are 0; each in a plain and an Advanced variant.
inline std::vector<BlocklessFile> BlocklessFiles()
{
    std::vector<BlocklessFile> files;
    for (Variant variant : {Variant::Tetris, Variant::AdvancedTetris}) {
        GameSnapshot g = BlocklessGame(variant);
        const Shape t = ParseShape("..../.XXX/..X./....");
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (t[r][c])
                    g.FigureSlots[r][c] = std::uint8_t(0);
        files.push_back({"mark 1 picture 0, variant " + std::to_string(VariantNumber(variant)),
                         EncodeGame(g, SavedGameFormat::Original)});
    }
    for (Variant variant : {Variant::Pentix, Variant::AdvancedPentix}) {
        std::vector<std::uint8_t> bytes = EncodeGame(BlocklessGame(variant));
        bytes[61] = 4;  // a valid picture number; the slots say nothing
        files.push_back({"mark 2 empty slots, variant " + std::to_string(VariantNumber(variant)), bytes});
    }
    return files;
}

}  // namespace brikkon::test
