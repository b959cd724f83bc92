// Time from a key press to the window's next repaint, seen from outside the
// program as a player would see it: a synthetic key through XTest, then the
// first damage report of the window.
//
//   brikkon_key_latency WINDOW PRESSES MIN_MS MAX_MS [TRACE]
//
// Presses Left and Right in turn at random moments (MIN_MS to MAX_MS apart)
// and prints a line for each: the milliseconds to the damage report and 1
// when the press moved the piece, else 0. Whether it moved is read from the
// program's trace file TRACE (an "action" line, written only for a press
// that changed the well: one against a wall or a block has no frame of its
// own); a moved press is timed to the first report after that line, since
// a frame of the fall may come first. Without TRACE every press counts as moved and is timed to the
// first report. A press the window does not answer within 250 ms is counted
// on stderr; after three such presses in a row (the game ended) the program
// stops.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto AnswerDeadline = std::chrono::milliseconds(250);
// How long a press may still report its move after a frame that came first.
constexpr auto MoveAfterFrame = std::chrono::milliseconds(50);
constexpr int MissesThatEndTheGame = 3;

// Discards the reports that came before the press.
void Drain(Display* display)
{
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// The moment of the first damage report before the deadline, if any.
bool AwaitDamage(Display* display, int damageEvent, Clock::time_point deadline, Clock::time_point& seen)
{
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                seen = Clock::now();
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left) + 1);
    }
}

// The moves the program has reported in its trace so far.
int CountMoves(const char* trace)
{
    std::ifstream in(trace);
    int moves = 0;
    for (std::string line; std::getline(in, line);)
        moves += line.rfind("action ", 0) == 0;
    return moves;
}

struct Answer {
    bool answered = false;
    bool moved = false;
    Clock::time_point seen;
};

Answer AwaitAnswer(Display* display, int damageEvent, Clock::time_point pressed, const char* trace, int movesBefore)
{
    Answer answer;
    Clock::time_point deadline = pressed + AnswerDeadline;
    Clock::time_point seen;
    while (AwaitDamage(display, damageEvent, deadline, seen)) {
        if (!trace || CountMoves(trace) > movesBefore) {
            answer = {true, true, seen};
            break;
        }
        if (!answer.answered) {
            answer = {true, false, seen};
            deadline = std::min(deadline, seen + MoveAfterFrame);
        }
    }
    return answer;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s WINDOW PRESSES MIN_MS MAX_MS [TRACE]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int presses = std::atoi(argv[2]);
    const char* trace = argc > 5 ? argv[5] : nullptr;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pauseMs(std::atoi(argv[3]), std::atoi(argv[4]));

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    int unused = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
        std::fprintf(stderr, "the display lacks the DAMAGE or XTEST extension\n");
        return 1;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    const KeyCode keys[] = {XKeysymToKeycode(display, XK_Left), XKeysymToKeycode(display, XK_Right)};

    int misses = 0;
    int missesInARow = 0;
    for (int i = 0; i < presses && missesInARow < MissesThatEndTheGame; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        Drain(display);
        const KeyCode key = keys[i % 2];
        const int movesBefore = trace ? CountMoves(trace) : 0;
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(display, key, True, 0);
        XTestFakeKeyEvent(display, key, False, 0);
        XFlush(display);
        const Answer answer = AwaitAnswer(display, damageEvent, pressed, trace, movesBefore);
        if (answer.answered) {
            missesInARow = 0;
            std::printf("%.3f %d\n", std::chrono::duration<double, std::milli>(answer.seen - pressed).count(),
                        answer.moved ? 1 : 0);
        } else {
            ++misses;
            ++missesInARow;
        }
    }
    std::fflush(stdout);
    if (misses > 0)
        std::fprintf(stderr, "%d presses were not answered within %lld ms\n", misses,
                     static_cast<long long>(AnswerDeadline.count()));
    XCloseDisplay(display);
    return 0;
}
