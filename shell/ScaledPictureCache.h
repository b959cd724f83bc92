#pragma once

#include <QImage>
#include <QString>

namespace brikkon {

// Keeps the background picture as it was last stretched over the client
// area, in one file of the user's cache folder. Decoding and stretching a
// large picture is the slowest step of start-up; with the file, a start
// that shows the same picture at the same size skips both.
class ScaledPictureCache {
public:
    // An empty path keeps nothing.
    explicit ScaledPictureCache(QString file);

    // "brikkon/background.cache" in the user's cache folder.
    static QString DefaultFile();

    // The stored picture if it was made from `source` (any text naming the
    // picture and its version) at exactly `size`; a null image otherwise,
    // also for a missing or damaged file.
    QImage Load(const QString& source, QSize size) const;
    // Replaces the file; failures leave the old file or none, silently.
    void Store(const QString& source, const QImage& picture) const;

private:
    QString file_;
};

}  // namespace brikkon
