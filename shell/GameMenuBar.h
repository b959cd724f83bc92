#pragma once

#include <QMenuBar>

namespace brikkon {

// The window's menu bar. It takes keys only while the player works it by
// keyboard (Alt, or Esc out of a menu opened from the keyboard, highlights
// it); every other key goes on to the window, whose key handler must see
// them first. A menu opened with the mouse and closed with Esc leaves the
// bar at once, as a click elsewhere does. Once the keyboard mode ends the
// window gets the focus back, even where the bar would keep it.
class GameMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit GameMenuBar(QWidget* parent = nullptr);

    // The bar is highlighted for the keyboard and none of its menus is open.
    bool KeyboardMode() const { return keyboardMode_; }

signals:
    void KeyboardModeChanged(bool on);

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar's keyboard state is private to Qt: it is read back from the
    // focus and the highlight after everything that may change it.
    void Update();
    void LeaveAfterEscape();

    bool keyboardMode_ = false;
    bool handingBack_ = false;
    bool openedByMouse_ = false;  // the open menu came from a click on the bar
};

}  // namespace brikkon
