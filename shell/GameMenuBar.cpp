#include "shell/GameMenuBar.h"

#include <QActionEvent>
#include <QApplication>
#include <QMenu>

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
    }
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
    if (on == keyboardMode_)
        return;
    keyboardMode_ = on;
    emit KeyboardModeChanged(on);
}

}  // namespace brikkon
