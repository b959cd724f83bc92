#pragma once

#include "shell/input/JoystickReader.h"

namespace brikkon {

// The first joystick of the system, as the player input reads it: the
// reader, or a stick that tests move by hand.
class JoystickPort {
public:
    virtual ~JoystickPort() = default;
    virtual JoystickCapture Capture() = 0;
    virtual JoystickPosition Read() = 0;
    virtual void Release() = 0;
};

class ReaderJoystickPort : public JoystickPort {
public:
    JoystickCapture Capture() override { return reader_.Capture(); }
    JoystickPosition Read() override { return reader_.Read(); }
    void Release() override { reader_.Release(); }

private:
    JoystickReader reader_;
};

}  // namespace brikkon
