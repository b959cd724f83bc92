/*
 * Turns termination signals into Qt signals: the handler writes the signal's number to a pipe, and
 * a socket notifier has ReadPipe emit Received from the event loop, where ordinary code may run.
 * The pipe is global, so one object at a time can use it.
 */
#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace brikkon {

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler can reach nothing but globals; the pipe's ends are the only ones.
int pipeEnds[2] = {-1, -1};

void WriteSignal(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up: losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void SetAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : HandledSignals)
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // Non-blocking ends keep the handler from stalling on a full pipe and let ReadPipe's loop stop
    // at an empty one.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);
    SetAction(WriteSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // The handler goes first, so that no signal writes to a closed descriptor.
    SetAction(SIG_DFL);
    delete notifier_;
    for (int& end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignals::ReadPipe()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    while ((n = ::read(pipeEnds[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit Received(bytes[i]);
}

}  // namespace brikkon
