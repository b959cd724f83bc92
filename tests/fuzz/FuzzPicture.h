#pragma once

#include <QImage>

// Reads every pixel of a decoded picture, so that the sanitizers see any
// that lies outside what was allocated. The sum only keeps the reads from
// being optimised away.
inline void ReadEveryPixel(const QImage& picture)
{
    quint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sum += picture.pixel(x, y);
    volatile quint64 sink = sum;
    (void)sink;
}
