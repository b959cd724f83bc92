/*
 * Builds the program's folders from the environment and its file names from those folders. Nothing
 * here creates a folder or checks that one exists.
 */
#include "shell/DataPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace brikkon {

namespace {

constexpr QLatin1StringView BestScoresName("bk.scr");
constexpr QLatin1StringView AppFolderName("brikkon");

QString XdgFolder(const char* variable, const QString& fallbackUnderHome)
{
    // An unset, empty or relative variable falls back to the folder under home, so without
    // XDG_CONFIG_HOME the settings folder is ~/.config/brikkon.
    const QString value = qEnvironmentVariable(variable);
    const QString base = !value.isEmpty() && QDir::isAbsolutePath(value)
        ? value
        : QDir::homePath() + u'/' + fallbackUnderHome;
    return QDir::cleanPath(base + u'/' + AppFolderName);
}

} // namespace

DataPaths DataPaths::FromEnvironment()
{
    // applicationDirPath needs the application object, so that must be created first.
    return DataPaths{QCoreApplication::applicationDirPath(),
                     XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")),
                     XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"))};
}

QString DataPaths::SettingsFile() const
{
    return ConfigFolder + QStringLiteral("/settings.reg");
}

QString DataPaths::ProgramBestScoresFile() const
{
    return ProgramFolder + u'/' + BestScoresName;
}

QString DataPaths::UserBestScoresFile() const
{
    return DataFolder + u'/' + BestScoresName;
}

} // namespace brikkon
