#include "core/AutoPlayer.h"

#include "core/Shapes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace brikkon {

namespace {

// One turn of the figure, read once: per matrix column its lowest and
// highest block (-1 for none), per matrix row its number of blocks, and in
// Color Tetris the colour of each row of column 3.
struct Profile {
    std::array<int, 4> lowest{-1, -1, -1, -1};
    std::array<int, 4> highest{-1, -1, -1, -1};
    std::array<int, 4> inRow{};
    std::array<int, 4> colours{-1, -1, -1, -1};
    int firstCol = 4;
    int lastCol = -1;

    Profile(const Shape& mask, const std::array<int, 4>& rowColours) : colours(rowColours)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (mask[r][c] != 0) {
                    lowest[c] = r;
                    if (highest[c] < 0)
                        highest[c] = r;
                    ++inRow[r];
                    firstCol = std::min(firstCol, c);
                    lastCol = std::max(lastCol, c);
                }
    }
};

// The well's surface, gathered once per figure: the highest block of every
// column and the blocks per row.
class Surface {
public:
    explicit Surface(const TGlass& glass) : glass_(glass), rows_(glass.RowCount()), cols_(glass.ColCount())
    {
        for (int c = 1; c <= cols_; ++c) {
            top_[c] = rows_ + 1;
            for (int r = 1; r <= rows_; ++r)
                if (glass.Cell(r, c) != 0) {
                    top_[c] = r;
                    break;
                }
        }
        for (int r = 1; r <= rows_; ++r)
            fill_[r] = BlocksInRow(r);
    }

    // The value of the turn dropped straight down with matrix column 1 on
    // well column x, or INT_MIN when it cannot come to rest there.
    int Evaluate(const Profile& p, const Shape& mask, int x, int fromY) const
    {
        int y = INT_MAX;
        for (int c = p.firstCol; c <= p.lastCol; ++c)
            if (p.lowest[c] >= 0)
                y = std::min(y, top_[x + c] - p.lowest[c] - 1);
        if (y < fromY || !glass_.FigureFits(x, y, mask))
            return INT_MIN;

        std::array<int, 24> top = top_;
        int holes = 0;
        for (int c = p.firstCol; c <= p.lastCol; ++c) {
            if (p.lowest[c] < 0)
                continue;
            holes += top_[x + c] - (y + p.lowest[c]) - 1;
            top[x + c] = std::min(top[x + c], y + p.highest[c]);
        }
        int lines = 0;
        int matches = 0;
        for (int r = 0; r < 4; ++r) {
            if (p.inRow[r] > 0 && fill_[y + r] + p.inRow[r] == cols_)
                ++lines;
            if (p.colours[r] >= 0)
                matches += MatchingNeighbours(y + r, x + 2, p.colours[r]);
        }
        int height = 0;
        int bumps = 0;
        for (int c = 1; c <= cols_; ++c) {
            height += rows_ + 1 - top[c];
            if (c > 1)
                bumps += std::abs(top[c] - top[c - 1]);
        }
        // The weights of a well-known simple evaluation, plus a push towards
        // low placements; cleared rows lower the stack.
        height -= lines * cols_;
        const int landingHeight = rows_ - y;
        return 76 * lines + 30 * matches - 36 * holes - 51 * height - 18 * bumps - 20 * landingHeight;
    }

private:
    int BlocksInRow(int r) const
    {
        int n = 0;
        for (int c = 1; c <= cols_; ++c)
            n += glass_.Cell(r, c) != 0;
        return n;
    }

    int MatchingNeighbours(int row, int col, int colour) const
    {
        int n = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = row + dr, c = col + dc;
                if ((dr != 0 || dc != 0) && r >= 1 && r <= rows_ && c >= 1 && c <= cols_) {
                    const auto& block = glass_.Block(r, c);
                    n += block && block->Tag() == colour;
                }
            }
        return n;
    }

    const TGlass& glass_;
    int rows_;
    int cols_;
    std::array<int, 24> top_{};
    std::array<int, 52> fill_{};
};

struct Placement {
    int turns = 0;
    int x = 0;
    int value = INT_MIN;
};

Placement BestPlacement(const TGlass& glass)
{
    const TFigure& figure = *glass.Figure();
    const Surface surface(glass);
    const bool colour = Traits(glass.Variant()).Colors;
    Shape mask = figure.Mask();
    std::array<int, 4> colours{-1, -1, -1, -1};
    if (colour)
        for (int r = 1; r < 4; ++r)
            colours[r] = figure.Slot(r + 1, 3)->Tag();

    Placement best;
    const int turnsToTry = colour ? 3 : 4;
    for (int turns = 0; turns < turnsToTry; ++turns) {
        const Profile profile(mask, colours);
        // Every x that keeps the blocks inside the well.
        for (int x = 1 - profile.firstCol; x <= glass.ColCount() - profile.lastCol; ++x) {
            const int value = surface.Evaluate(profile, mask, x, glass.FigureY());
            if (value > best.value)
                best = {turns, x, value};
        }
        if (colour)
            std::rotate(colours.begin() + 1, colours.begin() + 2, colours.end());
        else
            mask = RotatedCounterClockwise(mask);
    }
    return best;
}

bool ShootAndFall(HeadlessGame& game)
{
    TGlass& glass = game.Glass();
    const uint32_t entered = glass.FiguresEntered();
    game.Apply(PieceAction::Drop);
    while (glass.Playing() && glass.FiguresEntered() == entered)
        if (!game.Tick())
            break;
    return true;
}

}  // namespace

bool AutoPlayer::PlaceFigure(HeadlessGame& game)
{
    TGlass& glass = game.Glass();
    if (!glass.Playing() || !glass.PieceActive())
        return false;
    // A loaded figure without blocks has landed; a tick brings the next one.
    if (!glass.Figure() && (!game.Tick() || !glass.Figure()))
        return false;
    if (glass.CurrentSpecial())
        return ShootAndFall(game);

    const Placement best = BestPlacement(glass);
    // Through the game's input, so that a recorded game has the pace of its
    // play clock.
    for (int i = 0; i < best.turns; ++i)
        game.Apply(PieceAction::Rotate);
    while (glass.FigureX() < best.x && game.Apply(PieceAction::MoveRight)) {
    }
    while (glass.FigureX() > best.x && game.Apply(PieceAction::MoveLeft)) {
    }
    game.Apply(PieceAction::Drop);
    return true;
}

}  // namespace brikkon
