#pragma once

#include <QObject>

#include <chrono>
#include <optional>

namespace brikkon {

class AutomaticCheck;
class DialogRunner;
class HttpClient;
class InputGame;
class MessageTable;
class PlayerMessages;
class SilentSuspension;
class TOptions;
class Tracer;

// Asks the server for a newer version: from the Help menu it waits, showing
// that it does, and always reports; the automatic check after start-up
// asks only when due, in the background, and shows only news.
class VersionChecks : public QObject {
    Q_OBJECT
public:
    // What the checks use, lent by the program. `AutomaticDelay`: how long
    // after the first paint the automatic check runs; empty: never (tests).
    struct Services {
        DialogRunner& Dialogs;
        SilentSuspension& Suspension;
        TOptions& Options;
        const MessageTable& Texts;
        PlayerMessages& Boxes;
        HttpClient& Http;
        const Tracer& Trace;
        const InputGame& Game;
        std::optional<std::chrono::milliseconds> AutomaticDelay;
    };

    explicit VersionChecks(Services services, QObject* parent = nullptr);

    void Check(bool Manual);
    // A check that is not due is not even scheduled, and one is enough.
    void StartAutomatic();

private:
    void ShowVersionDialog();

    Services s_;
    AutomaticCheck* automatic_ = nullptr;  // a child, when one was started
};

}  // namespace brikkon
