#include "shell/ScaledPictureCache.h"
#include "shell/TMainForm.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Brikkon"_s);
    QApplication::setApplicationDisplayName(u"Brikkon"_s);
    QApplication::setWindowIcon(QIcon(u":/misc/icon.png"_s));

    brikkon::MainFormParts parts;
    parts.BackgroundCacheFile = brikkon::ScaledPictureCache::DefaultFile();
    brikkon::TMainForm form(std::move(parts));
    form.show();
    return QApplication::exec();
}
