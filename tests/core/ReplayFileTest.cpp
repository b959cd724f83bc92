// The .bkr reader refuses every kind of damage and trusts no length it holds.
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "core/SavedGameFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace brikkon {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the fields of a file whose player is "Ann" lie (docs/file-formats.md).
constexpr std::size_t FlagsAt = 5;
constexpr std::size_t VariantAt = 6;
constexpr std::size_t RowsAt = 7;
constexpr std::size_t ColsAt = 8;
constexpr std::size_t LevelAt = 9;
constexpr std::size_t DifficultyAt = 10;
constexpr std::size_t PreviewAt = 11;
constexpr std::size_t BlockSetAt = 12;
// The point unit takes two bytes, so the cases that damage it write both.
constexpr std::size_t PointUnitAt = 13;
constexpr std::size_t PlayerLengthAt = 33;
// The length byte at 33 is followed by the three letters of the name, hence 37. Another name
// length would shift this offset and all that are counted from it.
constexpr std::size_t AfterPlayerAt = 37;  // the saved game's length, or the score
// The result starts with the score in four bytes, then the level in two. It lies directly at
// AfterPlayerAt only in a new game's file.
constexpr std::size_t ResultBytes = 14;

// Writes the low byte first, so 1001 in two bytes becomes 0xE9, 0x03. It overwrites in place and
// never grows the vector: the bytes must already be there.
void PutLe(Bytes& bytes, std::size_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// The file with its CRC made right again, so that the damage reaches the
// reader's own checks.
Bytes Resealed(Bytes bytes)
{
    // The CRC is the last four bytes and covers everything before them. The input needs at least
    // four bytes, or the subtraction would wrap.
    PutLe(bytes, bytes.size() - 4, ReplayCrc32(std::span(bytes).first(bytes.size() - 4)), 4);
    return bytes;
}

// A short game of Pentix, recorded as it was played.
Replay PlayedReplay(bool loaded)
{
    // The block set 3 and the 14 rows are what the damage cases contradict when they write 2 and
    // 15 into a continued game's header.
    GameSettings settings;
    settings.BlockSet = 3;
    HeadlessGame game(settings, Variant::Pentix, 8, 14, [] { return std::uint64_t(9); });
    if (loaded) {
        game.Glass().NewGame();
        for (char c : std::string_view("LSRRSUT"))
            game.Apply(c);
        // The opening moves are played before recording starts, so the replay begins from this
        // snapshot and holds only the moves made after it is restored.
        const GameSnapshot snapshot = game.Glass().TakeSnapshot();
        game.Glass().EndGame();
        game.Record();
        game.Glass().RestoreSnapshot(snapshot);
    } else {
        game.Record();
        game.Glass().NewGame();
    }
    for (char c : std::string_view("LLSUURSTTDDS"))
        game.Apply(c);
    game.Glass().EndGame();
    Replay replay = *game.Record().Finished();
    // The field offsets above count on a name of exactly three bytes.
    replay.Player = "Ann";
    replay.Recorded = 1'800'000'000;
    return replay;
}

// The new game's file with its event stream replaced.
Bytes WithEvents(const Bytes& stream)
{
    Replay replay = PlayedReplay(false);
    // With no events the file ends in a four-byte events length and the four-byte CRC, so cutting
    // eight bytes leaves everything up to the result. The new length, the stream and room for a
    // CRC are then appended. The result still belongs to the moves that were removed, so such a
    // file is fit for decoding but not for CheckReplay.
    replay.Events.clear();
    Bytes bytes = EncodeReplay(replay);
    bytes.resize(bytes.size() - 8);
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    PutLe(bytes, at, stream.size(), 4);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    bytes.resize(bytes.size() + 4);
    return Resealed(bytes);
}

TEST(ReplayFile, PlayedGamesComeBackAsTheyWereWithTheStandardCrc)
{
    // The standard CRC-32's check value.
    const std::string_view check = "123456789";
    EXPECT_EQ(ReplayCrc32(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())), 0xCBF43926u);
    for (bool loaded : {false, true}) {
        const Replay replay = PlayedReplay(loaded);
        ASSERT_EQ(replay.Start.Loaded(), loaded);
        const Bytes bytes = EncodeReplay(replay);
        // Resealing an untouched file must change nothing, which shows that the helper and the
        // encoder agree on where the CRC lies and what it covers.
        EXPECT_EQ(Resealed(bytes), bytes);
        EXPECT_EQ(bytes[PlayerLengthAt], 3);
        EXPECT_EQ(DecodeReplay(bytes), replay);
        EXPECT_EQ(CheckReplay(replay).verdict, ReplayVerdict::Reached);
        // A reader that takes only so many events.
        EXPECT_EQ(DecodeReplay(bytes, replay.Events.size()), replay);
        EXPECT_FALSE(DecodeReplay(bytes, replay.Events.size() - 1));
    }
    // Times are deltas in the event word (delta << 4 | kind), one byte each
    // while small; a settings event carries its byte after the word.
    EXPECT_EQ(DecodeReplay(WithEvents({0x12, 0x37, 0x0F, 0x89, 0x03}))->Events,
              (std::vector<ReplayEvent>{{1, ReplayEventKind::MoveLeft, 0},
                                        {4, ReplayEventKind::Settings, 0x0F},
                                        {28, ReplayEventKind::Stop, 0}}));
    EXPECT_EQ(DecodeReplay(WithEvents({0x1A}))->Events, (std::vector<ReplayEvent>{{1, ReplayEventKind::RotateBack, 0}}))
        << "the turn back, kind 10";
}

TEST(ReplayFile, EveryCutAndEveryChangedByteIsRefused)
{
    // Nothing is resealed here, so the CRC may do the refusing. Cuts run from the empty file to
    // one byte short.
    for (bool loaded : {false, true}) {
        const Bytes bytes = EncodeReplay(PlayedReplay(loaded));
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(DecodeReplay(std::span(bytes).first(size))) << "cut to " << size;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            Bytes changed = bytes;
            // One bit is flipped per byte, and its position moves along with the offset: byte 10
            // gets 0x04 flipped. The CRC's own bytes take their turn too.
            changed[at] ^= std::uint8_t(1u << (at % 8));
            EXPECT_FALSE(DecodeReplay(changed)) << "byte " << at;
        }
    }
}

TEST(ReplayFile, DamageBehindAGoodCrcIsRefused)
{
    const Bytes fresh = EncodeReplay(PlayedReplay(false));
    const Bytes loaded = EncodeReplay(PlayedReplay(true));
    // Only the two low bytes of the four-byte length are read, which is enough for a saved game
    // under 65536 bytes.
    const std::size_t savedLength = loaded[AfterPlayerAt] | loaded[AfterPlayerAt + 1] << 8;
    // This offset fits the new game only; in the continued one the saved game lies in between.
    const std::size_t eventsLengthAt = AfterPlayerAt + ResultBytes;
    // The eight bytes taken off are the events length itself and the CRC.
    const std::size_t freshEvents = fresh.size() - eventsLengthAt - 8;
    // The returned function outlives this call, so it captures its values by copy.
    const auto set = [](std::size_t at, std::uint64_t value, int size = 1) {
        return [=](Bytes& b) { PutLe(b, at, value, size); };
    };
    // In the flags byte 1 means a saved game follows and 2 is the special mark, so 3 sets both and
    // 4 is a bit without a meaning. Cases about the saved game start from the continued file,
    // those about the result and the events from the new one.
    const struct {
        const char* name;
        const Bytes& base;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"another magic", fresh, set(0, 'b')},
        {"no version", fresh, set(4, 0)},
        {"a later version", fresh, set(4, 3)},
        {"an unknown flag", fresh, set(FlagsAt, 4)},
        {"the special mark in a variant without specials", fresh, set(FlagsAt, 2)},
        {"the special mark on a continued game", loaded, set(FlagsAt, 3)},
        {"a loaded flag without a saved game", fresh, set(FlagsAt, 1)},
        {"no loaded flag before a saved game", loaded, set(FlagsAt, 0)},
        {"variant 7", fresh, set(VariantAt, 7)},
        {"no rows", fresh, set(RowsAt, 0)},
        {"49 rows", fresh, set(RowsAt, 49)},
        {"3 columns", fresh, set(ColsAt, 3)},
        {"start level 11", fresh, set(LevelAt, 11)},
        {"difficulty 0", fresh, set(DifficultyAt, 0)},
        {"difficulty 4", fresh, set(DifficultyAt, 4)},
        {"preview 2", fresh, set(PreviewAt, 2)},
        {"block set 8", fresh, set(BlockSetAt, 8)},
        {"no point unit", fresh, set(PointUnitAt, 0, 2)},
        {"a point unit of 1001", fresh, set(PointUnitAt, 1001, 2)},
        {"a player of 65 bytes", fresh, set(PlayerLengthAt, 65)},
        {"a player longer than the file", fresh, set(PlayerLengthAt, 255)},
        {"a player that is not UTF-8", fresh, set(PlayerLengthAt + 1, 0xC3)},
        {"an inflated saved-game length", loaded, set(AfterPlayerAt, 0xFFFFFFFF, 4)},
        {"a saved-game length one too long", loaded, set(AfterPlayerAt, savedLength + 1, 4)},
        {"an empty saved game", loaded, set(AfterPlayerAt, 0, 4)},
        {"a saved game of another block set", loaded, set(BlockSetAt, 2)},
        {"a saved game of another size", loaded, set(RowsAt, 15)},
        {"result level 0", fresh, set(AfterPlayerAt + 4, 0, 2)},
        {"result level 256", fresh, set(AfterPlayerAt + 4, 256, 2)},
        {"an inflated events length", fresh, set(eventsLengthAt, 0xFFFFFFFF, 4)},
        {"an events length one too long", fresh, set(eventsLengthAt, freshEvents + 1, 4)},
        {"an events length one too short", fresh, set(eventsLengthAt, freshEvents - 1, 4)},
        {"bytes after the end", fresh, [](Bytes& b) { b.insert(b.end() - 4, 0); }},
        {"noise after the magic", fresh,
         [](Bytes& b) {
             // A fixed seed keeps the noise the same in each run. It starts after the magic and
             // version, so the reader gets past them, and stops before the CRC, which is rewritten
             // anyway.
             std::mt19937 noise(1);
             for (std::size_t i = 5; i + 4 < b.size(); ++i)
                 b[i] = std::uint8_t(noise());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damage goes into a copy, as the base files are shared between the cases.
        Bytes damaged = c.base;
        c.damage(damaged);
        EXPECT_FALSE(DecodeReplay(Resealed(damaged)));
    }
}

// A new game of Advanced Tetris begun with the special mark the game before
// left.
Replay MarkedReplay()
{
    HeadlessGame game(GameSettings{}, Variant::AdvancedTetris, 10, 20, [] { return std::uint64_t(4); });
    // The mark must be set before the recorded game begins, because the replay keeps it as part of
    // its start.
    game.Glass().SetCurrentSpecial(true);
    game.Record();
    game.Glass().NewGame();
    for (char c : std::string_view("LLSUURSTTDDS"))
        game.Apply(c);
    game.Glass().EndGame();
    return *game.Record().Finished();
}

TEST(ReplayFile, TheSpecialMarkIsFlagBitOneOfVersionTwo)
{
    const Replay marked = MarkedReplay();
    ASSERT_TRUE(marked.Start.CurrentSpecial);
    const Bytes bytes = EncodeReplay(marked);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[FlagsAt], 2);
    EXPECT_EQ(DecodeReplay(bytes), marked);
    EXPECT_EQ(CheckReplay(marked).verdict, ReplayVerdict::Reached);

    // This replay is only encoded and decoded, not played: its moves were recorded with the mark
    // set.
    Replay unmarked = marked;
    unmarked.Start.CurrentSpecial = false;
    EXPECT_EQ(EncodeReplay(unmarked)[FlagsAt], 0);
    EXPECT_EQ(DecodeReplay(EncodeReplay(unmarked)), unmarked);

    // Version 1 had no such bit.
    Bytes first = bytes;
    // The CRC is made right again, so the refusal comes from the flag and not from the checksum.
    first[4] = 1;
    EXPECT_FALSE(DecodeReplay(Resealed(first)));
}

TEST(ReplayFile, VersionOneFilesStillReadAndPlayAsBefore)
{
    // The same file in version 1: only the version byte and the CRC differ.
    for (bool loaded : {false, true}) {
        const Replay replay = PlayedReplay(loaded);
        Bytes first = EncodeReplay(replay);
        first[4] = 1;
        first = Resealed(first);
        // Equality holds because a decoded replay does not differ by the version it was read from.
        EXPECT_EQ(DecodeReplay(first), replay);
    }

    // Files written before version 2, as they were kept.
    const struct {
        const char* name;
        ReplayVerdict verdict;
    } kept[] = {
        {"new-stopped", ReplayVerdict::Reached},
        {"advanced-loaded", ReplayVerdict::Reached},
        {"pentix-auto", ReplayVerdict::Reached},
        {"color-lost", ReplayVerdict::Reached},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(k.name);
        const auto replay = LoadReplay(std::string(BRIKKON_TEST_SOURCE_DIR) + "/tests/fuzz/corpus/replay/" + k.name + ".bkr");
        ASSERT_TRUE(replay);
        EXPECT_FALSE(replay->Start.CurrentSpecial);
        EXPECT_EQ(CheckReplay(*replay).verdict, k.verdict);
        // Written again, in the current version.
        const Bytes again = EncodeReplay(*replay);
        // Encoding writes version 2 whatever version the replay came from.
        EXPECT_EQ(again[4], 2);
        EXPECT_EQ(DecodeReplay(again), replay);
    }
}

TEST(ReplayFile, EventStreamsOutsideTheRulesAreRefused)
{
    // 0x1B is kind 11, one past the turn back. Five 0x80 bytes and 0x02 give 2 x 2^35 = 2^36, and
    // without the four kind bits that is a delta of 2^32, one too many. In a ten-byte word the
    // last byte starts at bit 63, so 0x02 there would be bit 64. 0x92 0x00 has the same value as
    // the single byte 0x12.
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"an unknown kind", {0x1B}},
        {"the last kind", {0x1F}},
        {"a word cut short", {0x80}},
        {"a settings byte missing", {0x17}},
        {"settings without a difficulty", {0x17, 0x04}},
        {"settings with unused bits", {0x17, 0x41}},
        {"a time past 32 bits", {0x80, 0x80, 0x80, 0x80, 0x80, 0x02}},
        {"times that add up past 32 bits", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x12}},
        {"a word longer than 64 bits", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
        {"a word with bits past 64", {0x82, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}},
        // The same event in more bytes than it needs would not come back
        // byte for byte.
        {"a word with a needless byte", {0x92, 0x00}},
        {"a zero word with a needless byte", {0x80, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeReplay(WithEvents(c.stream))) << c.name;
    // This word is delta 0xFFFFFFFF with kind 2. Its acceptance also shows that the files
    // WithEvents builds are otherwise valid, so the refusals above come from the streams.
    EXPECT_TRUE(DecodeReplay(WithEvents({0xF2, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})));  // the latest time there is
}

}  // namespace
}  // namespace brikkon
