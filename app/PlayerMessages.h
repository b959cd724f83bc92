#pragma once

#include "app/MessageBoxMode.h"

#include <QString>

namespace brikkon {

// The program's questions and notices to the player. The window asks
// through this so that tests can answer without a modal loop.
class PlayerMessages {
public:
    virtual ~PlayerMessages() = default;
    // The program's message box in the given mode; returns its modal
    // result (mrYes when the player agreed).
    virtual int Ask(MessageBoxMode mode) = 0;
    // An error box with one OK button.
    virtual void Error(const QString& text) = 0;
    // An information box with one OK button.
    virtual void Inform(const QString& text) = 0;
    // The system's default beep.
    virtual void Beep() = 0;
};

}  // namespace brikkon
