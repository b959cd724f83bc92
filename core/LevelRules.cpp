#include "core/LevelRules.h"

namespace brikkon {

unsigned NextFallInterval(unsigned interval)
{
    // interval x 0.7 in whole numbers, so that halves are seen exactly and go
    // to the even neighbour.
    const unsigned long long tenths = interval * 7ull;
    unsigned long long next = tenths / 10;
    const unsigned long long rest = tenths % 10;
    if (rest > 5 || (rest == 5 && next % 2 == 1))
        ++next;
    return next == 0 ? 1 : static_cast<unsigned>(next);
}

unsigned FallIntervalForLevel(int level)
{
    unsigned interval = 860;
    // From level 19 on the interval stays at 1 ms.
    for (int l = 1; l < level && interval > 1; ++l)
        interval = NextFallInterval(interval);
    return interval;
}

int LevelTarget(Variant variant, int level, int lineUnit)
{
    if (Traits(variant).Counter == CounterKind::Blocks)
        return lineUnit * 4 / 10 * (level - 1) + lineUnit * 3;
    return lineUnit / 10 * ((level - 1) * 2) + lineUnit;
}

}  // namespace brikkon
