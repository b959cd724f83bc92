#include "core/ReplayFile.h"

#include <gtest/gtest.h>

#include <string>

namespace brikkon {
namespace {

// A name is stored cut to the file's limit; the cut must leave text the
// reader accepts, or the whole replay is lost.
TEST(ReplayPlayerName, ANameIsCutAfterAWholeCharacterSoTheFileStaysReadable)
{
    struct Case {
        std::string player;
        std::string stored;
    };
    const std::string cyrillic = "\xD0\x96";          // two bytes
    const std::string skull = "\xF0\x9F\x92\x80";     // four bytes
    const std::string euro = "\xE2\x82\xAC";      // three bytes
    std::string evenCut, oddCut, fourCut, threeCut;
    for (int i = 0; i < 22; ++i)
        threeCut += euro;
    for (int i = 0; i < 40; ++i)
        evenCut += cyrillic;
    oddCut = "a" + evenCut;
    for (int i = 0; i < 20; ++i)
        fourCut += skull;
    const Case cases[] = {
        {"Ann", "Ann"},
        {std::string(70, 'x'), std::string(64, 'x')},
        {evenCut, evenCut.substr(0, 64)},
        {oddCut, oddCut.substr(0, 63)},
        {"ab" + fourCut, "ab" + fourCut.substr(0, 60)},
        {threeCut, threeCut.substr(0, 63)},
        {"ok\xC0\xAFrest", "ok"},                      // broken bytes end the name
        {"Ann\xFF\xFE Bob", "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        Replay replay;
        replay.Player = c.player;
        const std::optional<Replay> decoded = DecodeReplay(EncodeReplay(replay));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Player, c.stored);
    }
}

} // namespace
} // namespace brikkon
