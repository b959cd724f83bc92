#include "core/PlacementSearch.h"

#include "core/TGlass.h"

#include <algorithm>
#include <climits>

namespace brikkon {

namespace {

// A figure to place: its matrix in each turn and, in Color Tetris, the
// colours of its matrix rows in each turn.
struct Piece {
    std::array<Shape, 4> masks{};
    std::array<std::array<int, 4>, 4> colours{};
    int turns = 4;
};

Piece MakePiece(bool colourRuns, const Shape& shape, std::array<int, 4> colours)
{
    Piece piece;
    piece.turns = colourRuns ? 3 : 4;
    Shape mask = shape;
    for (int t = 0; t < piece.turns; ++t) {
        piece.masks[static_cast<size_t>(t)] = mask;
        piece.colours[static_cast<size_t>(t)] = colours;
        // A turn cycles the colours of a Color Tetris stick and turns any
        // other matrix, as the figure does.
        if (colourRuns)
            std::rotate(colours.begin() + 1, colours.begin() + 2, colours.end());
        else
            mask = RotatedCounterClockwise(mask);
    }
    return piece;
}

// Twice the middle of the rows the blocks take, counted from the matrix's
// first row as 0.
int DoubledMiddle(const Shape& mask)
{
    int top = 4, bottom = -1;
    for (int r = 0; r < 4; ++r)
        for (uint8_t slot : mask[static_cast<size_t>(r)])
            if (slot != 0) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
    return top + bottom;
}

// The value of the well after a placement, its removal and where it landed.
int Evaluate(const PlanBoard& board, const PlanBoard::Removal& removal, const Shape& mask, int x, int y,
             const PlacementWeights& w)
{
    int holes = 0;
    int danger = 0;
    for (int c = 1; c <= board.Cols(); ++c) {
        if (board.Top(c) <= 1)
            return INT_MIN / 2;  // the game would end
        // Figures enter in the top four rows.
        danger += board.Top(c) <= 4;
        holes += board.Holes(c);
    }
    const int landing = 2 * (board.Rows() + 1) - (2 * y + DoubledMiddle(mask));
    int matches = 0;
    if (w.colourMatches != 0 && removal.blocks == 0)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (mask[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0)
                    matches += board.SameColourNeighbours(y + r, x + c, board.Colour(y + r, x + c));
    int value = w.landingHeight * landing + w.rows * removal.rows + w.holes * holes +
                w.colourBlocks * removal.blocks + w.cascadeSteps * std::max(0, removal.steps - 1) +
                w.colourMatches * matches - 100000 * danger;
    if (w.rowTransitions != 0)
        value += w.rowTransitions * board.RowTransitions();
    if (w.columnTransitions != 0)
        value += w.columnTransitions * board.ColumnTransitions();
    if (w.wells != 0)
        value += w.wells * board.WellSums();
    return value;
}

// Calls visit(turns, x, value) for every reachable place of the piece
// starting at (x0, y0).
template <typename Visit>
void ForEachPlacement(const PlanBoard& board, const Piece& piece, bool colourRuns, int x0, int y0,
                      const PlacementWeights& w, Visit visit)
{
    for (int t = 0; t < piece.turns; ++t) {
        const Shape& mask = piece.masks[static_cast<size_t>(t)];
        // Each turn is made where the figure stands; a Color Tetris turn
        // only cycles colours and always succeeds.
        if (!colourRuns && !board.Fits(mask, x0, y0))
            break;
        int lo = x0, hi = x0;
        while (board.Fits(mask, lo - 1, y0))
            --lo;
        while (board.Fits(mask, hi + 1, y0))
            ++hi;
        for (int x = lo; x <= hi; ++x) {
            PlanBoard after = board;
            const int y = board.DropRow(mask, x, y0);
            const PlanBoard::Removal removal = after.Place(mask, x, y, piece.colours[static_cast<size_t>(t)]);
            visit(t, x, Evaluate(after, removal, mask, x, y, w));
        }
    }
}

std::array<int, 4> FigureColours(const TGlass& glass)
{
    std::array<int, 4> colours{-1, -1, -1, -1};
    const TFigure& figure = *glass.Figure();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const std::optional<TPoint>& block = figure.Slot(r, c))
                colours[static_cast<size_t>(r - 1)] = block->Tag();
    return colours;
}

// The next figure's colours by matrix row: units row 2, tens row 3,
// hundreds row 4 (see ChooseNextImage); its picture elsewhere.
std::array<int, 4> NextColours(const TGlass& glass, bool colourRuns)
{
    const int image = glass.NextImage();
    if (colourRuns)
        return {-1, image % 10, image / 10 % 10, image / 100 % 10};
    return {image, image, image, image};
}

// How many of the best places the next figure is tried after.
constexpr size_t LookAheadWidth = 8;

int BestFollowUp(const PlanBoard& board, const Piece& next, bool colourRuns, const PlacementWeights& w)
{
    int best = INT_MIN / 2;
    const int x0 = (board.Cols() - 4) / 2 + 1;
    ForEachPlacement(board, next, colourRuns, x0, 1, w,
                     [&](int, int, int value) { best = std::max(best, value); });
    return best;
}

}  // namespace

std::vector<Placement> RankPlacements(const TGlass& glass, const PlacementWeights& weights)
{
    std::vector<Placement> ranked;
    if (!glass.Figure() || glass.CurrentSpecial())
        return ranked;
    const bool colourRuns = Traits(glass.Variant()).Colors;
    const PlanBoard board(glass);
    const Piece piece = MakePiece(colourRuns, glass.Figure()->Mask(), FigureColours(glass));
    const bool lookAhead = weights.lookAhead && glass.Settings().ShowNextFigure && !glass.NextSpecial();
    ForEachPlacement(board, piece, colourRuns, glass.FigureX(), glass.FigureY(), weights,
                     [&](int t, int x, int value) {
                         ranked.push_back({t, x, value});
                     });
    std::vector<size_t> order(ranked.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto better = [&](size_t a, size_t b) { return ranked[a].value > ranked[b].value || (ranked[a].value == ranked[b].value && a < b); };
    std::sort(order.begin(), order.end(), better);
    if (lookAhead) {
        // The few best places are worth the next figure's search: what they
        // remove now still counts, the rest of their value is the
        // follow-up's. They stay ahead of the places not searched further.
        const Piece next = MakePiece(colourRuns, glass.NextShape(), NextColours(glass, colourRuns));
        const size_t width = std::min(LookAheadWidth, order.size());
        for (size_t k = 0; k < width; ++k) {
            Placement& placement = ranked[order[k]];
            if (placement.value <= INT_MIN / 2)
                continue;
            const Shape& mask = piece.masks[static_cast<size_t>(placement.turns)];
            PlanBoard after = board;
            const PlanBoard::Removal removal =
                after.Place(mask, placement.x, board.DropRow(mask, placement.x, glass.FigureY()),
                            piece.colours[static_cast<size_t>(placement.turns)]);
            placement.value = weights.rows * removal.rows + weights.colourBlocks * removal.blocks +
                              weights.cascadeSteps * std::max(0, removal.steps - 1) +
                              BestFollowUp(after, next, colourRuns, weights);
        }
        std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(width), better);
    }
    std::vector<Placement> sorted;
    sorted.reserve(order.size());
    for (size_t i : order)
        sorted.push_back(ranked[i]);
    return sorted;
}

int ShotColumn(const TGlass& glass)
{
    const Shape& mask = glass.Figure()->Mask();
    for (int r = 3; r >= 0; --r)
        for (int c = 0; c < 4; ++c)
            if (mask[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0)
                return glass.FigureX() + c;
    return glass.FigureX();
}

std::optional<int> BestShotColumn(const TGlass& glass)
{
    if (!glass.Figure() || !glass.CurrentSpecial())
        return std::nullopt;
    const PlanBoard board(glass);
    const bool filler = glass.Figure()->CellCount() == 1;
    const Shape& mask = glass.Figure()->Mask();
    const int offset = ShotColumn(glass) - glass.FigureX();
    int lo = glass.FigureX(), hi = glass.FigureX();
    while (board.Fits(mask, lo - 1, glass.FigureY()))
        --lo;
    while (board.Fits(mask, hi + 1, glass.FigureY()))
        ++hi;
    std::optional<int> best;
    int bestValue = 0;
    for (int x = lo; x <= hi; ++x) {
        const int col = x + offset;
        if (col < 1 || col > board.Cols())
            continue;
        int value = 0;
        const int top = board.Top(col);
        if (filler) {
            // The shot fills the lowest empty cell of the column.
            int row = board.Rows();
            while (row > glass.FigureY() && board.Occupied(row, col))
                --row;
            if (row <= glass.FigureY() || board.Occupied(row, col))
                continue;
            int filled = 0;
            for (int c = 1; c <= board.Cols(); ++c)
                filled += board.Occupied(row, c);
            value = filled == board.Cols() - 1 ? 1000 + row : row > top ? 100 + row : 0;
        } else if (top <= board.Rows() && top > glass.FigureY() + 3) {
            // The eraser takes the highest block, worth it over a covered hole.
            value = board.Holes(col) > 0 && !board.Occupied(top + 1, col) ? 100 + top : 0;
        }
        if (value > bestValue) {
            bestValue = value;
            best = col;
        }
    }
    return best;
}

}  // namespace brikkon
