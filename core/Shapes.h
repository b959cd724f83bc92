#pragma once

#include "core/Random.h"
#include "core/Shape.h"
#include "core/Variant.h"

#include <span>

namespace brikkon {

// The shape tables of the seven variants. Four consecutive entries hold the
// four stored orientations of one shape, so every shape is equally likely.
std::span<const Shape> TetrisShapes();      // 30: 0-27 figures, 28 filler, 29 eraser
std::span<const Shape> PentixShapes();      // 50: 0-47 figures, 48 filler, 49 eraser
std::span<const Shape> SmallShapes();       // 16: one to three blocks
std::span<const Shape> KidsTetrisShapes();  // 44: SmallShapes then TetrisShapes 0-27
std::span<const Shape> KidsPentixShapes();  // 92: KidsTetrisShapes then PentixShapes 0-47
const Shape& ColorShape();                  // three blocks in column 3, rows 2-4

struct ShapeDraw {
    Shape shape{};
    bool special = false;  // becomes NextSpecial
};

// Draws the shape of the next figure. In the Advanced variants a special
// figure never follows a special one (currentSpecial).
ShapeDraw ChooseShape(Variant variant, bool currentSpecial, Random& random);

// The colours the blocks of a Color Tetris figure take: min(difficulty + 3,
// pictures). Rising garbage keeps to them too.
int FigureColourCount(int pictures, int difficulty);

// Draws the picture number of the next figure: one picture index below
// `pictures`, or in Color Tetris three decimal colour digits, units for
// row 2, tens for row 3, hundreds for row 4, each below FigureColourCount.
int ChooseNextImage(Variant variant, int pictures, int difficulty, Random& random);

// The Advanced variants, whose special figures are the filler and the eraser.
inline bool HasSpecialFigures(Variant variant) { return Traits(variant).SpecialsFrom != 0; }

// A special figure never turns, so its matrix is always the filler's or the
// eraser's own; a matrix of another form is an ordinary figure, whatever its
// block count. Only the Advanced variants have special figures.
bool IsSpecialShape(Variant variant, const Shape& shape);

// In the Advanced variants every figure of one or two blocks is the filler
// or the eraser. One of their block count in another form comes from no
// game: a turn could give it a special's own matrix, and the game and its
// saved file would then disagree on what the figure is.
bool PosesAsSpecial(Variant variant, const Shape& shape);

}  // namespace brikkon
