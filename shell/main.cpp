#include "components/TXJustOne.h"
#include "online/AutomaticCheck.h"
#include "shell/InformationOptions.h"
#include "shell/ScaledPictureCache.h"
#include "shell/TMainForm.h"

#include <QApplication>
#include <QIcon>

#include <iostream>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const auto status = brikkon::AnswerInformationOptions(args, std::cout))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Brikkon"_s);
    // The same sizes the desktop's icon theme gets, so that a small icon is
    // a drawing of its own and not a blurred large one.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/hicolor/%1x%1/apps/brikkon.png"_s.arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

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
