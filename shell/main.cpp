#include "shell/TMainForm.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    // Decoding starts now, while the application connects to the display.
    auto background = std::make_unique<brikkon::BuiltInBackground>();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Brikkon"_s);
    QApplication::setApplicationDisplayName(u"Brikkon"_s);
    QApplication::setWindowIcon(QIcon(u":/misc/icon.png"_s));

    brikkon::TMainForm form(brikkon::MainFormParts{.Background = std::move(background)});
    form.show();
    return QApplication::exec();
}
