#pragma once

#include <QObject>

class QSocketNotifier;

namespace brikkon {

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, `kill`, Ctrl+C in a terminal)
// into a Qt signal on the main thread. The handler itself only writes a byte
// to a pipe, the one thing a handler can do safely; the event loop reads it.
// One object at a time; its end restores the default actions.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    // Once per signal received; signal is its number.
    void Received(int signal);

private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace brikkon
