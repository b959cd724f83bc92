#include "online/BusyScope.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace brikkon {

BusyScope::BusyScope(QWidget* controls)
    : controls_(controls)
{
    if (controls_) {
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
    if (controls_)
        controls_->setEnabled(controlsWereEnabled_);
}

bool BusyScope::eventFilter(QObject* watched, QEvent* event)
{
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
