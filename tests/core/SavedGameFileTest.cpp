/*
 * Checks the saved-game format from both sides, as bytes in memory and as files on disk. Helpers
 * build snapshots, which are encoded, decoded and compared as whole values; hand-written byte
 * lists pin the two layouts, so an error made alike in writer and reader still shows. The lossless
 * layout must give back what was saved, while the original layout loses known details that the
 * tests spell out. Damaged input must yield no game at all, and a failed save must leave the older
 * file in place.
 */
#include "core/SavedGameFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace brikkon {
namespace {

using Bytes = std::vector<std::uint8_t>;

} // namespace

// Readable failure messages: the fields that differ are easy to spot.
static void PrintTo(const GameSnapshot& g, std::ostream* os)
{
    *os << "{variant " << VariantNumber(g.Variant) << ", " << g.RowCount << "x" << g.ColCount << ", score "
        << g.GameScore << ", togo " << g.ToGo << ", level " << g.GameLevel << ", next "
        << g.ShowNextFigure << " set " << g.BlockSet << ", next image " << g.NextImage << ", at ("
        << g.FigureX << "," << g.FigureY << ") picture " << g.FigurePicture << ", slots";
    // An empty slot prints as -1, because 0 is a real picture.
    for (const auto& row : g.FigureSlots)
        for (const auto& slot : row)
            *os << ' ' << (slot ? int(*slot) : -1);
    *os << ", specials " << g.CurrentSpecial << g.NextSpecial << ", cells";
    // The number before the colon is the cell's index, counted from 0 along the rows from the top:
    // index 230 in a 10-column well is row 24, column 1.
    for (const auto& cell : g.Cells)
        if (cell)
            *os << ' ' << (&cell - g.Cells.data()) << ':' << int(*cell);
    *os << "}";
}

namespace {

// A game in progress: an empty well of the given size and a figure of the
// given shape and picture with its slot (1, 1) on cell (x, y).
GameSnapshot Game(Variant variant, int rows, int cols, int blockSet, const Shape& figure, int picture,
                  int x, int y)
{
    // The fields a test does not care about get unusual values, such as a negative count to go, so
    // that a lost sign or a swapped field shows in every round trip.
    GameSnapshot g;
    g.Variant = variant;
    g.RowCount = rows;
    g.ColCount = cols;
    g.GameScore = 4000000000u; // above the signed range on purpose
    g.ToGo = -3;
    g.GameLevel = 7;
    g.ShowNextFigure = false;
    g.BlockSet = blockSet;
    g.NextShape = ParseShape("..../.XX./.XX./....");
    g.NextImage = 2;
    g.FigureX = x;
    g.FigureY = y;
    // Slot indexes count from 0 and wells from 1, so the block in slot [r][c] covers row y + r and
    // column x + c. With (4, 5), slot [2][1] lies on row 7, column 5.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (figure[r][c])
                g.FigureSlots[r][c] = std::uint8_t(picture);
    g.FigurePicture = picture;
    // Cells start empty, and there must be exactly rows x columns of them.
    g.Cells.resize(std::size_t(rows * cols));
    return g;
}

// Row and column count from 1. A picture of -1 turns into 255 in the cast, which one test uses as
// a mark for an empty cell.
void SetCell(GameSnapshot& g, int row, int col, int picture)
{
    g.Cells[std::size_t((row - 1) * g.ColCount + col - 1)] = std::uint8_t(picture);
}

constexpr Shape ColorStick = ParseShape("..../..X./..X./..X.");

// A Color Tetris stick coloured row 2, row 3, row 4 (top to bottom).
GameSnapshot ColorGame(int row2, int row3, int row4)
{
    // Game fills the three slots with picture 0 first; the lines below then give each block its
    // own colour.
    GameSnapshot g = Game(Variant::ColorTetris, 24, 10, 0, ColorStick, 0, 4, 3);
    g.FigureSlots[1][2] = std::uint8_t(row2);
    g.FigureSlots[2][2] = std::uint8_t(row3);
    g.FigureSlots[3][2] = std::uint8_t(row4);
    // The colours form one decimal number with the lowest block in the hundreds: ColorGame(1, 0,
    // 2) gives 2 x 100 + 0 x 10 + 1 = 201. A colour 0 in the slots therefore has to agree with a
    // digit 0 here.
    g.FigurePicture = row4 * 100 + row3 * 10 + row2;
    g.NextShape = ColorStick;
    g.NextImage = 105;
    return g;
}

constexpr Shape TShape = ParseShape("..../..X./.XXX/....");
// The filler is the single block in slot [2][2] and the eraser the pair in [1][2] and [2][2]. The
// tests rely on these exact places, not just on the number of blocks.
constexpr Shape Filler = ParseShape("..../..../..X./....");
constexpr Shape Eraser = ParseShape("..../..X./..X./....");

// A Tetris game on a 4 x 2 well: figure T of picture 0 at (1, 0), so its
// blocks cover rows 1 and 2, columns 2 to 4; cell (2, 1) holds picture 5.
GameSnapshot TinyGame()
{
    GameSnapshot g = Game(Variant::Tetris, 2, 4, 0, TShape, 0, 1, 0);
    // Each byte of the score differs, so a wrong byte order cannot pass: the file must hold 4, 3,
    // 2, 1.
    g.GameScore = 0x01020304;
    g.ToGo = -2;
    g.GameLevel = 3;
    g.ShowNextFigure = true;
    g.NextShape = ParseShape("X.../X.../X.../X...");
    g.NextImage = 4;
    SetCell(g, 2, 1, 5);
    return g;
}

TEST(SavedGameFile, LosslessLayoutMatchesHandMadeBytes)
{
    // The fixed parts start at bytes 0, 17 (next shape), 33 (next image), 37 and 41 (position), 45
    // (slots), 61 (figure picture) and 65 (well). Later tests change bytes by these offsets.
    // Pictures are stored one higher so that 0 can mean empty: the cell of picture 5 is stored as
    // 6, and the T's blocks of picture 0 as 1.
    const Bytes expected = {
        2, 0,       // mark, variant
        2, 0, 4, 0, // rows, columns
        4, 3, 2, 1,             // score
        0xFE, 0xFF, 0xFF, 0xFF, // to go -2
        3, 1, 0,                // level, show next, block set
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, // next shape, top row first
        4, 0, 0, 0,             // next image
        1, 0, 0, 0,             // FigureX
        0, 0, 0, 0,             // FigureY
        0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, // slots, row 4 first, picture + 1
        0, 0, 0, 0,             // figure picture number as it is
        0, 0, 0, 0, 6, 0, 0, 0, // the well, top row first, picture + 1
    };
    EXPECT_EQ(EncodeGame(TinyGame()), expected);
}

// The original layout stores pictures without adding one, so an empty slot and a block of picture
// 0 both become 0.
TEST(SavedGameFile, OriginalLayoutWritesPictureZeroAsEmptyAndDerivesTheNumber)
{
    GameSnapshot g = TinyGame();
    // Gives the blocks picture 3 but leaves FigurePicture at 0, which shows that the number
    // written comes from the slots.
    for (auto& row : g.FigureSlots)
        for (auto& slot : row)
            if (slot)
                slot = 3;
    const Bytes bytes = EncodeGame(g, SavedGameFormat::Original);
    ASSERT_EQ(bytes.size(), 73u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(Bytes(bytes.begin() + 45, bytes.begin() + 61),
              (Bytes{0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 3, 0, 0, 0, 0, 0}));
    // Four blocks of picture 3 give 3000 + 300 + 30 + 3 = 3333, which is 0x0D05 with the low byte
    // first.
    EXPECT_EQ(Bytes(bytes.begin() + 61, bytes.begin() + 65), (Bytes{0x05, 0x0D, 0, 0})); // 3333
    // The well begins at byte 65 and row 2 four cells later, so byte 69 is cell (2, 1), with
    // picture 5 stored as it is.
    EXPECT_EQ(bytes[69], 5);
}

// Reads bytes that the writer here would not produce: the slots hold 9 although the figure has
// picture 3. In this layout the slots give the form and the number gives the picture.
TEST(SavedGameFile, HandMadeOriginalFileIsReadAsTheOriginalLayoutSays)
{
    const Bytes file = {
        1, 5, 2, 0, 4, 0, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 3, 1, 0,
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
        4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 9, 9, 9, 0, 0, 9, 0, 0, 0, 0, 0, // any non-zero byte is a block
        0x05, 0x0D, 0, 0,                                 // 3333: picture 3
        0, 0, 0, 0, 5, 0, 0, 0,
    };
    GameSnapshot expected = TinyGame();
    expected.Variant = Variant::KidsTetris;
    for (auto& row : expected.FigureSlots)
        for (auto& slot : row)
            if (slot)
                slot = 3;
    expected.FigurePicture = 3;
    EXPECT_EQ(DecodeGame(file), std::optional<GameSnapshot>(expected));
}

TEST(SavedGameFile, TenByTwentyFourGameIs305Bytes)
{
    // 65 bytes come before the well, and 24 x 10 cells follow: 65 + 240 = 305.
    EXPECT_EQ(EncodeGame(Game(Variant::Tetris, 24, 10, 0, TShape, 1, 4, 1)).size(), 305u);
}

TEST(SavedGameFile, EveryVariantRoundTripsLosslessly)
{
    struct Case {
        const char* name;
        GameSnapshot game;
    };
    // Holds both ends of the large set, 0 and 41. Picture 0 in a cell must not come back as an
    // empty cell.
    GameSnapshot misc = Game(Variant::Tetris, 24, 10, 7, TShape, 41, 4, 5);
    SetCell(misc, 24, 1, 0);
    SetCell(misc, 24, 2, 41);
    misc.NextImage = 41;
    GameSnapshot filler = Game(Variant::AdvancedTetris, 24, 10, 0, Filler, 0, 4, 10);
    // Set by hand because the reader works out the mark from the variant and the shape, and the
    // comparison covers every field.
    filler.CurrentSpecial = true;
    GameSnapshot eraser = Game(Variant::AdvancedPentix, 20, 12, 1, TShape, 5, 4, 1);
    eraser.NextShape = Eraser;
    eraser.NextSpecial = true;
    // The figure covers rows 45 to 48 of 48, so it stands on the floor, and columns 18 and 19.
    GameSnapshot pentix = Game(Variant::Pentix, 48, 20, 6, ParseShape(".XX./.X../.X../.X.."), 0, 17, 45);
    SetCell(pentix, 1, 1, 0);
    // Position (-1, -1) is valid here: the only block sits in slot [2][2] and so covers row 1,
    // column 1.
    GameSnapshot kids = Game(Variant::KidsPentix, 1, 4, 0, ParseShape("..../..../..X./...."), 0, -1, -1);
    kids.NextShape = ParseShape("..../..X./..../....");
    const Case cases[] = {
        {"Tetris with pictures 0 and 41 of Misc", misc},
        {"Advanced Tetris with the filler in play", filler},
        {"Pentix at the largest size, picture 0 figure in the corner", pentix},
        {"Advanced Pentix with the eraser coming next", eraser},
        {"Color Tetris with a colour 0 in the middle", ColorGame(3, 0, 5)},
        {"Kids Tetris", Game(Variant::KidsTetris, 24, 10, 2, ParseShape("..../..X./.XX./...."), 4, 1, 1)},
        {"Kids Pentix on a one-row well", kids},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = DecodeGame(EncodeGame(c.game));
        ASSERT_TRUE(back.has_value());
        // Compares whole snapshots, so a field added to the equality is checked here without
        // further work.
        EXPECT_EQ(*back, c.game);
    }
}

// Each case names what the original layout cannot keep. The change is applied to a copy of the
// saved game, and the result must match the decoded one in all other fields.
TEST(SavedGameFile, OriginalFilesAreReadAsTheyWereWritten)
{
    struct Case {
        const char* name;
        GameSnapshot game;
        std::function<void(GameSnapshot&)> expectedChange;
    };
    GameSnapshot withZeroCell = Game(Variant::Tetris, 24, 10, 0, TShape, 4, 4, 1);
    SetCell(withZeroCell, 24, 1, 0);
    SetCell(withZeroCell, 24, 2, 5);
    GameSnapshot advanced = Game(Variant::AdvancedTetris, 24, 10, 0, Eraser, 2, 4, 1);
    advanced.CurrentSpecial = true;
    const Case cases[] = {
        {"picture 4 survives; a cell of picture 0 comes back empty", withZeroCell,
         [](GameSnapshot& g) { SetCell(g, 24, 1, -1); }},
        {"a figure of picture 0 comes back with no blocks", Game(Variant::Tetris, 24, 10, 0, TShape, 0, 4, 1),
         [](GameSnapshot& g) { g.FigureSlots = {}; }},
        {"picture 13 of Misc comes back as picture 3", Game(Variant::Pentix, 24, 10, 7, TShape, 13, 4, 1),
         [](GameSnapshot& g) {
             // Of picture 13 only its last digit comes back, in the slots and in the figure's
             // number alike.
             for (auto& row : g.FigureSlots)
                 for (auto& slot : row)
                     if (slot)
                         slot = 3;
             g.FigurePicture = 3;
         }},
        {"the eraser is known from its two blocks", advanced, [](GameSnapshot&) {}},
        // The stick is built from its picture number, which keeps colour 0.
        {"a Color Tetris stick with colour 0 survives", ColorGame(1, 0, 2), [](GameSnapshot&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSnapshot expected = c.game;
        c.expectedChange(expected);
        // Turns the 255 that SetCell made from -1 into a truly empty cell. No picture used in
        // these tests comes near 255.
        for (auto& cell : expected.Cells)
            if (cell && *cell == 255)
                cell.reset();
        const auto back = DecodeGame(EncodeGame(c.game, SavedGameFormat::Original));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, expected);
    }
}

TEST(SavedGameFile, SpecialFiguresAreKnownOnlyInTheAdvancedVariants)
{
    struct Case {
        Variant variant;
        Shape figure;
        Shape next;
        bool currentSpecial;
        bool nextSpecial;
    };
    const Case cases[] = {
        {Variant::AdvancedTetris, Filler, TShape, true, false},
        {Variant::AdvancedPentix, TShape, Filler, false, true},
        {Variant::AdvancedTetris, Eraser, Eraser, true, true}, // never drawn so, but the file says so
        {Variant::KidsTetris, Filler, Eraser, false, false},  // Kids figures of one and two blocks are ordinary
        {Variant::Tetris, TShape, Filler, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VariantNumber(c.variant));
        // Both marks are left false in the snapshot, so a true one after decoding must have come
        // from the variant and the shape.
        GameSnapshot g = Game(c.variant, 24, 10, 0, c.figure, 1, 4, 1);
        g.NextShape = c.next;
        const auto back = DecodeGame(EncodeGame(g));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->CurrentSpecial, c.currentSpecial);
        EXPECT_EQ(back->NextSpecial, c.nextSpecial);
    }
}

// A domino or a single block in another place than the specials' own would
// be an ordinary figure that one turn makes look like the eraser or the
// filler, so that the game and its saved file disagree.
TEST(SavedGameFile, AdvancedFiguresOfASpecialsBlockCountInAnotherFormAreRefused)
{
    // The eraser stands upright in [1][2] and [2][2], while this domino lies in [1][2] and [1][3];
    // the single block is in [0][3] instead of [2][2]. All of them fit inside the well at (4, 1),
    // so a refusal is due to the form and not to the place.
    const Shape lyingDomino = ParseShape("..../..XX/..../....");
    const Shape blockAside = ParseShape("...X/..../..../....");
    struct Case {
        Variant variant;
        Shape figure;
        Shape next;
        bool accepted;
    };
    const Case cases[] = {
        {Variant::AdvancedTetris, TShape, lyingDomino, false},
        {Variant::AdvancedPentix, lyingDomino, TShape, false},
        {Variant::AdvancedPentix, blockAside, Eraser, false},
        // Three blocks never turn into a special.
        {Variant::AdvancedTetris, TShape, ParseShape("..../.XX./..X./...."), true},
        // Kids figures of one and two blocks are ordinary.
        {Variant::KidsTetris, lyingDomino, blockAside, true},
    };
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, since two cases share the same variant.
        SCOPED_TRACE(testing::Message() << "variant " << VariantNumber(c.variant) << ", case " << (&c - cases));
        GameSnapshot g = Game(c.variant, 24, 10, 0, c.figure, 1, 4, 1);
        g.NextShape = c.next;
        EXPECT_EQ(DecodeGame(EncodeGame(g)).has_value(), c.accepted);
    }
}

TEST(SavedGameFile, PictureLeftFromMiscIsSavedAsTheSamePictureOfTheCurrentSet)
{
    // Blocks keep their pictures when the set changes during a game, so a
    // six-picture game may hold Misc indexes: index 30 is picture 4 of set 2.
    GameSnapshot g = Game(Variant::Tetris, 24, 10, 2, TShape, 30, 4, 1);
    SetCell(g, 24, 1, 41);
    const auto back = DecodeGame(EncodeGame(g));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->FigurePicture, 4);
    // Slot [2][1] is the left end of the T's bar. The slots and the figure's number must change
    // together, or the reader would refuse the file.
    EXPECT_EQ(back->FigureSlots[2][1], std::optional<std::uint8_t>(4));
    // Row 24, column 1 is index 23 x 10 + 0 = 230. Its picture 41 is saved as picture 5 of the
    // set.
    EXPECT_EQ(back->Cells[230], std::optional<std::uint8_t>(5));
}

// Writes the low byte first, as the format does. The cast to unsigned keeps the bits of a negative
// value, so -1 becomes four bytes of 0xFF.
void Put32(Bytes& b, std::size_t at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}

TEST(SavedGameFile, DamagedFilesAreRefused)
{
    // Base: Tetris 10 x 24, T of picture 1 at (4, 5) covering rows 6-7,
    // columns 5-7; a block of picture 2 in row 24, column 1.
    GameSnapshot base = Game(Variant::Tetris, 24, 10, 0, TShape, 1, 4, 5);
    SetCell(base, 24, 1, 2);
    const Bytes good = EncodeGame(base);
    // The undamaged file must load; otherwise each refusal below would prove nothing.
    ASSERT_TRUE(DecodeGame(good).has_value());
    // The offset of row 24, column 1 in the file: 65 + 230 = 295.
    const std::size_t cell = [](int row, int col) { return 65u + std::size_t((row - 1) * 10 + col - 1); }(24, 1);

    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    // Damages a copy of the encoded bytes, for faults that no snapshot can express. The change is
    // captured by value, as the maker runs later than this call.
    const auto bytes = [&good](std::function<void(Bytes&)> change) {
        return [&good, change] { Bytes b = good; change(b); return b; };
    };
    // Changes the snapshot before it is encoded, so that the file is consistent in length and the
    // odd size itself has to be refused.
    const auto game = [&base](std::function<void(GameSnapshot&)> change) {
        return [&base, change] { GameSnapshot g = base; change(g); return EncodeGame(g); };
    };
    // Each case spoils one rule. Byte 50 is the left end of the T's bar, where 4 means picture 3
    // against the figure's 1. FigureY 23 puts the bar on row 25 of 24. X 0 with Y 22 puts it on
    // row 24, columns 1 to 3, over the block in column 1. A cell byte of 7 means picture 6 in the
    // lossless layout, while the original layout writes 6. For ColorGame(1, 2, 3) the right number
    // is 321, so 621 has a digit out of range.
    const Case cases[] = {
        {"empty file", [] { return Bytes{}; }},
        {"mark 0", bytes([](Bytes& b) { b[0] = 0; })},
        {"mark 3", bytes([](Bytes& b) { b[0] = 3; })},
        {"cut inside the header", bytes([](Bytes& b) { b.resize(64); })},
        {"cut before the last cell", bytes([](Bytes& b) { b.pop_back(); })},
        {"a trailing byte", bytes([](Bytes& b) { b.push_back(0); })},
        {"variant 7", bytes([](Bytes& b) { b[1] = 7; })},
        {"0 rows", game([](GameSnapshot& g) { g.RowCount = 0; g.FigureSlots = {}; })},
        {"49 rows", game([](GameSnapshot& g) { g.RowCount = 49; g.Cells.resize(490); })},
        {"3 columns", game([](GameSnapshot& g) { g.ColCount = 3; g.FigureSlots = {}; })},
        {"21 columns", game([](GameSnapshot& g) { g.ColCount = 21; g.Cells.resize(21 * 24); })},
        {"level 0", bytes([](Bytes& b) { b[14] = 0; })},
        {"block set 8", bytes([](Bytes& b) { b[16] = 8; })},
        {"next shape without blocks", bytes([](Bytes& b) { std::fill(b.begin() + 17, b.begin() + 33, 0); })},
        {"next shape byte 2", bytes([](Bytes& b) { b[22] = 2; })},
        {"next picture 6 of a six-picture set", bytes([](Bytes& b) { Put32(b, 33, 6); })},
        {"negative next picture", bytes([](Bytes& b) { Put32(b, 33, -1); })},
        {"figure picture 6 of a six-picture set", bytes([](Bytes& b) { Put32(b, 61, 6); })},
        {"slot byte that disagrees with the figure picture", bytes([](Bytes& b) { b[50] = 4; })},
        {"cell of picture 6 of a six-picture set", bytes([&cell](Bytes& b) { b[cell] = 7; })},
        {"original file with a cell of picture 6", bytes([&cell](Bytes& b) { b[0] = 1; b[cell] = 6; })},
        {"original file with a negative figure picture", bytes([](Bytes& b) { b[0] = 1; Put32(b, 61, -1); })},
        {"figure through the left wall", bytes([](Bytes& b) { Put32(b, 37, -1); })},
        {"figure through the floor", bytes([](Bytes& b) { Put32(b, 41, 23); })},
        {"figure above the top row", bytes([](Bytes& b) { Put32(b, 41, -1); })},
        {"figure on a block of the well", bytes([](Bytes& b) { Put32(b, 41, 22); Put32(b, 37, 0); })},
        {"figure far outside", bytes([](Bytes& b) { Put32(b, 37, 0x7FFFFFFF); })},
        {"Color Tetris number with a digit 6",
         [] { Bytes b = EncodeGame(ColorGame(1, 2, 3)); Put32(b, 61, 621); return b; }},
        {"Color Tetris number above 999",
         [] { Bytes b = EncodeGame(ColorGame(1, 2, 3)); Put32(b, 61, 1321); return b; }},
        {"Color Tetris next picture with a digit 7",
         [] { Bytes b = EncodeGame(ColorGame(1, 2, 3)); Put32(b, 33, 170); return b; }},
        {"Color Tetris next shape other than the column of three",
         [] { GameSnapshot g = ColorGame(1, 2, 3); g.NextShape = TShape; return EncodeGame(g); }},
        {"Color Tetris slot that disagrees with the number",
         [] { Bytes b = EncodeGame(ColorGame(1, 2, 3)); b[45 + 2] = 2; return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeGame(c.make()).has_value());
    }
}

// The count-down and the level-up's top-up saturate, so no counter can
// overflow: the reader takes every value, also one above its level's target.
TEST(SavedGameFile, EveryCounterValueLoads)
{
    GameSnapshot lines = Game(Variant::Tetris, 24, 10, 0, TShape, 1, 4, 5);
    lines.GameLevel = 5;  // a target of 54 lines
    const GameSnapshot colour = ColorGame(1, 2, 3);  // level 7: a target of 162 blocks
    for (const GameSnapshot& base : {lines, colour}) {
        // Runs both ends of the 32-bit range and values just past a target: 58 is above 54 lines,
        // and 163 is above 162 blocks.
        for (const std::int32_t toGo : {INT32_MIN, -241, 0, 58, 163, INT32_MAX}) {
            GameSnapshot g = base;
            g.ToGo = toGo;
            const auto back = DecodeGame(EncodeGame(g));
            ASSERT_TRUE(back.has_value()) << "variant " << VariantNumber(g.Variant) << ", counter " << toGo;
            EXPECT_EQ(back->ToGo, toGo);
        }
    }
}

TEST(SavedGameFile, EveryAcceptedDamagedFileDescribesAGameThatSavesAndLoadsAgain)
{
    // Random byte changes to good files of both layouts: whatever the reader
    // accepts must be a game the writer can store and the reader take back.
    GameSnapshot tetris = Game(Variant::AdvancedTetris, 6, 5, 7, Eraser, 40, 1, 1);
    SetCell(tetris, 6, 1, 0);
    const Bytes bases[] = {EncodeGame(tetris), EncodeGame(ColorGame(0, 1, 2), SavedGameFormat::Original),
                           EncodeGame(Game(Variant::KidsPentix, 5, 4, 0, TShape, 0, 0, 0), SavedGameFormat::Original)};
    std::uint32_t seed = 12345;
    // The start value is fixed, so each run makes the same damage. The lowest eight bits are
    // dropped because they repeat after short periods in a generator of this kind.
    const auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    int accepted = 0;
    for (const Bytes& base : bases) {
        for (int i = 0; i < 20000; ++i) {
            Bytes b = base;
            // Makes one to three changes. They may hit the same byte, or write the value that was
            // already there.
            for (int n = 1 + int(next() % 3); n > 0; --n)
                b[next() % b.size()] = std::uint8_t(next());
            const auto game = DecodeGame(b);
            if (!game)
                continue;
            ++accepted;
            // Also for a file in the original layout, the second encoding is the lossless one, so
            // nothing may be lost from here on.
            ASSERT_EQ(DecodeGame(EncodeGame(*game)), game);
        }
    }
    // Without an accepted file the loop would have compared nothing.
    EXPECT_GT(accepted, 0);
}

class SavedGameFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test's name give each test a folder of its own, also when
        // tests run side by side.
        Folder = std::filesystem::temp_directory_path()
            / ("brikkon-saved-" + std::to_string(::getpid()) + "-"
               + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same number may have left behind, since the
        // tests count the files.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // Counts the entries of the folder, so a temporary file left by a save shows as one too many.
    std::size_t FilesInFolder() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(Folder),
                                         std::filesystem::directory_iterator()));
    }

    std::filesystem::path Folder;
};

TEST_F(SavedGameFileOnDisk, SavedGameLoadsBackAndLeavesNoTemporaryFile)
{
    const GameSnapshot g = ColorGame(0, 5, 3);
    ASSERT_TRUE(SaveGame(Folder / "game.bks", g));
    EXPECT_EQ(std::filesystem::file_size(Folder / "game.bks"), 305u);
    // One entry means that whatever the save used on its way is gone.
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_EQ(LoadGame(Folder / "game.bks"), std::optional<GameSnapshot>(g));
}

TEST_F(SavedGameFileOnDisk, FailedSaveKeepsTheOlderFile)
{
    // This game takes 65 + 16 = 81 bytes and fits under the limit set below; the new one needs 305
    // and does not.
    const GameSnapshot older = Game(Variant::Tetris, 4, 4, 0, TShape, 1, 1, 1);
    ASSERT_TRUE(SaveGame(Folder / "game.bks", older));

    // A file size limit below the new game makes the write fail part-way,
    // as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that SaveGame can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved305 = SaveGame(Folder / "game.bks", Game(Variant::Tetris, 24, 10, 0, TShape, 2, 4, 1));
    // The limit and the handler are put back before the result is checked, so that they hold
    // neither for the checks nor for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved305);
    EXPECT_EQ(LoadGame(Folder / "game.bks"), std::optional<GameSnapshot>(older));
    // The part-written new file must be gone as well.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SavedGameFileOnDisk, SaveIntoMissingFolderFailsAndLoadOfMissingFileYieldsNothing)
{
    EXPECT_FALSE(SaveGame(Folder / "no" / "game.bks", Game(Variant::Tetris, 4, 4, 0, TShape, 1, 1, 1)));
    EXPECT_FALSE(LoadGame(Folder / "none.bks").has_value());
    // The path of a folder exists but is no saved game, so it must give nothing, as a missing file
    // does.
    EXPECT_FALSE(LoadGame(Folder).has_value());
}

TEST_F(SavedGameFileOnDisk, OversizedFileIsRefused)
{
    // The largest well gives 65 + 48 x 20 = 1025 bytes, so 5000 is longer than a valid game can
    // be. The start of the file is a good game; the length alone is wrong.
    Bytes b = EncodeGame(Game(Variant::Tetris, 48, 20, 0, TShape, 1, 4, 1));
    b.resize(5000, 0);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(Folder / "big.bks", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 5000);
    EXPECT_FALSE(LoadGame(Folder / "big.bks").has_value());
}

} // namespace
} // namespace brikkon
