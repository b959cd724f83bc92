// Replays: whatever the reader takes must write back to the same bytes and
// play to a verdict within a small budget. Each input is read as it is and
// once more with its CRC made right, so that the fuzzer's changes reach the
// checks behind the CRC.
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <vector>

using namespace brikkon;

namespace {

void ReadAndPlay(std::span<const std::uint8_t> bytes)
{
    const std::optional<Replay> replay = DecodeReplay(bytes);
    if (!replay)
        return;
    const std::vector<std::uint8_t> again = EncodeReplay(*replay);
    FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));

    const ReplayCheck check = CheckReplay(*replay, ReplayBudget{20'000, 500});
    FUZZ_CHECK(check.verdict != ReplayVerdict::Reached || check.reached == replay->Result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    ReadAndPlay(bytes);
    if (size >= 4) {
        const std::uint32_t crc = ReplayCrc32(std::span(bytes).first(size - 4));
        for (std::size_t i = 0; i < 4; ++i)
            bytes[size - 4 + i] = std::uint8_t(crc >> (8 * i));
        ReadAndPlay(bytes);
    }
    return 0;
}
