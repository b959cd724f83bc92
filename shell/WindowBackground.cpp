#include "shell/WindowBackground.h"

#include "core/FieldLayout.h"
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

}  // namespace

WindowBackground::WindowBackground(BackgroundView& view, QString cacheFile)
    : view_(view)
    , cache_(std::move(cacheFile))
{
}

void WindowBackground::Show(const QString& path, QSize client)
{
    QImage picture;
    if (!path.isEmpty())
        picture = FromCacheOrFile(path, client);
    if (picture.isNull()) {
        const bool large = client.width() > DesignScale::DesignWidth;
        picture = FromCacheOrFile(large ? u":/background/99-hd.png"_s : u":/background/99.png"_s, client);
    }
    view_.SetPicture(std::move(picture));
}

QImage WindowBackground::FromCacheOrFile(const QString& file, QSize client)
{
    const QString source = SourceOf(file);
    QImage picture = cache_.Load(source, client);
    toStore_.clear();
    if (picture.isNull() && picture.load(file))
        toStore_ = source;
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
