#pragma once

namespace brikkon {

// The number of pictures in the image list of a block set: 42 for "Misc"
// (7), six for every other set.
constexpr int BlockSetPictures(int blockSet) { return blockSet == 7 ? 42 : 6; }

// The settings the rules read. The shell fills them from its store and hands
// them over again whenever one changes; the core never reads a store.
struct GameSettings {
    int StartLevel = 1;           // 1..10
    int Difficulty = 1;           // 1 Easy, 2 Normal, 3 Hard
    bool ShowNextFigure = true;
    int BlockSet = 0;             // 0..7; 7 ("Misc") has all 42 pictures
    int PointUnit = 10;
    int LineUnit = 30;

    // The number of pictures in the block set's image list.
    int Pictures() const { return BlockSetPictures(BlockSet); }
    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

}  // namespace brikkon
