#pragma once

#include <QObject>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace brikkon {

class MainMenu;

// The notification-area icon and its popup menu (About, Web Site, Exit),
// whose items run the main menu's commands and copy its captions each time
// the popup opens. Where the desktop has no notification area there is no
// icon; the window works the same.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QWidget* window, const MainMenu& menu);
    ~TrayIcon() override;

    bool Shown() const { return icon_ != nullptr; }
    // The icon comes after the window's first paint; the notification area
    // shows nothing until then.
    void SetIcon(const QIcon& icon);

    QMenu* PopupMenu() const { return popup_; }
    QAction* About2;
    QAction* HomePageMenuItem;
    QAction* Exit2;

    // Copies the captions and glyphs from the main menu.
    void PopupMenuPopup();
    // A click restores the window when it is minimised.
    void TrayIconClick();

private:
    QWidget* window_;
    const MainMenu& menu_;
    QMenu* popup_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace brikkon
