#include "shell/SilentSuspension.h"

#include "shell/GameMenuBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace brikkon {

SilentSuspension::SilentSuspension(SuspensionHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

void SilentSuspension::WatchWindow(QWidget* window)
{
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            FormActivate();
        else
            FormDeactivate();
    });
}

void SilentSuspension::WatchMenus(const QList<QMenu*>& menus)
{
    menus_ = menus;
    for (QMenu* menu : menus) {
        connect(menu, &QMenu::aboutToShow, this, &SilentSuspension::MenuSelected);
        connect(menu, &QMenu::hovered, this, &SilentSuspension::MenuSelected);
        connect(menu, &QMenu::aboutToHide, this, [this, menu] { MenuHiding(menu); });
    }
}

void SilentSuspension::WatchMenuBar(GameMenuBar* bar)
{
    connect(bar, &GameMenuBar::KeyboardModeChanged, this, [this](bool on) {
        if (on)
            MenuSelected();
        else if (!AnyMenuVisible())
            MenuClosed();
    });
}

bool SilentSuspension::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QObject::eventFilter(watched, event);
}

void SilentSuspension::FormActivate()
{
    if (host_.IsPlaying() && !host_.PlayerPaused())
        host_.SetPaused(false);
}

void SilentSuspension::FormDeactivate()
{
    if (host_.IsPlaying() && !host_.PlayerPaused())
        host_.SetPaused(true);
}

void SilentSuspension::MenuSelected()
{
    if (!host_.IsPlaying())
        return;
    inMenu_ = true;
    PausedBeforeMenu = host_.PlayerPaused();
    host_.SetPaused(true);
}

void SilentSuspension::MenuClosed()
{
    if (!inMenu_)
        return;
    inMenu_ = false;
    if (host_.IsPlaying())
        host_.SetPaused(PausedBeforeMenu);
}

// A submenu closing while its parent stays open is not the end of the menu
// session. The check is synchronous on purpose: a chosen command runs right
// after its menu hides and must find the game state from before the menu
// (so that Pause chosen from the menu pauses instead of resuming). A menu
// left by Esc highlights the bar afterwards, which opens a new session.
void SilentSuspension::MenuHiding(const QMenu* menu)
{
    if (!AnyMenuVisible(menu))
        MenuClosed();
}

bool SilentSuspension::AnyMenuVisible(const QMenu* except) const
{
    for (const QMenu* menu : menus_)
        if (menu != except && menu->isVisible())
            return true;
    return false;
}

void SilentSuspension::DialogStarts()
{
    FormDeactivate();
}

void SilentSuspension::DialogEnds()
{
    FormActivate();
}

}  // namespace brikkon
