#pragma once

#include <QString>
#include <QStringList>

namespace brikkon {

// The full paths of the pictures in the "skins" folder of programFolder
// whose extension is one a background may have (PictureExtensions, in any
// case), in the listing's name order. No folder: no skins.
QStringList ListSkins(const QString& programFolder);

// What the player sees of a skin: its file name without folder and
// extension ("Night.jpg" shows as "Night").
QString SkinName(const QString& path);

}  // namespace brikkon
