/*
 * Turns a block set and picture index into a resource number, then loads that picture at the asked
 * size and caches it. Resource numbers start at 1, so 0 can mean no picture and also ends the walk
 * through a set.
 */
#include "app/BlockImageList.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace brikkon {

int BlockResourceId(int set, int index)
{
    if (set >= 0 && set <= 6 && index >= 0 && index < 6)
        return 10 * set + index + 1;
    // Index 8 gives 10 * (8 % 7) + 8 / 7 + 1 = 12, picture 2 of set 1.
    if (set == 7 && index >= 0 && index < 42)
        return 10 * (index % 7) + index / 7 + 1;
    return 0;
}

std::vector<int> BlockSetResourceIds(int set)
{
    std::vector<int> ids;
    for (int index = 0; const int id = BlockResourceId(set, index); ++index)
        ids.push_back(id);
    return ids;
}

int BlockImageList::Count() const
{
    return static_cast<int>(BlockSetResourceIds(set_).size());
}

const QPixmap& BlockImageList::Picture(int set, int index, QSize size) const
{
    static const QPixmap none;
    const int id = BlockResourceId(set, index);
    if (id == 0 || size.isEmpty())
        return none;
    // Width and height must each stay below 65536, or the keys of different pictures overlap.
    const quint64 key = (quint64(id) << 32) | (quint64(size.width()) << 16) | quint64(size.height());
    auto it = scaled_.find(key);
    if (it != scaled_.end())
        return *it;

    QPixmap picture;
    if (size == QSize(16, 16)) {
        picture = QPixmap(u":/blocks/%1.png"_s.arg(id));
    } else {
        const QImage large(u":/blocks/hd/%1.png"_s.arg(id));
        picture = QPixmap::fromImage(large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // The reference points into the hash and a later insert may move it, so use or copy it before
    // asking for another size or picture.
    return *scaled_.insert(key, picture);
}

}  // namespace brikkon
