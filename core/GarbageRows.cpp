/*
 * Scatters random blocks over the lowest rows of a well, more rows at a higher difficulty.
 */
#include "core/GarbageRows.h"

namespace brikkon {

bool RowGetsGarbage(int rows, int row, int difficulty)
{
    const int q = rows / 3;
    // With 24 rows and difficulty 3, q is 8 and distances 1 to 15 pass: rows 10 to 24.
    return q > 0 && (rows - row + 1) / q < difficulty - 1;
}

void PlaceGarbage(WellGrid& grid, int difficulty, int blockSet, Random& random)
{
    const int pictures = BlockSetPictures(blockSet);
    const int cols = grid.ColCount();
    for (int r = grid.RowCount(); r >= 1; --r) {
        if (!RowGetsGarbage(grid.RowCount(), r, difficulty))
            continue;
        int count = 0;
        for (int c = 1; c <= cols; ++c) {
            // Drawn even when the row can take no more blocks, so every garbage row uses cols
            // draws.
            const auto v = static_cast<int>(random.Next(static_cast<uint32_t>(pictures + pictures / 3)));
            if (v < pictures && count <= cols - difficulty) {
                grid.PutNewBlock(r, c, v, blockSet);
                ++count;
            }
        }
    }
}

}  // namespace brikkon
