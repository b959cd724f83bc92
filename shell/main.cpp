#include "app/DataPaths.h"
#include "online/AutomaticCheck.h"
#include "shell/InformationOptions.h"
#include "shell/ProgramServices.h"
#include "shell/ScaledPictureCache.h"
#include "shell/TMainForm.h"
#include "shell/TerminationSignals.h"

#include <QApplication>
#include <QFileInfo>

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
    // From here a termination signal waits for the window, which then
    // closes as at a normal exit.
    brikkon::TerminationSignals terminations;

    // Exactly one argument names a saved game or a replay; any other count
    // is ignored.
    const QStringList arguments = QApplication::arguments();
    const QString document = arguments.size() == 2 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();

    brikkon::ServiceParts services;
    services.Files = brikkon::DataPaths::FromEnvironment();
    brikkon::ProgramServices program(std::move(services));

    brikkon::WindowParts window;
    window.BackgroundCacheFile = brikkon::ScaledPictureCache::DefaultFile();
    window.GuardInstance = true;
    window.Document = document;
    window.AutomaticCheckDelay = brikkon::AutomaticCheck::StartUpDelay;
    brikkon::TMainForm form(program, std::move(window));
    // Another copy runs and has come to the front, with the saved game if
    // there is one: this one ends unseen.
    if (form.AnotherCopyRuns())
        return 0;
    QObject::connect(&terminations, &brikkon::TerminationSignals::Received, &form,
                     &brikkon::TMainForm::CloseWithoutQuestions);
    form.show();
    if (!document.isEmpty())
        form.OpenDocument(document);
    // A signal during the load's error box came before the loop to end.
    return form.Closing() ? 0 : QApplication::exec();
}
