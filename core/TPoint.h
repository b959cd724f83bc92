#pragma once

namespace brikkon {

// One block: its picture index (the tag), the block set that index was
// taken from, and the pixel rectangle it stands in on its surface (the well,
// or the main window for the preview). The set is kept so that a block goes
// on showing the picture it was created with after the player picks
// another set.
class TPoint {
public:
    TPoint(int tag, int blockSet, int left, int top, int width, int height)
        : tag_(tag), blockSet_(blockSet), left_(left), top_(top), width_(width), height_(height) {}

    int Tag() const { return tag_; }
    int BlockSet() const { return blockSet_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void SetPosition(int left, int top)
    {
        left_ = left;
        top_ = top;
    }

    // Each moves the block by its own width or height.
    void MoveLeft() { left_ -= width_; }
    void MoveRight() { left_ += width_; }
    void MoveDown() { top_ += height_; }
    void MoveUp() { top_ -= height_; }

    friend bool operator==(const TPoint&, const TPoint&) = default;

private:
    int tag_;
    int blockSet_;
    int left_;
    int top_;
    int width_;
    int height_;
};

}  // namespace brikkon
