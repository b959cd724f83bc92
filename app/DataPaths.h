#pragma once

#include <QString>

namespace brikkon {

// The program's own folder: "skins", "Lang", "Music", "Sounds", the help
// and the shared "bk.scr". In a build tree (or an unpacked copy) that is the
// executable's folder; installed, the data lies in ../share/brikkon beside
// the "bin" folder. Needs the application object.
QString FindProgramFolder();

// Where the program's files live. Tests build one over temporary folders;
// the program takes FromEnvironment().
struct DataPaths {
    QString ProgramFolder; // the executable's folder: "skins", "Lang", "Music", "bk.scr"
    QString ConfigFolder;  // per-user settings
    QString DataFolder;    // per-user data: "bk.scr" when ProgramFolder is read-only

    // Needs the application object (for the executable's folder). Follows
    // $XDG_CONFIG_HOME and $XDG_DATA_HOME, ignoring relative values as the
    // XDG rules ask, with ~/.config and ~/.local/share as defaults.
    static DataPaths FromEnvironment();

    QString SettingsFile() const;
    QString ProgramBestScoresFile() const;
    QString UserBestScoresFile() const;
    // The replays kept with the best scores.
    QString ReplaysFolder() const;
    // The player's statistics, beside the replays folder.
    QString StatisticsFile() const;
    // The sound effects shipped with the program.
    QString SoundsFolder() const;
};

} // namespace brikkon
