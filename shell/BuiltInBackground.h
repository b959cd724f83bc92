#pragma once

#include <QImage>
#include <QSize>

#include <future>

namespace brikkon {

// The program's own background picture, drawn at the design size and at
// twice that. The large drawing is the slowest thing to load at start-up, so
// it is decoded on a helper thread from the moment this object exists: made
// first thing in main, it is ready before the window needs it.
class BuiltInBackground {
public:
    BuiltInBackground();

    // The drawing for a client area: the design-size one for the smallest
    // window (shown 1:1), the large one for anything bigger.
    QImage ForClient(QSize client);

private:
    std::shared_future<QImage> large_;
};

}  // namespace brikkon
