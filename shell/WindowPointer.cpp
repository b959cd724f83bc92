/*
 * Filters the events of the watched surfaces, passing moves and presses to the player's input, and
 * hides, grabs or places the pointer. Moves are mapped to the client area, so a surface must be
 * that widget or lie inside it.
 */
#include "shell/WindowPointer.h"

#include "shell/PlayerInput.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace brikkon {

WindowPointer::WindowPointer(QWidget& client, PlayerInput& input)
    : QObject(&client)
    , client_(client)
    , input_(input)
{
}

void WindowPointer::Watch(QWidget* surface)
{
    // Without tracking, Qt reports moves only while a button is held.
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

bool WindowPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = static_cast<QWidget*>(watched)->mapTo(&client_, mouse->position().toPoint());
        input_.MouseMove(p.x(), p.y());
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // The second press of a quick pair comes as a double click; the
        // player pressed twice and gets two turns or drops.
        input_.MouseDown(static_cast<QMouseEvent*>(event)->button());
    }
    return QObject::eventFilter(watched, event);
}

void WindowPointer::SetHidden(bool hidden)
{
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    if (hidden) {
        client_.setCursor(Qt::BlankCursor);
        if (client_.isVisible())
            client_.grabMouse(Qt::BlankCursor);
    } else {
        client_.unsetCursor();
        // The grab may never have been taken, or another widget may hold it now; only our own is
        // released.
        if (QWidget::mouseGrabber() == &client_)
            client_.releaseMouse();
    }
}

bool WindowPointer::MoveTo(QPoint clientPoint)
{
    const QPoint target = client_.mapToGlobal(clientPoint);
    QCursor::setPos(client_.screen(), target);
    // Setting the position reports no failure, so it is read back and compared.
    return QCursor::pos(client_.screen()) == target;
}

}  // namespace brikkon
