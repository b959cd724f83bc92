#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <vector>

namespace brikkon {

// The block pictures. The list of the current block set (picture index ->
// embedded picture, in the order the rules count pictures) says what new
// blocks look like; a block already made names its own set and index, so it
// is painted the same whatever set is current. Blocks are painted at the
// cell size, so scaled copies are kept per picture and size, shared by every
// set that holds the picture; they are made only once.
class BlockImageList {
public:
    // Sets 0-6 hold their own six pictures; set 7 ("Misc") holds all 42,
    // picture 1 of every set first, then picture 2 of every set, and so on.
    // Any other number leaves the list empty.
    // Pictures are decoded when first painted, so a switch costs nothing
    // and needs no busy pointer.
    void SetBlockSet(int set) { set_ = set; }

    int Count() const;

    // Picture `index` of block set `set` at the given size: at 16 x 16 the
    // 16-pixel drawing itself, at any other size the large drawing smoothly
    // scaled. A null pixmap for an index outside that set's list.
    const QPixmap& Picture(int set, int index, QSize size) const;
    // Picture `index` of the current list.
    const QPixmap& Picture(int index, QSize size) const { return Picture(set_, index, size); }

private:
    int set_ = -1;
    mutable QHash<quint64, QPixmap> scaled_;
};

// The resource number (10 * s + i for picture i of set s) of picture
// `index` of block set `set`; 0 when the set has no such picture.
int BlockResourceId(int set, int index);
// The resource number order of a block set; empty for numbers above 7.
std::vector<int> BlockSetResourceIds(int set);

}  // namespace brikkon
