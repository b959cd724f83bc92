#pragma once

class QDialog;
class QWidget;

namespace brikkon {

class SilentSuspension;

// Runs the program's dialogs modally over the window that owns them,
// centred, with the game held around them unless the player had paused it.
class DialogRunner {
public:
    DialogRunner(QWidget& owner, SilentSuspension& suspension);

    // The window the dialogs belong to.
    QWidget* Owner() const { return &owner_; }
    int Show(QDialog& dialog);

private:
    QWidget& owner_;
    SilentSuspension& suspension_;
};

}  // namespace brikkon
