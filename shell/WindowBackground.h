#pragma once

#include "shell/ScaledPictureCache.h"

#include <QSize>
#include <QString>

namespace brikkon {

class BackgroundView;

// Chooses the picture behind the whole client area and keeps it, stretched,
// for the next start.
class WindowBackground {
public:
    // An empty cache file keeps nothing between runs.
    WindowBackground(BackgroundView& view, QString cacheFile);

    // Shows the picture at path stretched over a client area of `client`.
    // An empty path, or a picture that cannot be read, shows the built-in
    // background: the large drawing for every window above the smallest.
    // False when a picture was named but could not be read.
    bool Show(const QString& path, QSize client);
    // Keeps the picture shown last, if it did not come from the cache.
    void Store();

private:
    using PictureReader = QImage (*)(const QString& file, QSize size);
    QImage FromCacheOrFile(const QString& file, QSize client, PictureReader read);

    BackgroundView& view_;
    ScaledPictureCache cache_;
    QString toStore_;  // the source of a stretched picture not yet kept
};

}  // namespace brikkon
