#include "components/TXJustOne.h"
#include "online/AutomaticCheck.h"
#include "shell/ScaledPictureCache.h"
#include "shell/TMainForm.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Brikkon"_s);

    brikkon::MainFormParts parts;
    parts.BackgroundCacheFile = brikkon::ScaledPictureCache::DefaultFile();
    parts.Files = brikkon::DataPaths::FromEnvironment();
    parts.GuardInstance = true;
    parts.AutomaticCheckDelay = brikkon::AutomaticCheck::StartUpDelay;
    brikkon::TMainForm form(std::move(parts));
    // Another copy runs and has come to the front: this one ends unseen.
    if (form.XJustOne1->AnotherCopyRuns())
        return 0;
    form.show();
    // Exactly one argument names a saved game; any other count is ignored.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2)
        form.LoadGameFile(arguments.at(1));
    return QApplication::exec();
}
