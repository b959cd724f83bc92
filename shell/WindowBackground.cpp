#include "shell/WindowBackground.h"

#include "app/PictureFile.h"
#include "shell/FieldLayout.h"
#include "shell/BackgroundView.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// A picture file's identity: its path, date and size.
QString SourceOf(const QString& file)
{
    const QFileInfo info(file);
    return u"%1:%2:%3"_s.arg(info.absoluteFilePath()).arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

// The built-in pictures are stretched by the view, like every picture
// that comes without a size.
QImage ReadResource(const QString& file, QSize)
{
    return QImage(file);
}

}  // namespace

WindowBackground::WindowBackground(BackgroundView& view, QString cacheFile)
    : view_(view)
    , cache_(std::move(cacheFile))
{
}

bool WindowBackground::Show(const QString& path, QSize client)
{
    QImage picture;
    if (!path.isEmpty())
        picture = FromCacheOrFile(path, client, ReadPictureFile);
    const bool shown = !picture.isNull() || path.isEmpty();
    if (picture.isNull()) {
        const bool large = client.width() > DesignScale::DesignWidth;
        picture = FromCacheOrFile(large ? u":/background/99-hd.png"_s : u":/background/99.png"_s, client,
                                  ReadResource);
    }
    view_.SetPicture(std::move(picture));
    return shown;
}

// A picture found in the cache was read whole when it was stored, under the
// same path, size and date.
QImage WindowBackground::FromCacheOrFile(const QString& file, QSize client, PictureReader read)
{
    const QString source = SourceOf(file);
    QImage picture = cache_.Load(source, client);
    toStore_.clear();
    if (picture.isNull()) {
        picture = read(file, client);
        if (!picture.isNull())
            toStore_ = source;
    }
    return picture;
}

void WindowBackground::Store()
{
    if (toStore_.isEmpty())
        return;
    cache_.Store(toStore_, view_.Scaled());
    toStore_.clear();
}

}  // namespace brikkon
