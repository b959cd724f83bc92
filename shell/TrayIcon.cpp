/*
 * Builds a popup whose actions trigger their counterparts in the main menu, so each command has a
 * single implementation. The popup exists even without a notification area; just the icon is left
 * out, and icon_ then stays null for the object's whole life. Since menu_ is kept by reference and
 * read at each opening, the main menu must outlive this object.
 */
#include "shell/TrayIcon.h"

#include "shell/MainMenu.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace brikkon {

TrayIcon::TrayIcon(QWidget* window, const MainMenu& menu)
    : QObject(window)
    , window_(window)
    , menu_(menu)
    , popup_(new QMenu(window))
{
    About2 = popup_->addAction(u"&About..."_s);
    HomePageMenuItem = popup_->addAction(u"&Web Site"_s);
    popup_->addSeparator();
    Exit2 = popup_->addAction(u"E&xit"_s);
    // Shown as a hint only: the main menu's Exit holds the working shortcut.
    Exit2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // Under the default window-wide context this shortcut and the main menu's would be ambiguous,
    // and Qt would trigger neither.
    Exit2->setShortcutContext(Qt::WidgetShortcut);
    connect(About2, &QAction::triggered, menu.AboutMenuItem, &QAction::trigger);
    connect(HomePageMenuItem, &QAction::triggered, menu.WebSIteMenuItem, &QAction::trigger);
    connect(Exit2, &QAction::triggered, menu.ExitMenuItem, &QAction::trigger);
    connect(popup_, &QMenu::aboutToShow, this, &TrayIcon::PopupMenuPopup);

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    icon_ = new QSystemTrayIcon(this);
    icon_->setToolTip(QApplication::applicationDisplayName());
    icon_->setContextMenu(popup_);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as the right click that opens the popup, leave the window alone.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            TrayIconClick();
    });
}

void TrayIcon::SetIcon(const QIcon& icon)
{
    if (!icon_)
        return;
    icon_->setIcon(icon);
    icon_->show();
}

TrayIcon::~TrayIcon()
{
    if (icon_)
        icon_->hide();
}

void TrayIcon::PopupMenuPopup()
{
    About2->setText(menu_.AboutMenuItem->text());
    About2->setIcon(menu_.AboutMenuItem->icon());
    Exit2->setText(menu_.ExitMenuItem->text());
    Exit2->setIcon(menu_.ExitMenuItem->icon());
    HomePageMenuItem->setText(menu_.WebSIteMenuItem->text());
    HomePageMenuItem->setIcon(menu_.WebSIteMenuItem->icon());
}

void TrayIcon::TrayIconClick()
{
    // A window that is not minimised skips showNormal, which would take it out of the maximised
    // state.
    if (window_->isMinimized())
        window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

}  // namespace brikkon
