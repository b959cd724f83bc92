#include "app/SkinList.h"

#include "app/PictureFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brikkon {

// The listing is asked for name order, the order a player finds the files
// in everywhere else; the bare file-system order would change from machine
// to machine.
QStringList ListSkins(const QString& programFolder)
{
    const QDir folder(programFolder + u"/skins"_s);
    QStringList skins;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!PictureFormatOf(name).isEmpty())
            skins << folder.filePath(name);
    return skins;
}

QString SkinName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

}  // namespace brikkon
