#pragma once

#include "lang/LanguageFolder.h"
#include "lang/TComponent.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QWidget;

namespace brikkon {

class MainMenu;
class PanelLabels;
class GameSession;
class MessageTable;
class PlayerMessages;
class SessionView;
class TLanguage;
class TOptions;
class Tracer;
class TrayIcon;
class WellScreen;

// The main window's side of the translation: the named components that
// language files reach ("MainForm.FileMenuItem.Caption"), the translation
// component `Language`, the language entries of the menu and the command
// that switches the language.
class MainFormTranslation {
public:
    // The controls the language files reach, lent by the window.
    struct Controls {
        QWidget& Window;  // its title
        MainMenu& Menu;
        PanelLabels& Panel;
        TrayIcon& Tray;
        WellScreen& Screen;
    };
    // And the services: the message table is read from the language file
    // before each run, and the captions set from it after.
    struct Services {
        TOptions& Options;
        MessageTable& Texts;
        PlayerMessages& Boxes;
        const Tracer& Trace;
        GameSession& Session;
        SessionView& View;
    };

    // folder: where the language files are.
    MainFormTranslation(Controls controls, Services services, const QString& folder);
    ~MainFormTranslation();

    TLanguage& Language() { return *language_; }
    std::uint8_t LanguageCount = 0;
    QList<QAction*> Entries() const { return entries_; }

    // Start-up: an entry for each language file found (at most 255), then
    // a translation run over the chosen language and the Internet captions.
    // A run that fails shows its error and the start-up goes on.
    void BuildLanguageEntries();
    void TranslateAtStartUp();

    // Switches to the language of the entry; choosing the current one does
    // nothing. A failing run throws (see TLanguage::Translate).
    void N1Click(QAction* entry);
    // The translation run's two events.
    void LanguageBeforeTranslation();
    void LanguageAfterTranslation();

private:
    void PublishComponents();
    void PublishItem(const QString& name, QAction* item);

    // A run that fails shows its error, and the program goes on.
    void Run(const std::function<void()>& command);

    Controls controls_;
    Services s_;
    LanguageFolder folder_;
    TComponent application_;
    TComponent* mainForm_;
    TLanguage* language_;
    QList<QAction*> entries_;
    QStringList fileNames_;  // of the entries, by tag
};

}  // namespace brikkon
