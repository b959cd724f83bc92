/*
 * Ties the main window to the language files: its title, menu actions, tray items, panel labels
 * and well banners are published as named components under MainForm, beside the TLanguage
 * component that runs the translation. At start-up the menu's language entries are built first and
 * the run follows; a click on an entry starts another run with that entry's file. The handler
 * before a run fills the shared message table, and the one after it writes the captions from that
 * table. entries_ and fileNames_ grow in step, so an entry's position in one finds its file in the
 * other.
 */
#include "shell/MainFormTranslation.h"

#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "lang/PropertyValues.h"
#include "lang/SystemLanguage.h"
#include "lang/TLanguage.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/GameSession.h"
#include "shell/ShadowLabel.h"
#include "shell/Tracer.h"
#include "shell/TrayIcon.h"
#include "shell/WellScreen.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// What a language file's "Translations" section may set on the main window.
// Every caption here is set again from the message table after the run.
const QStringList TranslatedPaths = {
    u"MainForm.FileMenuItem.Caption"_s, u"MainForm.OptionsMenuItem.Caption"_s,
    u"MainForm.PauseMenuItem.Caption"_s, u"MainForm.ScoresMenuItem.Caption"_s,
    u"MainForm.ExitMenuItem.Caption"_s, u"MainForm.TetrisTypeMenuItem.Caption"_s,
    u"MainForm.StartLevelMenuItem.Caption"_s, u"MainForm.DifficultyMenuItem.Caption"_s,
    u"MainForm.EasyMenuItem.Caption"_s, u"MainForm.NormalMenuItem.Caption"_s,
    u"MainForm.HardMenuItem.Caption"_s, u"MainForm.NextFigureMenuItem.Caption"_s,
    u"MainForm.SetOfBlocksMenuItem.Caption"_s, u"MainForm.SoundsMenuItem.Caption"_s,
    u"MainForm.DimensionsMenuItem.Caption"_s, u"MainForm.ControlMenuItem.Caption"_s,
    u"MainForm.LanguageMenuItem.Caption"_s, u"MainForm.AboutMenuItem.Caption"_s,
    u"MainForm.HelpMenuItem.Caption"_s, u"MainForm.WebSiteMenuItem.Caption"_s,
    u"MainForm.NextLbl.Caption"_s, u"MainForm.lblPause.Caption"_s,
    u"MainForm.ScoresLbl.Caption"_s, u"MainForm.LevelLbl.Caption"_s,
    u"MainForm.LoadMenuItem"_s, u"MainForm.SaveMenuItem"_s,
    u"MainForm.GotoLanguagesDownloadPageMenuItem"_s, u"MainForm.HelpMenu.Caption"_s,
    u"MainForm.Sendfeedback.Caption"_s, u"MainForm.Reportabug.Caption"_s,
    u"MainForm.LoadMenuItem.Caption"_s, u"MainForm.SaveMenuItem.Caption"_s,
    u"MainForm.GotoLanguagesDownloadPageMenuItem.Caption"_s, u"MainForm.BackgroundMenuItem.Caption"_s,
};

constexpr int MaxEntries = 255;  // the count is a byte

}  // namespace

// The class declares application_ before mainForm_, so it already exists when the MainForm
// component is added to it here. The component tree takes ownership of the TLanguage object, and
// language_ is only a plain pointer to it. Both handlers capture this, so the object has to stay
// at one address for as long as a run can start.
MainFormTranslation::MainFormTranslation(Controls controls, Services services, const QString& folder)
    : controls_(controls)
    , s_(services)
    , folder_(folder)
    , application_(u"Application"_s)
    , mainForm_(&application_.Add(u"MainForm"_s))
{
    PublishComponents();
    language_ = &mainForm_->Add(std::make_unique<TLanguage>());
    language_->SetSeparator(u","_s);
    language_->SetProperties(TranslatedPaths);
    language_->OnBeforeTranslation = [this](TLanguage&) { LanguageBeforeTranslation(); };
    language_->OnAfterTranslation = [this](TLanguage&) { LanguageAfterTranslation(); };
}

MainFormTranslation::~MainFormTranslation() = default;

// The property functions keep the bare action pointer, so the action must live as long as the
// component is used. Tag gets a setter only; it writes the action's data, the value that
// MainMenu::Tag reads back.
void MainFormTranslation::PublishItem(const QString& name, QAction* item)
{
    TComponent& c = mainForm_->Add(name);
    c.Publish(u"Caption"_s, PublishedProperty::String([item] { return item->text(); },
                                                      [item](const QString& v) { item->setText(v); }));
    c.Publish(u"Tag"_s, PublishedProperty::Integer([item](int v) { item->setData(v); }));
}

void MainFormTranslation::PublishComponents()
{
    QWidget& f = controls_.Window;
    // f is a reference, so capturing it by reference binds to the window itself and not to the
    // local name; the functions stay valid after this method returns.
    mainForm_->Publish(u"Caption"_s, PublishedProperty::String([&f] { return f.windowTitle(); },
                                                               [&f](const QString& v) { f.setWindowTitle(v); }));
    const MainMenu& m = controls_.Menu;
    // Submenus are listed by their menuAction(), whose text is the menu's title, so one kind of
    // property serves menus and plain items alike. The Tetris types, Statistics, Open Replay and
    // the landing place item have no name here, so their captions come from MainMenu alone.
    const std::pair<const char16_t*, QAction*> items[] = {
        {u"FileMenuItem", m.FileMenuItem->menuAction()}, {u"NewGameMenuItem", m.NewGameMenuItem},
        {u"PauseMenuItem", m.PauseMenuItem}, {u"LoadMenuItem", m.LoadMenuItem}, {u"SaveMenuItem", m.SaveMenuItem},
        {u"ScoresMenuItem", m.ScoresMenuItem}, {u"InternetBestScores1", m.InternetBestScores1},
        {u"ExitMenuItem", m.ExitMenuItem}, {u"OptionsMenuItem", m.OptionsMenuItem->menuAction()},
        {u"TetrisTypeMenuItem", m.TetrisTypeMenuItem->menuAction()},
        {u"StartLevelMenuItem", m.StartLevelMenuItem->menuAction()},
        {u"DifficultyMenuItem", m.DifficultyMenuItem->menuAction()}, {u"EasyMenuItem", m.DifficultyItems[0]},
        {u"NormalMenuItem", m.DifficultyItems[1]}, {u"HardMenuItem", m.DifficultyItems[2]},
        {u"NextFigureMenuItem", m.NextFigureMenuItem}, {u"SetOfBlocksMenuItem", m.SetOfBlocksMenuItem},
        {u"BackgroundMenuItem", m.BackgroundMenuItem}, {u"SoundsMenuItem", m.SoundsMenuItem->menuAction()},
        {u"NextMusicTrack2", m.NextMusicTrack2}, {u"CustomSounds1", m.CustomSounds1},
        {u"DimensionsMenuItem", m.DimensionsMenuItem}, {u"ControlMenuItem", m.ControlMenuItem},
        {u"InternetOptions", m.InternetOptions}, {u"LanguageMenuItem", m.LanguageMenuItem->menuAction()},
        {u"N1", m.N1}, {u"GotoLanguagesDownloadPageMenuItem", m.GotoLanguagesDownloadPageMenuItem},
        {u"miMoreGames", m.miMoreGames->menuAction()}, {u"miMoreArcadeGames", m.miMoreArcadeGames},
        {u"miMoreTetrisGames", m.miMoreTetrisGames}, {u"HelpMenu", m.HelpMenu->menuAction()},
        {u"HelpMenuItem", m.HelpMenuItem}, {u"WebSIteMenuItem", m.WebSIteMenuItem},
        {u"SendFeedback", m.SendFeedback}, {u"Reportabug", m.Reportabug}, {u"Skinpage1", m.Skinpage1},
        {u"Checknewversion1", m.Checknewversion1}, {u"AboutMenuItem", m.AboutMenuItem},
        {u"About2", controls_.Tray.About2}, {u"HomePageMenuItem", controls_.Tray.HomePageMenuItem},
        {u"Exit2", controls_.Tray.Exit2},
    };
    for (const auto& [name, item] : items)
        PublishItem(QString::fromUtf16(name), item);
    // The component name is the level followed by a further 1: level 1 is Level11 at index 0, and
    // level 10 is Level101 at index 9.
    for (int level = 1; level <= 10; ++level)
        PublishItem(u"Level"_s + QString::number(level) + u'1', m.LevelItems[std::size_t(level - 1)]);

    const PanelLabels& p = controls_.Panel;
    const WellScreen& screen = controls_.Screen;
    // The banners' addresses are kept by the property functions below, so the well screen must not
    // replace these labels later.
    ShadowLabel* lblPause = &screen.Banner(WellBanner::Pause);
    ShadowLabel* lblNextLevel = &screen.Banner(WellBanner::Level);
    ShadowLabel* lblGameOver = &screen.Banner(WellBanner::GameOver);
    const std::pair<const char16_t*, QLabel*> labels[] = {
        {u"ScoresLbl", p.ScoresLbl}, {u"Label2", p.Label2}, {u"LevelLbl", p.LevelLbl}, {u"Label4", p.Label4},
        {u"LinesBlocksLbl", p.LinesBlocksLbl}, {u"Label6", p.Label6}, {u"NextLbl", p.NextLbl},
        {u"lblPause", lblPause}, {u"lblNextLevel", lblNextLevel}, {u"lblGameOver", lblGameOver},
    };
    for (const auto& [name, label] : labels)
        mainForm_->Add(QString::fromUtf16(name))
            .Publish(u"Caption"_s, PublishedProperty::String([label] { return label->text(); },
                                                             [label](const QString& v) { label->setText(v); }));
}

// Meant to run once, before TranslateAtStartUp, which reads the mark set here. A second call would
// add the same files again while LanguageCount held only the last number.
void MainFormTranslation::BuildLanguageEntries()
{
    const QString setting = s_.Options.LanguageFile;
    QStringList files = folder_.FileNames();
    if (files.size() > MaxEntries)
        files.resize(MaxEntries);
    QAction* english = nullptr;
    bool anyChecked = false;
    for (const QString& file : files) {
        const LanguageEntryInfo info = ReadLanguageEntry(folder_.PathOf(file), file);
        // Only the file name is lowered, so the setting has to be in lower case already to match;
        // N1Click stores it that way.
        const bool checked = file.toLower() == setting;
        // The tag is the size of entries_ before this entry is appended, hence its index there and
        // in fileNames_: the third file gets tag 2.
        QAction* entry = controls_.Menu.AddLanguageEntry(info.Name, info.Caption, int(entries_.size()), checked);
        anyChecked = anyChecked || checked;
        if (!english && IsEnglish(info.Locale))
            english = entry;
        PublishItem(info.Name, entry);
        // N1Click may throw, and an exception must not travel back through Qt's event loop, so the
        // click goes through Run. The window is the connection's context, which ends the
        // connection when the window is destroyed.
        QObject::connect(entry, &QAction::triggered, &controls_.Window, [this, entry] { Run([&] { N1Click(entry); }); });
        entries_.append(entry);
        fileNames_.append(file);
    }
    // No language chosen, or its file gone: the built-in English texts are
    // what the player reads, so that is the language the menu marks.
    if (!anyChecked && english)
        english->setChecked(true);
    // The cast loses nothing, because the list was cut to MaxEntries above.
    LanguageCount = std::uint8_t(files.size());
}

// Run keeps a failed translation from ending the start-up, so the Internet captions are set from
// the table either way. With no entry marked, an empty name is traced.
void MainFormTranslation::TranslateAtStartUp()
{
    language_->LanguageFile = folder_.PathOf(s_.Options.LanguageFile.toLower());
    Run([&] { language_->Translate(); });
    controls_.Menu.SetInternetCaptions(s_.Texts);
    const QAction* marked = controls_.Menu.LanguageEntries->checkedAction();
    s_.Trace(TraceKey::Language, marked ? marked->text() : QString());
}

// An action that is not a language entry gives index -1, for which value() returns an empty name,
// and the click is ignored.
void MainFormTranslation::N1Click(QAction* entry)
{
    // The entry's own file name, not its name + ".lng": names cut at the
    // first "." (de.old.lng) would otherwise lead to another file.
    const QString file = fileNames_.value(entries_.indexOf(entry)).toLower();
    TOptions& options = s_.Options;
    if (file.isEmpty() || file == options.LanguageFile)
        return;
    options.LanguageFile = file;
    const QList<QAction*> items = controls_.Menu.LanguageMenuItem->actions();
    // AddLanguageEntry puts its entries at the front of the menu, so the first LanguageCount
    // actions are the languages. With three files, actions 0 to 2 are cleared and the separator
    // and download item behind them are left alone.
    for (int i = 0; i < std::min<int>(LanguageCount, int(items.size())); ++i)
        items[i]->setChecked(false);
    entry->setChecked(true);
    language_->LanguageFile = folder_.PathOf(file);
    language_->Translate();
    controls_.Menu.SetInternetCaptions(s_.Texts);
}

// Catches what derives from std::exception and shows its text, read as UTF-8; anything else thrown
// passes through.
void MainFormTranslation::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        s_.Boxes.Error(QString::fromUtf8(error.what()));
    }
}

void MainFormTranslation::LanguageBeforeTranslation()
{
    LoadMessageTable(s_.Texts, *language_);
}

void MainFormTranslation::LanguageAfterTranslation()
{
    MessageTable& m = s_.Texts;
    // Must come before the menu is translated: MainMenu::Translate takes the caption of the
    // start/stop item from this pair, index 0 to start and 1 to stop, and would otherwise show the
    // previous language.
    m.StartStopCaptions = {m[MessageId::StartCommand], m[MessageId::StopCommand]};
    controls_.Menu.Translate(m);
    // The counter of the well on screen, a replay's while one is on; before
    // the well exists its creation names the counter.
    if (s_.Session.HasWell())
        s_.View.CounterCaptionChanged(Traits(s_.Session.Glass().Variant()).Counter);
    PanelLabels& panel = controls_.Panel;
    panel.NextLbl->setText(m[MessageId::Next]);
    panel.ScoresLbl->setText(m[MessageId::Score]);
    panel.LevelLbl->setText(m[MessageId::Level]);
    controls_.Screen.Banner(WellBanner::Pause).setText(m[MessageId::Pause]);
    controls_.Screen.Banner(WellBanner::GameOver).setText(m[MessageId::GameOver]);
    // The replay banner is text put together by the session, so it is fetched and shown again in
    // the new language; without a replay there is none to renew.
    if (s_.Session.Watching()) {
        const QString banner = s_.Session.WatchingBanner();
        controls_.Screen.ShowReplay(banner);
        s_.Trace(TraceKey::ReplayBanner, banner);
    }
    s_.Trace(TraceKey::GameMenu, controls_.Menu.FileMenuItem->title());
}

}  // namespace brikkon
