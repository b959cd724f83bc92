// Test entry for the areas that need Qt: widgets and timers want a
// QApplication, which must exist before the first test builds a window.
#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Headless unless the caller chose otherwise: no window on the desktop,
    // no sound from the speakers.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
