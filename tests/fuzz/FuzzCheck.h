#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a crash, so that libFuzzer keeps the input and the
// replay of the corpus fails like any other test.
#define FUZZ_CHECK(condition)                                                        \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, \
                         #condition);                                                \
            std::abort();                                                            \
        }                                                                            \
    } while (false)
