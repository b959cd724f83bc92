/*
 * Turns a block set into resource numbers and loads each picture on its first request, keeping it
 * in a hash by index and size.
 */
#include "shell/BlockImageList.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace brikkon {

std::vector<int> BlockSetResourceIds(int set)
{
    std::vector<int> ids;
    if (set >= 0 && set <= 6) {
        for (int i = 1; i <= 6; ++i)
            ids.push_back(10 * set + i);
    } else if (set == 7) {
        // The picture number runs in the outer loop: 1, 11, up to 61, then 2, so index 7 is
        // resource 2.
        for (int i = 1; i <= 6; ++i)
            for (int s = 0; s <= 6; ++s)
                ids.push_back(10 * s + i);
    }
    return ids;
}

void BlockImageList::SetBlockSet(int set)
{
    // Pictures are decoded when first painted, so a switch costs nothing
    // and needs no busy pointer.
    ids_ = BlockSetResourceIds(set);
    // The keys do not contain the set, so old entries would show the previous set's pictures.
    scaled_.clear();
}

const QPixmap& BlockImageList::Picture(int index, QSize size) const
{
    static const QPixmap none;
    if (index < 0 || index >= Count() || size.isEmpty())
        return none;
    // Width and height get 16 bits each, so sizes must stay below 65536.
    const quint64 key = (quint64(index) << 32) | (quint64(size.width()) << 16) | quint64(size.height());
    auto it = scaled_.find(key);
    if (it != scaled_.end())
        return *it;

    const int id = ResourceId(index);
    QPixmap picture;
    if (size == QSize(16, 16)) {
        picture = QPixmap(u":/blocks/%1.png"_s.arg(id));
    } else {
        const QImage large(u":/blocks/hd/%1.png"_s.arg(id));
        picture = QPixmap::fromImage(large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return *scaled_.insert(key, picture);
}

}  // namespace brikkon
