/*
 * Holds back input for as long as the object lives, except in the window that holds the controls.
 * The constructor disables the controls and puts a filter on the application, which sees events
 * before their receivers do; the destructor takes both back.
 */
#include "online/BusyScope.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace brikkon {

BusyScope::BusyScope(QWidget* controls)
    : controls_(controls)
    , window_(controls ? controls->window() : nullptr)
{
    if (controls_) {
        // Remembered so that controls that were already disabled stay so afterwards.
        controlsWereEnabled_ = controls_->isEnabled();
        controls_->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
}

BusyScope::~BusyScope()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // The pointer is null if the controls were destroyed during the wait.
    if (controls_)
        controls_->setEnabled(controlsWereEnabled_);
}

bool BusyScope::eventFilter(QObject* watched, QEvent* event)
{
    if (window_) {
        if (watched == window_ && event->type() == QEvent::Hide)
            emit WindowClosed();
        // A close box or close() reaches the window's native window first.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const QObject* native = window_->windowHandle();
        // Child widgets of the window pass as well, but a separate dialog is its own window() and
        // is filtered. Without controls, window_ is null and no window is exempt.
        if ((widget && widget->window() == window_) || (native && watched == native))
            return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    case QEvent::Close:
        // A close box pressed meanwhile is refused, not just unheard: an
        // unanswered close event counts as accepted.
        event->ignore();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace brikkon
