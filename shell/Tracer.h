#pragma once

#include "shell/TraceKeys.h"

class QString;

namespace brikkon {

// Prints state lines ("key value") on stdout for scripts to follow, when
// tracing is on; otherwise does nothing.
class Tracer {
public:
    explicit Tracer(bool on) : on_(on) {}
    // On when BRIKKON_TRACE is set.
    static Tracer FromEnvironment();

    void operator()(TraceKey key, int value) const;
    void operator()(TraceKey key, const QString& text) const;

private:
    static void Print(TraceKey key, const char* value);

    bool on_;
};

}  // namespace brikkon
