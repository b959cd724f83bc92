/*
 * Collects rows of pictures and lays them out on one sheet. Adding a row scales its pictures at
 * once and keeps the results, so rendering deals in final pixel sizes: one pass measures the
 * sheet, a second paints it with the same spacing.
 */
#include "tools/artwork/ContactSheet.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace brikkon {

namespace {
constexpr int kGap = 8;
}

void ContactSheet::addRow(const std::vector<QImage>& pictures, double zoom, Scaling scaling, const QColor& backdrop)
{
    const Qt::TransformationMode mode = scaling == Scaling::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation;
    Row row{{}, backdrop};
    for (const QImage& picture : pictures)
        row.pictures.push_back(picture.scaled(qRound(picture.width() * zoom), qRound(picture.height() * zoom),
                                              Qt::IgnoreAspectRatio, mode));
    rows_.push_back(std::move(row));
}

QImage ContactSheet::render() const
{
    // With no rows the width stays 0 and the sheet is a null image.
    int width = 0;
    int height = kGap;
    for (const Row& row : rows_) {
        int rowWidth = kGap;
        int rowHeight = 0;
        for (const QImage& picture : row.pictures) {
            rowWidth += picture.width() + kGap;
            rowHeight = std::max(rowHeight, picture.height());
        }
        width = std::max(width, rowWidth + kGap);
        // A row takes its height plus three gaps: one above and one below on the backdrop, and one
        // of grey before the next row. This must match the step of y below.
        height += rowHeight + 3 * kGap;
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&sheet);
    int y = kGap;
    for (const Row& row : rows_) {
        int rowHeight = 0;
        for (const QImage& picture : row.pictures)
            rowHeight = std::max(rowHeight, picture.height());
        // For a first row 50 high the backdrop covers 0 to 66 and the next one starts at 74.
        painter.fillRect(0, y - kGap, width, rowHeight + 2 * kGap, row.backdrop);
        int x = kGap;
        for (const QImage& picture : row.pictures) {
            painter.drawImage(x, y, picture);
            x += picture.width() + kGap;
        }
        y += rowHeight + 3 * kGap;
    }
    return sheet;
}

} // namespace brikkon
