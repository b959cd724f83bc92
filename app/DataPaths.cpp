/*
 * Works out the program, settings and data folders and builds the file paths below them.
 * FromEnvironment fills in the three folders, and the path methods only join strings to them. They
 * neither check nor create anything, so a returned path may name a file that is not there.
 */
#include "app/DataPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace brikkon {

namespace {

constexpr QLatin1StringView BestScoresName("bk.scr");
constexpr QLatin1StringView AppFolderName("brikkon");

QString XdgFolder(const char* variable, const QString& fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset or empty variable is treated like a relative one. With the value /cfg the result is
    // /cfg/brikkon.
    const QString base = !value.isEmpty() && QDir::isAbsolutePath(value)
        ? value
        : QDir::homePath() + u'/' + fallbackUnderHome;
    return QDir::cleanPath(base + u'/' + AppFolderName);
}

} // namespace

QString FindProgramFolder()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    // A Music folder beside the executable marks a build tree or unpacked copy and wins over
    // installed data.
    if (QDir(executableFolder).exists(QStringLiteral("Music")))
        return executableFolder;
    // From /usr/bin this becomes /usr/share/brikkon.
    const QString installed = QDir::cleanPath(executableFolder + QStringLiteral("/../share/") + AppFolderName);
    return QDir(installed).exists() ? installed : executableFolder;
}

DataPaths DataPaths::FromEnvironment()
{
    return DataPaths{FindProgramFolder(),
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

QString DataPaths::ReplaysFolder() const
{
    return DataFolder + QStringLiteral("/replays");
}

QString DataPaths::StatisticsFile() const
{
    return DataFolder + QStringLiteral("/statistics");
}

QString DataPaths::SoundsFolder() const
{
    return ProgramFolder + QStringLiteral("/Sounds");
}

} // namespace brikkon
