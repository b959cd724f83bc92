#pragma once

namespace brikkon {

// One block: its picture index (the tag), the block set that index was
// taken from, and the cell it stands in: column and row of the well, or its
// slot in the next-figure box. The set is kept so that a block goes on
// showing the picture it was created with after the player picks another
// set. Where a cell lies on screen is the window's business.
class TPoint {
public:
    TPoint(int tag, int blockSet, int col, int row) : tag_(tag), blockSet_(blockSet), col_(col), row_(row) {}

    int Tag() const { return tag_; }
    int BlockSet() const { return blockSet_; }
    int Col() const { return col_; }
    int Row() const { return row_; }

    void SetCell(int col, int row)
    {
        col_ = col;
        row_ = row;
    }
    void MoveDown() { ++row_; }

    friend bool operator==(const TPoint&, const TPoint&) = default;

private:
    int tag_;
    int blockSet_;
    int col_;
    int row_;
};

}  // namespace brikkon
