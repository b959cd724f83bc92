/*
 * Builds and owns the shared services: parts that were handed in are taken over, and empty ones
 * get their usual implementation. The initializer list makes those without further needs; the
 * constructor body then makes files, sound and session, which use what is already there. The
 * session holds references to the options, boxes and texts, so it has to go before them.
 */
#include "shell/ProgramServices.h"

#include "app/TOptions.h"
#include "online/NetworkHttpClient.h"
#include "shell/BoxMessages.h"
#include "shell/GameSession.h"
#include "shell/JoystickPort.h"
#include "shell/QtGameTimer.h"
#include "shell/SettingsFiles.h"
#include "shell/WindowSound.h"
#include "shell/input/SdlGamepadPort.h"

using namespace Qt::StringLiterals;

namespace brikkon {

namespace {

// Sets `made` only when it builds the boxes itself; given boxes leave it null, which turns
// ShowBoxesOver into a no-op.
std::unique_ptr<PlayerMessages> MadeBoxes(std::unique_ptr<PlayerMessages> given, const MessageTable& texts,
                                          BoxMessages*& made)
{
    if (given)
        return given;
    auto boxes = std::make_unique<BoxMessages>(texts);
    made = boxes.get();
    return boxes;
}

}  // namespace

// Members initialise in the header's order: ownBoxes_ must stand before boxes_, or its null
// default would overwrite the pointer MadeBoxes stored.
ProgramServices::ProgramServices(ServiceParts parts)
    : trace_(Tracer::FromEnvironment())
    , options_(parts.Options ? std::move(parts.Options) : std::make_unique<TOptions>())
    , boxes_(MadeBoxes(std::move(parts.Messages), texts_, ownBoxes_))
    , joystick_(parts.Joystick ? std::move(parts.Joystick) : std::make_unique<ReaderJoystickPort>())
    , gamepad_(parts.Gamepad ? std::move(parts.Gamepad) : std::make_unique<SdlGamepadPort>())
    , http_(parts.Http ? std::move(parts.Http) : std::make_unique<NetworkHttpClient>())
    , programFolder_(parts.Files ? parts.Files->ProgramFolder : FindProgramFolder())
{
    // Moves parts.Files away, so programFolder_ had to read it earlier, in the initializer list.
    files_ = std::make_unique<SettingsFiles>(std::move(parts.Files), trace_);
    sound_ = std::make_unique<WindowSound>(*options_, programFolder_ + u"/Music"_s);
    session_ = std::make_unique<GameSession>(std::make_unique<QtGameTimerFactory>(), *options_, *boxes_, texts_);
    if (const std::optional<DataPaths>& paths = files_->Paths()) {
        session_->KeepReplaysIn(paths->ReplaysFolder());
        session_->KeepStatisticsIn(paths->StatisticsFile());
    }
}

// The game first: nothing of it may reach the sound or the boxes on the way.
ProgramServices::~ProgramServices()
{
    session_.reset();
    sound_.reset();
}

void ProgramServices::ShowBoxesOver(QWidget* window)
{
    if (ownBoxes_)
        ownBoxes_->ShowOver(window);
}

}  // namespace brikkon
