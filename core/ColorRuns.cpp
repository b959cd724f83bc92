#include "core/ColorRuns.h"

#include <algorithm>

namespace brikkon {

namespace {

// The pictures of the well in a frame of empty cells (-1), so that every
// line is a start index, a stride and a length. Lines holding fewer than
// three blocks cannot hold a run and are skipped; in a mostly empty well
// that is nearly all of them.
class RunSearch {
public:
    explicit RunSearch(WellGrid& grid)
        : grid_(grid), rows_(grid.RowCount()), cols_(grid.ColCount()), width_(cols_ + 2)
    {
        std::fill(tags_.begin(), tags_.begin() + (rows_ + 2) * width_, -1);
        for (int r = 1; r <= rows_; ++r) {
            if (grid.BlocksInRow(r) == 0)
                continue;
            for (int c = 1; c <= cols_; ++c) {
                if (const std::optional<TPoint>& block = grid.Block(r, c)) {
                    tags_[Index(r, c)] = block->Tag();
                    ++inCol_[c];
                    ++inRising_[r + c];
                    ++inFalling_[r - c + cols_];
                }
            }
        }
    }

    int Run()
    {
        for (int r = 1; r <= rows_; ++r)
            if (grid_.BlocksInRow(r) >= 3)
                Walk(Index(r, 1), 1, cols_);
        for (int c = 1; c <= cols_; ++c)
            if (inCol_[c] >= 3)
                Walk(Index(1, c), width_, rows_);
        // Rising diagonals (row + column = s), bottom left to top right.
        for (int s = 4; s <= rows_ + cols_ - 2; ++s) {
            if (inRising_[s] < 3)
                continue;
            const int firstCol = std::max(1, s - rows_);
            const int lastCol = std::min(cols_, s - 1);
            Walk(Index(s - firstCol, firstCol), 1 - width_, lastCol - firstCol + 1);
        }
        // Falling diagonals (row - column = d), top left to bottom right.
        for (int d = rows_ - 3; d >= 3 - cols_; --d) {
            if (inFalling_[d + cols_] < 3)
                continue;
            const int firstCol = std::max(1, 1 - d);
            const int lastCol = std::min(cols_, rows_ - d);
            Walk(Index(firstCol + d, firstCol), width_ + 1, lastCol - firstCol + 1);
        }
        return marks_;
    }

private:
    int Index(int row, int col) const { return row * width_ + col; }

    // Counts the blocks that match the block before them; a run ends at an
    // empty cell or another colour and is marked when it holds three or more.
    void Walk(int index, int stride, int length)
    {
        int previous = -1;
        int matched = 0;
        for (int i = 0; i < length; ++i, index += stride) {
            const int tag = tags_[index];
            if (tag >= 0 && tag == previous) {
                ++matched;
            } else {
                MarkRunBefore(index, stride, matched);
                matched = 0;
            }
            previous = tag;
        }
        MarkRunBefore(index, stride, matched);
    }

    // Marking changes the cell only: a block in runs of several directions
    // is marked, and counted, once per run.
    void MarkRunBefore(int index, int stride, int matched)
    {
        if (matched < 2)
            return;
        for (int i = 1; i <= matched + 1; ++i) {
            const int at = index - i * stride;
            grid_.SetCell(at / width_, at % width_, WellGrid::Marked);
        }
        marks_ += matched + 1;
    }

    static constexpr int kMaxCells = (WellLimits::MaxRows + 2) * (WellLimits::MaxCols + 2);

    WellGrid& grid_;
    int rows_;
    int cols_;
    int width_;
    int marks_ = 0;
    std::array<int, kMaxCells> tags_;
    std::array<int, WellLimits::MaxCols + 1> inCol_{};
    std::array<int, WellLimits::MaxRows + WellLimits::MaxCols + 1> inRising_{};
    std::array<int, WellLimits::MaxRows + WellLimits::MaxCols + 1> inFalling_{};
};

}  // namespace

int MarkColorRuns(WellGrid& grid) { return RunSearch(grid).Run(); }

}  // namespace brikkon
