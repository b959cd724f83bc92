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

// What the command line asks for: pictures painted into a folder, or an end
// at once with `status` (after --help or --version, or the usage line for
// arguments that do not fit).
struct PainterCommand {
    std::optional<PainterArguments> paint;
    int status = 0;
};

// Text and painting need a platform, but never a display.
inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// An option is never taken for the folder to paint into: "--help" would
// otherwise become a folder full of pictures.
inline PainterCommand ReadPainterArguments(const QStringList& args, const char* usage, const char* version,
                                           std::FILE* out = stdout, std::FILE* err = stderr)
{
    if (args.size() == 2 && args[1] == QStringLiteral("--help")) {
        std::fprintf(out, "usage: %s\n", usage);
        return {};
    }
    if (args.size() == 2 && args[1] == QStringLiteral("--version")) {
        std::fprintf(out, "%s\n", version);
        return {};
    }
    const bool folder = args.size() >= 2 && !args[1].startsWith(QLatin1Char('-'));
    if (folder && args.size() == 2)
        return {PainterArguments{args[1], {}}, 0};
    if (folder && args.size() == 4 && args[2] == QStringLiteral("--sheet"))
        return {PainterArguments{args[1], args[3]}, 0};
    std::fprintf(err, "usage: %s\n", usage);
    return {std::nullopt, 2};
}
