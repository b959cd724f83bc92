#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// The command line of the picture painters: OUTPUT-DIR [--sheet FILE].
struct PainterArguments {
    QString output;
    QString sheet; // empty: no proof sheet
};

// Text and painting need a platform, but never a display.
inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Nothing, after the usage line, when the arguments do not fit.
inline std::optional<PainterArguments> ReadPainterArguments(const QStringList& args, const char* usage)
{
    if (args.size() == 2)
        return PainterArguments{args[1], {}};
    if (args.size() == 4 && args[2] == QStringLiteral("--sheet"))
        return PainterArguments{args[1], args[3]};
    std::fprintf(stderr, "usage: %s\n", usage);
    return std::nullopt;
}
