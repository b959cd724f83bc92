/*
 * Builds one QIcon from eight square PNG resources, each registered under its own pixel size.
 */
#include "shell/ProgramIcon.h"

using namespace Qt::StringLiterals;

namespace brikkon {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/hicolor/%1x%1/apps/brikkon.png"_s.arg(size), QSize(size, size));
    return icon;
}

}  // namespace brikkon
