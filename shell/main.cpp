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
    parts.Files = brikkon::DataPaths::FromEnvironment();
    brikkon::TMainForm form(std::move(parts));
    form.show();
    // Exactly one argument names a saved game; any other count is ignored.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2)
        form.LoadGameFile(arguments.at(1));
    return QApplication::exec();
}
