#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <vector>

namespace brikkon {

// The image list of the current block set: picture index -> embedded block
// picture, in the order the rules count pictures. Blocks are painted at the
// cell size, so scaled copies are kept per index and size; they are made
// again only when the set or a size changes.
class BlockImageList {
public:
    // Sets 0-6 hold their own six pictures; set 7 ("Misc") holds all 42,
    // picture 1 of every set first, then picture 2 of every set, and so on.
    // Any other number leaves the list empty.
    void SetBlockSet(int set);

    int Count() const { return static_cast<int>(ids_.size()); }
    // The resource number of picture `index` (10 * set + i).
    int ResourceId(int index) const { return ids_[static_cast<std::size_t>(index)]; }

    // The picture at the given size: at 16 x 16 the 16-pixel drawing itself,
    // at any other size the large drawing smoothly scaled. A null pixmap for
    // an index outside the list.
    const QPixmap& Picture(int index, QSize size) const;

private:
    std::vector<int> ids_;
    mutable QHash<quint64, QPixmap> scaled_;
};

// The resource number order of a block set; empty for numbers above 7.
std::vector<int> BlockSetResourceIds(int set);

}  // namespace brikkon
