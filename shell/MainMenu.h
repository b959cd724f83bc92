#pragma once

#include "core/Variant.h"

#include <QList>
#include <QObject>

#include <array>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace brikkon {

class MessageTable;

// The menu tree of the main window with the names, shortcuts, tags and
// check marks the rest of the program refers to. It builds the items and
// keeps their captions, checks and availability; what a command does is the
// window's business (it connects to the actions' triggered signals).
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMenuBar* bar);

    // Captions from the table, as after every translation run: the menu
    // items the table names, the level items and the start/stop caption of
    // the current tag.
    void Translate(const MessageTable& messages);
    // The World's Highscores, Check new version and Internet Options
    // commands, set after a translation run has ended.
    void SetInternetCaptions(const MessageTable& messages);

    // A radio entry at the top of the Language menu, above the entries made
    // before it; the separator above the download page shows from the
    // first entry on.
    QAction* AddLanguageEntry(const QString& name, const QString& caption, int tag, bool checked);

    // The availability table of a running game and of no game.
    void SetGameRunning(bool running, const MessageTable& messages);
    // A replay is never saved.
    void SetWatching(bool watching);

    void CheckVariant(Variant variant);
    void CheckStartLevel(int level);
    void CheckDifficulty(int difficulty);

    // Every menu of the bar, submenus included, for the silent suspension.
    QList<QMenu*> Menus() const;

    // A tag is an item's number: the variant, level or difficulty it picks,
    // or 1 on the start/stop item while a game runs.
    static int Tag(const QAction* item);

    QMenu* FileMenuItem;
    QAction* NewGameMenuItem;
    QAction* PauseMenuItem;
    QAction* LoadMenuItem;
    QAction* SaveMenuItem;
    QAction* OpenReplayMenuItem;
    QAction* ScoresMenuItem;
    QAction* StatisticsMenuItem;
    QAction* InternetBestScores1;
    QAction* ExitMenuItem;

    QMenu* OptionsMenuItem;
    QMenu* TetrisTypeMenuItem;
    std::array<QAction*, 7> VariantItems;  // indexed by variant number
    QMenu* StartLevelMenuItem;
    std::array<QAction*, 10> LevelItems;  // Level11 ... Level101
    QMenu* DifficultyMenuItem;
    std::array<QAction*, 3> DifficultyItems;  // Easy, Normal, Hard
    QAction* NextFigureMenuItem;
    QAction* LandingPlaceMenuItem;
    QAction* SetOfBlocksMenuItem;
    QAction* BackgroundMenuItem;
    QMenu* SoundsMenuItem;
    QAction* NextMusicTrack2;
    QAction* CustomSounds1;
    QAction* DimensionsMenuItem;
    QAction* ControlMenuItem;
    QAction* InternetOptions;

    QMenu* LanguageMenuItem;
    QAction* N1;  // separator above the download page, shown with language files
    QActionGroup* LanguageEntries;
    QAction* GotoLanguagesDownloadPageMenuItem;

    QMenu* miMoreGames;
    QAction* miMoreArcadeGames;
    QAction* miMoreTetrisGames;

    QMenu* HelpMenu;
    QAction* HelpMenuItem;
    QAction* WebSIteMenuItem;
    QAction* SendFeedback;
    QAction* Reportabug;
    QAction* Skinpage1;
    QAction* Checknewversion1;
    QAction* AboutMenuItem;

private:
    void BuildGameMenu(QMenuBar* bar);
    void BuildOptionsMenu(QMenuBar* bar);
    void BuildLanguageAndMoreGames(QMenuBar* bar);
    void BuildHelpMenu(QMenuBar* bar);

    bool running_ = false;
    bool watching_ = false;
};

}  // namespace brikkon
