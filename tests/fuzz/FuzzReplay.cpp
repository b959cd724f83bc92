// Replays: whatever the reader takes must write back to the same bytes and
// play to a verdict within a small budget.
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>

using namespace brikkon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<Replay> replay = DecodeReplay(bytes);
    if (!replay)
        return 0;
    const std::vector<std::uint8_t> again = EncodeReplay(*replay);
    FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));

    const ReplayCheck check = CheckReplay(*replay, ReplayBudget{20'000, 500});
    FUZZ_CHECK(check.verdict != ReplayVerdict::Reached || check.reached == replay->Result);
    return 0;
}
