/*
 * Builds the main window's menu bar and afterwards keeps its captions, check marks and enabled
 * items in line with the program. Each item carries an integer tag in its action data: a variant
 * number, a start level, a difficulty, a language index, or for the start/stop item whether a game
 * is running. Check marks are set by comparing tags, and the start/stop caption is chosen by one.
 * The captions given while building are English and are replaced by Translate and
 * SetInternetCaptions, which take their texts from the message table. Two flags, running and
 * watching, decide together whether Save is available.
 */
#include "shell/MainMenu.h"

#include "lang/MessageTable.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// An empty key sequence means no shortcut. Items made without a tag carry 0, so a tag of 0 alone
// does not tell one item from another.
QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}, int tag = 0)
{
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    item->setData(tag);
    return item;
}

// A QActionGroup is exclusive by default, so checking one of its items unchecks the others in the
// same group.
QAction* AddCheckItem(QMenu* menu, QActionGroup* group, const QString& caption, int tag)
{
    QAction* item = AddItem(menu, caption, {}, tag);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

// Visits every item, so a tag that none of them carries leaves the whole set unmarked. For
// difficulty 2, Easy and Hard are cleared and Normal is checked. setChecked does not emit
// triggered, so marking an item this way does not run its menu command.
void CheckByTag(const auto& items, int tag)
{
    for (QAction* item : items)
        item->setChecked(MainMenu::Tag(item) == tag);
}

}  // namespace

// The menu bar is the parent and deletes this object with itself. The order of the calls is the
// order of the menus on the bar, from left to right.
MainMenu::MainMenu(QMenuBar* bar)
    : QObject(bar)
{
    BuildGameMenu(bar);
    BuildOptionsMenu(bar);
    BuildLanguageAndMoreGames(bar);
    BuildHelpMenu(bar);
}

void MainMenu::BuildGameMenu(QMenuBar* bar)
{
    FileMenuItem = bar->addMenu(u"&Game"_s);
    // Tag 0 stands for start; SetGameRunning turns it to 1 while a game runs.
    NewGameMenuItem = AddItem(FileMenuItem, u"&Start"_s, Qt::Key_F2, 0);
    PauseMenuItem = AddItem(FileMenuItem, u"&Pause"_s, Qt::Key_F3);
    PauseMenuItem->setCheckable(true);
    FileMenuItem->addSeparator();
    LoadMenuItem = AddItem(FileMenuItem, u"&Load..."_s, QKeySequence(Qt::CTRL | Qt::Key_L));
    SaveMenuItem = AddItem(FileMenuItem, u"S&ave..."_s, QKeySequence(Qt::CTRL | Qt::Key_S));
    OpenReplayMenuItem = AddItem(FileMenuItem, u"Open &Replay..."_s);
    // No game runs yet, so there is nothing to pause or save; SetGameRunning enables both later.
    PauseMenuItem->setEnabled(false);
    SaveMenuItem->setEnabled(false);
    FileMenuItem->addSeparator();
    ScoresMenuItem = AddItem(FileMenuItem, u"Best S&cores..."_s);
    StatisticsMenuItem = AddItem(FileMenuItem, u"S&tatistics..."_s);
    InternetBestScores1 = AddItem(FileMenuItem, u"World's Highscores..."_s);
    FileMenuItem->addSeparator();
    ExitMenuItem = AddItem(FileMenuItem, u"E&xit"_s, QKeySequence(Qt::CTRL | Qt::Key_X));
}

void MainMenu::BuildOptionsMenu(QMenuBar* bar)
{
    OptionsMenuItem = bar->addMenu(u"&Options"_s);

    TetrisTypeMenuItem = OptionsMenuItem->addMenu(u"&Tetris Type"_s);
    auto* variants = new QActionGroup(this);
    // The tag is also the index into VariantItems, so the menu may list the variants in another
    // order than their numbers: Pentix is second in the menu but sits at index 2, and Advanced
    // Tetris comes fifth with index 1. Tags 0 to 6 are each used once. CheckByTag dereferences
    // every slot, so a number left out would leave a null pointer there.
    const auto addVariant = [&](const QString& caption, int tag) {
        VariantItems[static_cast<std::size_t>(tag)] = AddCheckItem(TetrisTypeMenuItem, variants, caption, tag);
    };
    addVariant(u"&Tetris"_s, 0);
    addVariant(u"&Pentix"_s, 2);
    TetrisTypeMenuItem->addSeparator();
    addVariant(u"&Kids Tetris"_s, 5);
    addVariant(u"Kids P&entix"_s, 6);
    TetrisTypeMenuItem->addSeparator();
    addVariant(u"&Advanced Tetris"_s, 1);
    addVariant(u"A&dvanced Pentix"_s, 3);
    TetrisTypeMenuItem->addSeparator();
    addVariant(u"&Color Tetris"_s, 4);

    StartLevelMenuItem = OptionsMenuItem->addMenu(u"Start &Level"_s);
    auto* levels = new QActionGroup(this);
    // The tag is the level itself, 1 to 10, while the index is one less. The captions stay empty
    // until Translate fills them in.
    for (int level = 1; level <= 10; ++level)
        LevelItems[static_cast<std::size_t>(level - 1)] = AddCheckItem(StartLevelMenuItem, levels, {}, level);

    DifficultyMenuItem = OptionsMenuItem->addMenu(u"&Difficulty"_s);
    auto* difficulties = new QActionGroup(this);
    DifficultyItems = {AddCheckItem(DifficultyMenuItem, difficulties, u"&Easy"_s, 1),
                       AddCheckItem(DifficultyMenuItem, difficulties, u"&Normal"_s, 2),
                       AddCheckItem(DifficultyMenuItem, difficulties, u"&Hard"_s, 3)};

    OptionsMenuItem->addSeparator();
    // This item and the landing place item belong to no group, so each is switched on and off by
    // itself.
    NextFigureMenuItem = AddItem(OptionsMenuItem, u"Show &Next Figure"_s, Qt::Key_F5);
    NextFigureMenuItem->setCheckable(true);
    LandingPlaceMenuItem = AddItem(OptionsMenuItem, u"Show landing &place"_s);
    LandingPlaceMenuItem->setCheckable(true);
    SetOfBlocksMenuItem = AddItem(OptionsMenuItem, u"Block &Set..."_s, Qt::Key_F6);
    BackgroundMenuItem = AddItem(OptionsMenuItem, u"&Background..."_s, Qt::Key_F7);
    SoundsMenuItem = OptionsMenuItem->addMenu(u"S&ounds..."_s);
    NextMusicTrack2 = AddItem(SoundsMenuItem, u"Next Music Track"_s, QKeySequence(Qt::CTRL | Qt::Key_N));
    CustomSounds1 = AddItem(SoundsMenuItem, u"Custom Sounds"_s, Qt::Key_F8);
    DimensionsMenuItem = AddItem(OptionsMenuItem, u"Di&mensions..."_s, Qt::Key_F9);
    ControlMenuItem = AddItem(OptionsMenuItem, u"Game &Control..."_s, Qt::Key_F10);
    InternetOptions = AddItem(OptionsMenuItem, u"Internet Options..."_s);
}

void MainMenu::BuildLanguageAndMoreGames(QMenuBar* bar)
{
    LanguageMenuItem = bar->addMenu(u"&Language"_s);
    N1 = LanguageMenuItem->addSeparator();
    // The separator has nothing to separate until AddLanguageEntry puts the first language above
    // it and shows it.
    N1->setVisible(false);
    LanguageEntries = new QActionGroup(this);
    GotoLanguagesDownloadPageMenuItem = AddItem(LanguageMenuItem, u"Go to &Languages Download Page"_s);

    miMoreGames = bar->addMenu(u"&More Games"_s);
    miMoreArcadeGames = AddItem(miMoreGames, u"More &Arcade Games"_s);
    miMoreTetrisGames = AddItem(miMoreGames, u"More &Tetris Games"_s);
}

void MainMenu::BuildHelpMenu(QMenuBar* bar)
{
    HelpMenu = bar->addMenu(u"&Help"_s);
    HelpMenuItem = AddItem(HelpMenu, u"Help &Topics"_s, Qt::Key_F1);
    HelpMenu->addSeparator();
    WebSIteMenuItem = AddItem(HelpMenu, u"&Web Site"_s);
    SendFeedback = AddItem(HelpMenu, u"Send &Feedback"_s);
    SendFeedback->setVisible(false);
    Reportabug = AddItem(HelpMenu, u"Report a &Bug"_s);
    HelpMenu->addSeparator();
    Skinpage1 = AddItem(HelpMenu, u"Skin page"_s);
    Checknewversion1 = AddItem(HelpMenu, u"Check new version"_s);
    AboutMenuItem = AddItem(HelpMenu, u"&About..."_s);
}

// The variant items and Skinpage1 are not touched here and keep the captions they were built with.
// The three Internet items are left to SetInternetCaptions, which therefore has to follow a change
// of language too.
void MainMenu::Translate(const MessageTable& m)
{
    for (int n = 1; n <= 9; ++n)
        LevelItems[static_cast<std::size_t>(n - 1)]->setText(m[MessageId::Level] + u" &"_s + QString::number(n));
    // Level 10 takes 0 as its access key, since 1 already belongs to level 1: the captions end in
    // &1 to &9 and then 1&0.
    LevelItems[9]->setText(m[MessageId::Level] + u" 1&0"_s);
    // The tag decides between the two captions, so changing the language during a game still shows
    // the stop command. StartStopCaptions has to hold the new language before this call.
    NewGameMenuItem->setText(m.StartStopCaptions[Tag(NewGameMenuItem) == 1 ? 1 : 0]);

    FileMenuItem->setTitle(m[MessageId::GameMenu]);
    OptionsMenuItem->setTitle(m[MessageId::OptionsMenu]);
    PauseMenuItem->setText(m[MessageId::PauseItem]);
    ScoresMenuItem->setText(m[MessageId::ScoresItem]);
    StatisticsMenuItem->setText(m[MessageId::StatisticsItem]);
    ExitMenuItem->setText(m[MessageId::ExitItem]);
    TetrisTypeMenuItem->setTitle(m[MessageId::TetrisTypeMenu]);
    StartLevelMenuItem->setTitle(m[MessageId::StartLevelMenu]);
    DifficultyMenuItem->setTitle(m[MessageId::DifficultyMenu]);
    DifficultyItems[0]->setText(m[MessageId::EasyItem]);
    DifficultyItems[1]->setText(m[MessageId::NormalItem]);
    DifficultyItems[2]->setText(m[MessageId::HardItem]);
    NextFigureMenuItem->setText(m[MessageId::NextFigureItem]);
    LandingPlaceMenuItem->setText(m[MessageId::ShowLandingPlace]);
    BackgroundMenuItem->setText(m[MessageId::BackgroundItem]);
    SetOfBlocksMenuItem->setText(m[MessageId::BlockSetItem]);
    SoundsMenuItem->setTitle(m[MessageId::SoundsMenu]);
    DimensionsMenuItem->setText(m[MessageId::DimensionsItem]);
    ControlMenuItem->setText(m[MessageId::ControlItem]);
    LanguageMenuItem->setTitle(m[MessageId::LanguageMenu]);
    AboutMenuItem->setText(m[MessageId::AboutItem]);
    HelpMenu->setTitle(m[MessageId::HelpMenu]);
    WebSIteMenuItem->setText(m[MessageId::WebSiteItem]);
    HelpMenuItem->setText(m[MessageId::HelpTopicsItem]);
    SendFeedback->setText(m[MessageId::SendFeedbackItem]);
    Reportabug->setText(m[MessageId::ReportBugItem]);
    LoadMenuItem->setText(m[MessageId::LoadItem]);
    SaveMenuItem->setText(m[MessageId::SaveItem]);
    OpenReplayMenuItem->setText(m[MessageId::OpenReplay]);
    GotoLanguagesDownloadPageMenuItem->setText(m[MessageId::LanguagesPageItem]);
    miMoreGames->setTitle(m[MessageId::MoreGames]);
    miMoreArcadeGames->setText(m[MessageId::MoreArcadeGames]);
    miMoreTetrisGames->setText(m[MessageId::MoreTetrisGames]);
    NextMusicTrack2->setText(m[MessageId::NextMusicTrack]);
    CustomSounds1->setText(m[MessageId::CustomSounds]);
}

// The dots are added here to the options caption only, as the message text is used without them.
void MainMenu::SetInternetCaptions(const MessageTable& m)
{
    InternetBestScores1->setText(m[MessageId::WorldHighscores]);
    Checknewversion1->setText(m[MessageId::CheckNewVersion]);
    InternetOptions->setText(m[MessageId::InternetOptions] + u"..."_s);
}

// Each entry goes in front of the first action, so the last one added stands on top: files a, b, c
// appear as c, b, a. MainFormTranslation::N1Click relies on the languages being the first actions
// of this menu. The menu owns the entry.
QAction* MainMenu::AddLanguageEntry(const QString& name, const QString& caption, int tag, bool checked)
{
    N1->setVisible(true);
    auto* entry = new QAction(caption, LanguageMenuItem);
    entry->setObjectName(name);
    entry->setData(tag);
    entry->setCheckable(true);
    entry->setChecked(checked);
    LanguageEntries->addAction(entry);
    const QList<QAction*> items = LanguageMenuItem->actions();
    LanguageMenuItem->insertAction(items.isEmpty() ? nullptr : items.first(), entry);
    return entry;
}

// The variant and the dimensions are locked while a game runs. Save also depends on watching_:
// during a replay a running game can be paused but not saved. When the game ends the pause mark is
// taken off, so the next game does not start with it set.
void MainMenu::SetGameRunning(bool running, const MessageTable& messages)
{
    const int tag = running ? 1 : 0;
    NewGameMenuItem->setData(tag);
    NewGameMenuItem->setText(messages.StartStopCaptions[static_cast<std::size_t>(tag)]);
    TetrisTypeMenuItem->menuAction()->setEnabled(!running);
    DimensionsMenuItem->setEnabled(!running);
    running_ = running;
    SaveMenuItem->setEnabled(running && !watching_);
    PauseMenuItem->setEnabled(running);
    if (!running)
        PauseMenuItem->setChecked(false);
}

// Works out Save from the stored running flag, as SetGameRunning does from the watching flag, so
// the two may be called in either order.
void MainMenu::SetWatching(bool watching)
{
    watching_ = watching;
    SaveMenuItem->setEnabled(running_ && !watching);
}

// The numbers from VariantNumber must agree with the tags given in BuildOptionsMenu, or the wrong
// item is marked.
void MainMenu::CheckVariant(Variant variant)
{
    CheckByTag(VariantItems, VariantNumber(variant));
}

// Expects 1 to 10; a level outside that range, such as 0, clears every mark.
void MainMenu::CheckStartLevel(int level)
{
    CheckByTag(LevelItems, level);
}

void MainMenu::CheckDifficulty(int difficulty)
{
    CheckByTag(DifficultyItems, difficulty);
}

// Submenus are listed beside the top-level menus, so a caller that goes through the list need not
// descend into them.
QList<QMenu*> MainMenu::Menus() const
{
    return {FileMenuItem, OptionsMenuItem, TetrisTypeMenuItem, StartLevelMenuItem, DifficultyMenuItem,
            SoundsMenuItem, LanguageMenuItem, miMoreGames, HelpMenu};
}

// Data that is unset or not a number reads as 0, the same as an explicit tag of 0.
int MainMenu::Tag(const QAction* item)
{
    return item->data().toInt();
}

}  // namespace brikkon
