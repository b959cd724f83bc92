/*
 * Keeps the shape tables as compile-time constants and makes the two random choices behind a new
 * figure: its shape and its picture number. A variant's row in kTraits names its table, how many
 * leading entries may be drawn and where the special ones begin, and ChooseShape takes its limits
 * from there. Random numbers come from the caller's generator, and no state is kept between calls.
 */
#include "core/Shapes.h"

#include <algorithm>

namespace brikkon {

namespace {

consteval Shape S(const char (&text)[20]) { return ParseShape(text); }

// A shape with fewer than four distinct orientations repeats its drawings, so it still fills 4 of
// the 28 figure entries. The entries are not exact turns of each other: the second one turned
// counter-clockwise lies in columns 1-3, while the third is stored in columns 2-4.
constexpr std::array<Shape, 30> kTetris = {
    S("..../..X./.XXX/...."), S("..X./.XX./..X./...."), S("..../.XXX/..X./...."), S(".X../.XX./.X../...."),
    S("..X./..X./.XX./...."), S("..../.XXX/...X/...."), S(".XX./.X../.X../...."), S("..../.X../.XXX/...."),
    S(".X../.X../.XX./...."), S("..../...X/.XXX/...."), S(".XX./..X./..X./...."), S("..../.XXX/.X../...."),
    S("..../.XX./.XX./...."), S("..../.XX./.XX./...."), S("..../.XX./.XX./...."), S("..../.XX./.XX./...."),
    S("..../.XX./..XX/...."), S("..X./.XX./.X../...."), S("..../.XX./..XX/...."), S("..X./.XX./.X../...."),
    S("..../..XX/.XX./...."), S(".X../.XX./..X./...."), S("..../..XX/.XX./...."), S(".X../.XX./..X./...."),
    S("..X./..X./..X./..X."), S("..../XXXX/..../...."), S("..../..../XXXX/...."), S(".X../.X../.X../.X.."),
    S("..../..../..X./...."), S("..../..X./..X./...."),
};

// The last two entries must stay equal to the last two of kTetris, because IsSpecialShape compares
// with those for both Advanced variants.
constexpr std::array<Shape, 50> kPentix = {
    S("..X./.XX./.XX./...."), S("..../.XXX/..XX/...."), S(".XX./.XX./.X../...."), S("..../.XX./.XXX/...."),
    S(".X../.XX./.XX./...."), S("..../..XX/.XXX/...."), S(".XX./.XX./..X./...."), S("..../.XXX/.XX./...."),
    S(".XX./..X./..XX/...."), S("...X/.XXX/.X../...."), S(".XX./..X./..XX/...."), S("...X/.XXX/.X../...."),
    S("..XX/..X./.XX./...."), S(".X../.XXX/...X/...."), S("..XX/..X./.XX./...."), S(".X../.XXX/...X/...."),
    S("..X./.XX./..XX/...."), S("...X/.XXX/..X./...."), S(".XX./..XX/..X./...."), S("..X./.XXX/.X../...."),
    S("..X./..XX/.XX./...."), S("..X./.XXX/...X/...."), S("..XX/.XX./..X./...."), S(".X../.XXX/..X./...."),
    S("..X./..X./.XXX/...."), S("...X/.XXX/...X/...."), S(".XXX/..X./..X./...."), S(".X../.XXX/.X../...."),
    S(".XX./.X../.XX./...."), S("..../.X.X/.XXX/...."), S(".XX./..X./.XX./...."), S("..../.XXX/.X.X/...."),
    S(".XX./.X../.X../.X.."), S("..../X.../XXXX/...."), S("..X./..X./..X./.XX."), S("..../XXXX/...X/...."),
    S(".XX./..X./..X./..X."), S("..../XXXX/X.../...."), S(".X../.X../.X../.XX."), S("..../...X/XXXX/...."),
    S(".X../.XX./.X../.X.."), S("..../.X../XXXX/...."), S("..X./..X./.XX./..X."), S("..../XXXX/..X./...."),
    S("..X./.XX./..X./..X."), S("..../XXXX/.X../...."), S(".X../.X../.XX./.X.."), S("..../..X./XXXX/...."),
    S("..../..../..X./...."), S("..../..X./..X./...."),
};

constexpr std::array<Shape, 16> kSmall = {
    S("..../..../..X./...."), S("..../..../.X../...."), S("..../.X../..../...."), S("..../..X./..../...."),
    S("..../..X./..X./...."), S("..../..../.XX./...."), S("..../.X../.X../...."), S("..../.XX./..../...."),
    S("..../.XXX/..../...."), S("..../..../.XXX/...."), S(".X../.X../.X../...."), S("..X./..X./..X./...."),
    S("..../..X./.XX./...."), S("..../.X../.XX./...."), S("..../.XX./.X../...."), S("..../.XX./..X./...."),
};

// Must cover the same slots the TFigure constructor fills for colours, since the well tests this
// matrix before the figure is built.
constexpr Shape kColor = S("..../..X./..X./..X.");

template <size_t A, size_t B>
constexpr std::array<Shape, A + B> Join(const std::array<Shape, A>& a, std::span<const Shape, B> b)
{
    std::array<Shape, A + B> joined{};
    std::copy(a.begin(), a.end(), joined.begin());
    std::copy(b.begin(), b.end(), joined.begin() + A);
    return joined;
}

// Taking 28 of the 30 entries leaves out the filler and the eraser: 16 + 28 = 44.
constexpr auto kKidsTetris = Join(kSmall, std::span<const Shape, 28>(kTetris.data(), 28));
constexpr auto kKidsPentix = Join(kKidsTetris, std::span<const Shape, 48>(kPentix.data(), 48));

// Entries at and above these indexes are the filler and the eraser.
constexpr uint32_t kTetrisSpecialStart = 28;
constexpr uint32_t kPentixSpecialStart = 48;

// Traits indexes this table by the enum's value, so the rows must follow the order of Variant.
// Plain Tetris shares the 30-entry table but draws from 28, which keeps the specials out. A
// special start of 0 means the variant has none.
constexpr std::array<VariantTraits, VariantCount> kTraits = {{
    {"Tetris", kTetris, 28, 0, false, CounterKind::Lines, false},
    {"Advanced Tetris", kTetris, 30, kTetrisSpecialStart, true, CounterKind::Lines, false},
    {"Pentix", kPentix, 48, 0, false, CounterKind::Lines, false},
    {"Advanced Pentix", kPentix, 50, kPentixSpecialStart, false, CounterKind::Lines, false},
    {"Color Tetris", std::span<const Shape>(&kColor, 1), 1, 0, false, CounterKind::Blocks, true},
    {"Kids Tetris", kKidsTetris, 44, 0, false, CounterKind::Lines, false},
    {"Kids Pentix", kKidsPentix, 92, 0, false, CounterKind::Lines, false},
}};

}  // namespace

const VariantTraits& Traits(Variant variant) { return kTraits[static_cast<size_t>(variant)]; }

std::span<const Shape> TetrisShapes() { return kTetris; }
std::span<const Shape> PentixShapes() { return kPentix; }
std::span<const Shape> SmallShapes() { return kSmall; }
std::span<const Shape> KidsTetrisShapes() { return kKidsTetris; }
std::span<const Shape> KidsPentixShapes() { return kKidsPentix; }
const Shape& ColorShape() { return kColor; }

ShapeDraw ChooseShape(Variant variant, bool currentSpecial, Random& random)
{
    const VariantTraits& traits = Traits(variant);
    // A table of one shape needs no draw.
    if (traits.Drawn == 1)
        return {traits.Shapes[0], false};
    const auto special = [&traits](uint32_t k) { return traits.SpecialsFrom != 0 && k >= traits.SpecialsFrom; };
    uint32_t k = 0;
    // After a special figure, drawing repeats until an ordinary shape comes up. With
    // SpecialsRedrawn, a special index is kept only half the time and otherwise drawn once more:
    // given even draws, 2/30 falls to 2/30 x (1/2 + 1/2 x 2/30), about 3.6%. Changing the number
    // or order of draws gives other figures for the same seed.
    do {
        k = random.Next(traits.Drawn);
        if (traits.SpecialsRedrawn && special(k) && random.Next(2) != 0)
            k = random.Next(traits.Drawn);
    } while (currentSpecial && special(k));
    return {traits.Shapes[k], special(k)};
}

bool IsSpecialShape(Variant variant, const Shape& shape)
{
    return HasSpecialFigures(variant) &&
           (shape == kTetris[kTetrisSpecialStart] || shape == kTetris[kTetrisSpecialStart + 1]);
}

bool PosesAsSpecial(Variant variant, const Shape& shape)
{
    // Two blocks in row 3, columns 2 and 3, match neither special, yet one counter-clockwise turn
    // puts them in column 3, rows 2 and 3, which is the eraser.
    const int blocks = BlockCount(shape);
    return HasSpecialFigures(variant) && !IsSpecialShape(variant, shape) &&
           (blocks == BlockCount(kTetris[kTetrisSpecialStart]) || blocks == BlockCount(kTetris[kTetrisSpecialStart + 1]));
}

// The cap keeps each colour a valid picture index: difficulty 4 with 5 pictures gives min(7, 5) =
// 5.
int FigureColourCount(int pictures, int difficulty) { return std::min(difficulty + 3, pictures); }

int ChooseNextImage(Variant variant, int pictures, int difficulty, Random& random)
{
    if (!Traits(variant).Colors)
        return static_cast<int>(random.Next(static_cast<uint32_t>(pictures)));
    // The digit drawn first ends up as the hundreds, so draws of 1, 0 and 2 give 102. One decimal
    // place per colour is enough only up to 10 colours.
    const auto colours = static_cast<uint32_t>(FigureColourCount(pictures, difficulty));
    int number = 0;
    for (int i = 0; i < 3; ++i)
        number = number * 10 + static_cast<int>(random.Next(colours));
    return number;
}

}  // namespace brikkon
