#pragma once

#include <QObject>

class QWidget;

namespace brikkon {

class PlayerInput;

// The mouse pointer over the client area: mouse events of the surfaces on
// it go to the player's input in client coordinates; while the pointer is
// hidden, the client area grabs the mouse so that every move reaches it.
class WindowPointer : public QObject {
    Q_OBJECT
public:
    WindowPointer(QWidget& client, PlayerInput& input);

    // Mouse moves and presses on this surface (the client area or a child).
    void Watch(QWidget* surface);
    void SetHidden(bool hidden);
    // Moves the pointer to a point of the client area; false where the
    // platform does not let programs move it.
    bool MoveTo(QPoint clientPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& client_;
    PlayerInput& input_;
    bool hidden_ = false;
};

}  // namespace brikkon
