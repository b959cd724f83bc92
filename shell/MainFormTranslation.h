#pragma once

#include "lang/LanguageFolder.h"
#include "lang/TComponent.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class QAction;

namespace brikkon {

class MainMenu;
class PanelLabels;
class ShadowLabel;
class TLanguage;
class TMainForm;
class TrayIcon;

// The main window's side of the translation: the named components that
// language files reach ("MainForm.FileMenuItem.Caption"), the translation
// component `Language`, the language entries of the menu and the command
// that switches the language.
class MainFormTranslation {
public:
    // The controls the language files reach, lent by the window; the
    // banners are lblPause, lblNextLevel and lblGameOver.
    struct Controls {
        MainMenu& Menu;
        PanelLabels& Panel;
        TrayIcon& Tray;
        std::array<ShadowLabel*, 3> Banners;
    };

    // folder: where the language files are.
    MainFormTranslation(TMainForm& form, Controls controls, const QString& folder);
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

private:
    void PublishComponents();
    void PublishItem(const QString& name, QAction* item);

    TMainForm& form_;
    Controls controls_;
    LanguageFolder folder_;
    TComponent application_;
    TComponent* mainForm_;
    TLanguage* language_;
    QList<QAction*> entries_;
    QStringList fileNames_;  // of the entries, by tag
};

}  // namespace brikkon
