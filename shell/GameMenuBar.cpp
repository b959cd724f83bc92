#include "shell/GameMenuBar.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace brikkon {

GameMenuBar::GameMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
}

bool GameMenuBar::event(QEvent* event)
{
    // Without a highlight the bar would still swallow Escape.
    if (event->type() == QEvent::KeyPress && !activeAction()) {
        event->ignore();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress)
        openedByMouse_ = true;
    else if (event->type() == QEvent::Shortcut)
        openedByMouse_ = false;
    const bool handled = QMenuBar::event(event);
    Update();
    return handled;
}

// A menu closed by Esc hands the keyboard back to the bar only after it has
// hidden, so the bar looks again once that is done.
void GameMenuBar::actionEvent(QActionEvent* event)
{
    QMenuBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded)
        return;
    if (auto* menu = event->action()->menu<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &GameMenuBar::Update, Qt::QueuedConnection);
        connect(menu, &QMenu::aboutToHide, this, &GameMenuBar::Update, Qt::QueuedConnection);
        menu->installEventFilter(this);
    }
}

bool GameMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // Esc out of a menu the mouse opened highlights the bar for the
    // keyboard, which Qt does while it handles the key: the bar is left
    // once that is done, so the player who came with the mouse gets the
    // game back at once.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && openedByMouse_)
        QTimer::singleShot(0, this, &GameMenuBar::LeaveAfterEscape);
    return QMenuBar::eventFilter(watched, event);
}

void GameMenuBar::LeaveAfterEscape()
{
    if (hasFocus() && activeAction() && !QApplication::activePopupWidget())
        setActiveAction(nullptr);
    Update();
}

void GameMenuBar::Update()
{
    if (handingBack_)  // the focus events of the hand-back itself
        return;
    const bool menuOpen = QApplication::activePopupWidget() != nullptr;
    if (hasFocus() && !activeAction() && !menuOpen && parentWidget()) {
        handingBack_ = true;
        parentWidget()->setFocus(Qt::MenuBarFocusReason);
        handingBack_ = false;
    }
    const bool on = hasFocus() && activeAction() && !menuOpen;
    if (on)  // a keyboard session from here on
        openedByMouse_ = false;
    if (on == keyboardMode_)
        return;
    keyboardMode_ = on;
    emit KeyboardModeChanged(on);
}

}  // namespace brikkon
