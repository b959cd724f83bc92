// Replays: whatever the reader takes must write back to the same bytes (a
// file of version 1 as version 2: only the version byte and the CRC change)
// and play to a verdict within a small budget. Each input is read as it is
// and once more with its CRC made right, so that the fuzzer's changes reach
// the checks behind the CRC.
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <vector>

using namespace brikkon;

namespace {

void Reseal(std::vector<std::uint8_t>& bytes)
{
    const std::size_t size = bytes.size();
    const std::uint32_t crc = ReplayCrc32(std::span(bytes).first(size - 4));
    for (std::size_t i = 0; i < 4; ++i)
        bytes[size - 4 + i] = std::uint8_t(crc >> (8 * i));
}

void ReadAndPlay(std::span<const std::uint8_t> bytes)
{
    const std::optional<Replay> replay = DecodeReplay(bytes);
    if (!replay)
        return;
    const std::vector<std::uint8_t> again = EncodeReplay(*replay);
    std::vector<std::uint8_t> expected(bytes.begin(), bytes.end());
    if (expected[4] == 1) {
        expected[4] = 2;
        Reseal(expected);
    }
    FUZZ_CHECK(again == expected);

    const ReplayCheck check = CheckReplay(*replay, ReplayBudget{20'000, 500});
    FUZZ_CHECK(check.verdict != ReplayVerdict::Reached || check.reached == replay->Result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    ReadAndPlay(bytes);
    if (size >= 4) {
        Reseal(bytes);
        ReadAndPlay(bytes);
    }
    return 0;
}
