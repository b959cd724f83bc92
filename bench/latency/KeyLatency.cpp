// Time from a key press to the window's next repaint, seen from outside the
// program as a player would see it: a synthetic key through XTest, then the
// first damage report of the window.
//
//   brikkon_key_latency WINDOW PRESSES [MIN_MS MAX_MS [SEED]]
//
// Presses Left and Right in turn at random moments (MIN_MS to MAX_MS apart,
// by default 20 to 120) and prints one latency in milliseconds a line. A
// press the window does not answer within 250 ms is counted on stderr;
// after three such presses in a row (the game ended) the program stops.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto AnswerDeadline = std::chrono::milliseconds(250);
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW PRESSES [MIN_MS MAX_MS [SEED]]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int presses = std::atoi(argv[2]);
    const int minMs = argc > 4 ? std::atoi(argv[3]) : 20;
    const int maxMs = argc > 4 ? std::atoi(argv[4]) : 120;
    std::mt19937 random(argc > 5 ? static_cast<unsigned>(std::atoi(argv[5])) : std::random_device{}());
    std::uniform_int_distribution<int> pauseMs(minMs, maxMs);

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
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(display, key, True, 0);
        XTestFakeKeyEvent(display, key, False, 0);
        XFlush(display);
        Clock::time_point seen;
        if (AwaitDamage(display, damageEvent, pressed + AnswerDeadline, seen)) {
            missesInARow = 0;
            std::printf("%.3f\n", std::chrono::duration<double, std::milli>(seen - pressed).count());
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
