#include "core/SavedGameFile.h"

#include "core/GameSettings.h"
#include "core/RegularFile.h"
#include "core/Shapes.h"
#include "core/WellLimits.h"

namespace brikkon {

namespace {

constexpr std::size_t HeaderSize = 65;
constexpr std::size_t MaxFileSize = HeaderSize + WellLimits::MaxRows * WellLimits::MaxCols;
constexpr std::size_t NextShapeAt = 17;
constexpr std::size_t FigureSlotsAt = 45;
constexpr std::size_t FigurePictureAt = 61;

int PictureCount(int blockSet)
{
    return GameSettings{.BlockSet = blockSet}.Pictures();
}

// Only "Misc" has more than six pictures; its index i shows picture i div 7
// of set i mod 7, so under a six-picture set the same picture is i div 7.
std::uint8_t InCurrentSet(int picture, int count)
{
    if (picture >= 0 && picture < count)
        return std::uint8_t(picture);
    if (count == 6 && picture >= 0 && picture < 42)
        return std::uint8_t(picture / 7);
    return std::uint8_t(((picture % count) + count) % count);
}

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t Get16(std::span<const std::uint8_t> in, std::size_t at)
{
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8;
}

std::uint32_t Get32(std::span<const std::uint8_t> in, std::size_t at)
{
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 | std::uint32_t(in[at + 2]) << 16
        | std::uint32_t(in[at + 3]) << 24;
}

// The slots as the file orders them: row 4 first, up to row 1.
template <typename F>
void ForEachSlotInFileOrder(F&& f)
{
    for (int r = 4; r >= 1; --r)
        for (int c = 1; c <= 4; ++c)
            f(r, c, FigureSlotsAt + std::size_t(4 - r) * 4 + std::size_t(c - 1));
}

// The picture number as the original layout derives it: number * 10 + the
// picture of every occupied slot in file order. For a Color Tetris stick
// that is hundreds = row 4, tens = row 3, units = row 2.
std::int32_t DerivedPictureNumber(const GameSnapshot& game, int count)
{
    std::int64_t number = 0;
    ForEachSlotInFileOrder([&](int r, int c, std::size_t) {
        if (const auto& slot = game.FigureSlots[r - 1][c - 1])
            number = number * 10 + InCurrentSet(*slot, count);
    });
    return std::int32_t(std::uint32_t(std::uint64_t(number)));
}

bool IsColorNumber(std::int32_t number, int count)
{
    return number >= 0 && number <= 999 && number % 10 < count && number / 10 % 10 < count
        && number / 100 < count;
}

bool IsPictureNumber(Variant variant, std::int32_t number, int count)
{
    return Traits(variant).Colors ? IsColorNumber(number, count) : number >= 0 && number < count;
}

// Fills the figure of a decoded game; false when the slot bytes contradict
// the picture number or name a picture outside the set.
bool DecodeFigure(std::span<const std::uint8_t> in, SavedGameFormat format, GameSnapshot& game)
{
    const int count = PictureCount(game.BlockSet);
    const auto number = std::int32_t(Get32(in, FigurePictureAt));
    const bool lossless = format == SavedGameFormat::Lossless;

    if (Traits(game.Variant).Colors) {
        // The stick always has its three blocks in column 3, coloured from
        // the picture number whatever the slot bytes say.
        if (!IsColorNumber(number, count))
            return false;
        game.FigurePicture = number;
        game.FigureSlots[1][2] = std::uint8_t(number % 10);
        game.FigureSlots[2][2] = std::uint8_t(number / 10 % 10);
        game.FigureSlots[3][2] = std::uint8_t(number / 100);
        bool consistent = true;
        if (lossless) {
            ForEachSlotInFileOrder([&](int r, int c, std::size_t at) {
                const auto& slot = game.FigureSlots[r - 1][c - 1];
                consistent = consistent && in[at] == (slot ? *slot + 1 : 0);
            });
        }
        return consistent;
    }

    // The original layout keeps only the last digit of the picture.
    const std::int32_t picture = lossless ? number : number % 10;
    if (picture < 0 || picture >= count)
        return false;
    game.FigurePicture = picture;
    bool consistent = true;
    ForEachSlotInFileOrder([&](int r, int c, std::size_t at) {
        if (in[at] == 0)
            return;
        consistent = consistent && (!lossless || in[at] == picture + 1);
        game.FigureSlots[r - 1][c - 1] = std::uint8_t(picture);
    });
    return consistent;
}

// Every block of the figure lies inside the well, and an ordinary figure on
// empty cells. A special figure may stand on a block: when a filler's shot
// completes a row, the blocks above fall into the filler's own cell, and the
// filler stays there until it lands and leaves nothing.
bool FigureStandsFree(const GameSnapshot& game)
{
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (!game.FigureSlots[r - 1][c - 1])
                continue;
            const int row = game.FigureY + r - 1;
            const int col = game.FigureX + c - 1;
            if (row < 1 || row > game.RowCount || col < 1 || col > game.ColCount)
                return false;
            if (!game.CurrentSpecial
                && game.Cells[std::size_t(row - 1) * std::size_t(game.ColCount) + std::size_t(col - 1)])
                return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeGame(const GameSnapshot& game, SavedGameFormat format)
{
    const int count = PictureCount(game.BlockSet);
    const int offset = format == SavedGameFormat::Lossless ? 1 : 0;
    const auto pictureByte = [&](const std::optional<std::uint8_t>& slot) {
        return slot ? std::uint8_t(InCurrentSet(*slot, count) + offset) : std::uint8_t(0);
    };

    std::vector<std::uint8_t> out(HeaderSize + std::size_t(game.RowCount) * std::size_t(game.ColCount));
    out[0] = std::uint8_t(format);
    out[1] = std::uint8_t(VariantNumber(game.Variant));
    Put16(out, 2, std::uint32_t(game.RowCount));
    Put16(out, 4, std::uint32_t(game.ColCount));
    Put32(out, 6, game.GameScore);
    Put32(out, 10, std::uint32_t(game.ToGo));
    out[14] = std::uint8_t(game.GameLevel);
    out[15] = game.ShowNextFigure ? 1 : 0;
    out[16] = std::uint8_t(game.BlockSet);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[NextShapeAt + std::size_t(r) * 4 + std::size_t(c)] = game.NextShape[r][c] != 0 ? 1 : 0;
    const int nextImage =
        Traits(game.Variant).Colors ? game.NextImage : InCurrentSet(game.NextImage, count);
    Put32(out, 33, std::uint32_t(nextImage));
    Put32(out, 37, std::uint32_t(game.FigureX));
    Put32(out, 41, std::uint32_t(game.FigureY));
    ForEachSlotInFileOrder([&](int r, int c, std::size_t at) {
        out[at] = pictureByte(game.FigureSlots[r - 1][c - 1]);
    });
    const bool derived = format == SavedGameFormat::Original || Traits(game.Variant).Colors;
    Put32(out, FigurePictureAt,
          std::uint32_t(derived ? DerivedPictureNumber(game, count) : InCurrentSet(game.FigurePicture, count)));
    for (std::size_t i = 0; i < game.Cells.size() && HeaderSize + i < out.size(); ++i)
        out[HeaderSize + i] = pictureByte(game.Cells[i]);
    return out;
}

std::optional<GameSnapshot> DecodeGame(std::span<const std::uint8_t> in)
{
    if (in.size() < HeaderSize || (in[0] != 1 && in[0] != 2))
        return std::nullopt;
    const auto format = SavedGameFormat(in[0]);

    GameSnapshot game;
    if (!IsVariantNumber(in[1]))
        return std::nullopt;
    game.Variant = VariantFromNumber(in[1]);
    game.RowCount = int(Get16(in, 2));
    game.ColCount = int(Get16(in, 4));
    if (!WellLimits::Fits(game.RowCount, game.ColCount))
        return std::nullopt;
    // Trailing bytes are refused like missing ones: neither comes from a save.
    if (in.size() != HeaderSize + std::size_t(game.RowCount) * std::size_t(game.ColCount))
        return std::nullopt;

    game.GameScore = Get32(in, 6);
    game.ToGo = std::int32_t(Get32(in, 10));
    game.GameLevel = in[14];
    game.ShowNextFigure = in[15] != 0;
    game.BlockSet = in[16];
    // Any counter is taken: the count-down and the level-up's top-up both
    // stop at the type's limits, so no value can overflow, and a counter
    // above its level's target only means a longer way to the next level.
    if (game.GameLevel < 1 || game.BlockSet > 7)
        return std::nullopt;
    const int count = PictureCount(game.BlockSet);

    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const std::uint8_t b = in[NextShapeAt + std::size_t(r) * 4 + std::size_t(c)];
            if (b > 1)
                return std::nullopt;
            game.NextShape[r][c] = b;
        }
    }
    // A Color Tetris figure is always the column of three: the game checks
    // the next figure's room with its shape, so no other may come in.
    if (BlockCount(game.NextShape) < 1 || (Traits(game.Variant).Colors && game.NextShape != ColorShape()))
        return std::nullopt;
    game.NextImage = std::int32_t(Get32(in, 33));
    if (!IsPictureNumber(game.Variant, game.NextImage, count))
        return std::nullopt;

    game.FigureX = std::int32_t(Get32(in, 37));
    game.FigureY = std::int32_t(Get32(in, 41));
    // Slot (1, 1) lies where at least one slot column and row can reach the well.
    if (game.FigureX < -2 || game.FigureX > game.ColCount || game.FigureY < -2
        || game.FigureY > game.RowCount)
        return std::nullopt;
    if (!DecodeFigure(in, format, game))
        return std::nullopt;

    const int offset = format == SavedGameFormat::Lossless ? 1 : 0;
    game.Cells.resize(std::size_t(game.RowCount) * std::size_t(game.ColCount));
    for (std::size_t i = 0; i < game.Cells.size(); ++i) {
        const std::uint8_t b = in[HeaderSize + i];
        if (b == 0)
            continue;
        if (b - offset >= count)
            return std::nullopt;
        game.Cells[i] = std::uint8_t(b - offset);
    }
    game.CurrentSpecial = IsSpecialShape(game.Variant, MaskOf(game.FigureSlots));
    game.NextSpecial = IsSpecialShape(game.Variant, game.NextShape);
    if (PosesAsSpecial(game.Variant, MaskOf(game.FigureSlots)) || PosesAsSpecial(game.Variant, game.NextShape))
        return std::nullopt;
    if (!FigureStandsFree(game))
        return std::nullopt;
    return game;
}

bool SaveGame(const std::filesystem::path& path, const GameSnapshot& game)
{
    return WriteBytesAtomically(path, EncodeGame(game));
}

std::optional<GameSnapshot> LoadGame(const std::filesystem::path& path)
{
    const auto bytes = ReadRegularFile(path, MaxFileSize);
    if (!bytes)
        return std::nullopt;
    return DecodeGame(*bytes);
}

} // namespace brikkon
