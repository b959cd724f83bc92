#pragma once

#include <QByteArray>
#include <QtGlobal>

// Headless unless the caller chose otherwise: no window on the desktop, no
// sound from the speakers. For the entries of the tests and benchmarks that
// build windows, before their QApplication exists.
inline void UseHeadlessDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
}
