#pragma once

#include <QColor>

class QPainter;

namespace brikkon {

// What every block style gets: a painter already scaled to the 16-unit design
// grid (antialiased, with an opaque fill underneath still to be made), the hue
// of the picture, the picture number and the pixel size being rendered.
struct BlockCanvas {
    QPainter& painter;
    QColor hue;
    int picture;
    int size;
};

void paintBlocksStyle(const BlockCanvas& canvas);
void paintPlanesStyle(const BlockCanvas& canvas);
void paintKineticsStyle(const BlockCanvas& canvas);
void paintDiceStyle(const BlockCanvas& canvas);
void paintWildStyle(const BlockCanvas& canvas);
void paintNumeralsStyle(const BlockCanvas& canvas);
void paintPlasmaStyle(const BlockCanvas& canvas);

} // namespace brikkon
