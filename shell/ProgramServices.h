#pragma once

#include "app/DataPaths.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/HttpClient.h"
#include "shell/JoystickPort.h"
#include "shell/Tracer.h"
#include "shell/input/GamepadPort.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace brikkon {

class BoxMessages;
class GameSession;
class SettingsFiles;
class WindowSound;

// What the services are made of; whatever is left empty is made the usual
// way. Tests answer the questions, move a joystick and choose settings.
struct ServiceParts {
    std::unique_ptr<PlayerMessages> Messages;  // the program's message boxes
    std::unique_ptr<JoystickPort> Joystick;    // the first SDL joystick
    std::unique_ptr<GamepadPort> Gamepad;      // the first SDL game controller
    std::unique_ptr<TOptions> Options;         // the options' defaults
    // Where the settings and the best scores are read at start-up and
    // written at the end; empty: they live in memory only (tests).
    std::optional<DataPaths> Files;
    // The requests to the highscore and version server.
    std::unique_ptr<HttpClient> Http;
};

// What the program's parts share: the options, the texts, the message
// boxes, the sound, HTTP, the trace, the player's files and the game
// session. The program builds them once, before its window, and hands each
// part the ones it uses.
class ProgramServices {
public:
    explicit ProgramServices(ServiceParts parts = {});
    ~ProgramServices();

    TOptions& Options() { return *options_; }
    MessageTable& Texts() { return texts_; }
    PlayerMessages& Boxes() { return *boxes_; }
    HttpClient& Http() { return *http_; }
    const Tracer& Trace() const { return trace_; }
    WindowSound& Sound() { return *sound_; }
    GameSession& Session() { return *session_; }
    SettingsFiles& Files() { return *files_; }
    // Null without joystick support.
    JoystickPort* Joystick() { return joystick_.get(); }
    // The pad in the menus and dialogs.
    GamepadPort& Gamepad() { return *gamepad_; }
    // Where the data folders ("Music", "skins", "Lang") are.
    const QString& ProgramFolder() const { return programFolder_; }
    // The boxes made here are shown over the window once it exists.
    void ShowBoxesOver(QWidget* window);

private:
    Tracer trace_;
    MessageTable texts_;
    std::unique_ptr<TOptions> options_;
    BoxMessages* ownBoxes_ = nullptr;  // the boxes, when made here
    std::unique_ptr<PlayerMessages> boxes_;
    std::unique_ptr<JoystickPort> joystick_;
    std::unique_ptr<GamepadPort> gamepad_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<SettingsFiles> files_;
    QString programFolder_;
    std::unique_ptr<WindowSound> sound_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace brikkon
