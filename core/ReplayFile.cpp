/*
 * Turns a Replay into bytes and back, and saves or loads those bytes as a file. EncodeReplay
 * writes the fields through a Writer in one fixed order and closes with a checksum. DecodeReplay
 * tests size, magic, version and checksum before it parses, then reads the same order back through
 * a Reader. A failed read or range check is remembered in that Reader, so the helpers return
 * nothing and the caller tests it at the end. A change to the layout has to be made on both sides.
 */
#include "core/ReplayFile.h"

#include "core/AtomicWrite.h"
#include "core/RegularFile.h"
#include "core/SavedGameFile.h"
#include "core/Shapes.h"
#include "core/Utf8.h"
#include "core/WellLimits.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace brikkon {

namespace {

constexpr std::array<std::uint8_t, 4> Magic{'B', 'K', 'R', 0x1A};
// Version 2 added SpecialFlag; version 1 files still read, without it.
constexpr std::uint8_t Version = 2;
constexpr std::uint8_t FirstVersion = 1;
constexpr std::uint8_t LoadedFlag = 1;
constexpr std::uint8_t SpecialFlag = 2;  // ReplayStart::CurrentSpecial
// Longer than any saved game, so a length above it is damage.
constexpr std::uint32_t MaxSavedGameBytes = 4096;
constexpr int MaxUnit = 1000;

// The table holds the result of eight shift steps for each byte value, so the input needs one
// lookup a byte. Entry 128 shifts down to 1 in seven steps and the eighth leaves 0xEDB88320. Empty
// input gives 0, as the two inversions cancel.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

class Writer {
public:
    void Byte(std::uint8_t v) { out_.push_back(v); }
    // Lowest byte first whatever the machine's own order: 1000 in two bytes is E8 03. Bits above
    // that width are dropped.
    void Fixed(std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits a byte, lowest group first, with the top bit set on all but the last: 300 becomes
    // AC 02. Zero still takes one byte.
    void Varint(std::uint64_t v)
    {
        while (v >= 0x80) {
            out_.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(v));
    }
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t>& Out() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

// Every read checks what is left first; a failed read poisons the reader.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    bool Ok() const { return ok_; }
    // After a failure nothing counts as left, so later reads of a byte or more fail too and loops
    // that wait for the end stop.
    std::size_t Left() const { return ok_ ? in_.size() - at_ : 0; }

    std::uint64_t Fixed(int bytes)
    {
        if (Left() < std::size_t(bytes))
            return Fail();
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= std::uint64_t(in_[at_++]) << (8 * i);
        return v;
    }
    // Only the shortest form of a value, which is what Writer writes: a
    // file that reads gives the same bytes back when written again.
    std::uint64_t Varint()
    {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (Left() == 0)
                return Fail();
            const std::uint8_t b = in_[at_++];
            // A zero byte after the first adds nothing, so 80 00 is refused as a longer form of 0.
            // The tenth byte, at shift 63, has room for one bit; more would overflow 64 bits or
            // ask for an eleventh byte.
            if ((b == 0 && shift > 0) || (shift == 63 && b > 1))
                return Fail();
            v |= std::uint64_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return v;
        }
        return Fail();
    }
    // The span points into the reader's input, which has to outlive it. Comparing n with what is
    // left, not adding it to at_, keeps a huge length from wrapping around.
    std::span<const std::uint8_t> Bytes(std::size_t n)
    {
        if (Left() < n) {
            Fail();
            return {};
        }
        const auto bytes = in_.subspan(at_, n);
        at_ += n;
        return bytes;
    }
    // An out-of-range value makes the whole file unreadable.
    void Require(bool condition)
    {
        if (!condition)
            Fail();
    }

private:
    std::uint64_t Fail()
    {
        ok_ = false;
        return 0;
    }

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void ReadStart(Reader& in, std::uint8_t version, ReplayStart& start, bool& loaded)
{
    const auto flags = in.Fixed(1);
    // An unknown bit is refused, not ignored: flags of 2 fail in version 1 and pass this check in
    // version 2.
    const std::uint64_t known = version == FirstVersion ? LoadedFlag : LoadedFlag | SpecialFlag;
    in.Require((flags & ~known) == 0);
    loaded = (flags & LoadedFlag) != 0;
    start.CurrentSpecial = (flags & SpecialFlag) != 0;
    const int variantNumber = int(in.Fixed(1));
    start.RowCount = int(in.Fixed(1));
    start.ColCount = int(in.Fixed(1));
    GameSettings& s = start.Settings;
    s.StartLevel = int(in.Fixed(1));
    s.Difficulty = int(in.Fixed(1));
    // Stays a number until the range check, so that a 2 is refused instead of becoming true and
    // being written back as 1.
    const auto showNext = in.Fixed(1);
    s.BlockSet = int(in.Fixed(1));
    s.PointUnit = int(in.Fixed(2));
    s.LineUnit = int(in.Fixed(2));
    start.Seed = in.Fixed(8);
    in.Require(IsVariantNumber(variantNumber) && WellLimits::Fits(start.RowCount, start.ColCount) &&
               s.StartLevel >= 1 && s.StartLevel <= 10 && s.Difficulty >= 1 && s.Difficulty <= 3 && showNext <= 1 &&
               s.BlockSet <= 7 && s.PointUnit >= 1 && s.PointUnit <= MaxUnit && s.LineUnit >= 1 &&
               s.LineUnit <= MaxUnit);
    // Reached even when the check above failed, so the conversion then gets 0 and not the refused
    // number.
    start.Variant = VariantFromNumber(in.Ok() ? variantNumber : 0);
    s.ShowNextFigure = showNext == 1;
    // The mark only where it changes the first figure, as the game records it.
    in.Require(!start.CurrentSpecial || (!loaded && HasSpecialFigures(start.Variant)));
}

void ReadSavedGame(Reader& in, ReplayStart& start)
{
    const auto length = in.Fixed(4);
    in.Require(length >= 1 && length <= MaxSavedGameBytes);
    const auto bytes = in.Bytes(std::size_t(length));
    if (!in.Ok())
        return;
    // The saved game must be one the game loads, of the start's own variant
    // and size.
    const std::optional<GameSnapshot> game = DecodeGame(bytes);
    // The start repeats facts the saved game also holds, and both must agree: a start of 20 rows
    // with a game of 22 is refused.
    in.Require(game && game->Variant == start.Variant && game->RowCount == start.RowCount &&
               game->ColCount == start.ColCount && game->BlockSet == start.Settings.BlockSet &&
               game->ShowNextFigure == start.Settings.ShowNextFigure);
    start.SavedGame.assign(bytes.begin(), bytes.end());
}

void ReadEvents(Reader& in, std::size_t maxEvents, std::vector<ReplayEvent>& events)
{
    const auto length = in.Fixed(4);
    in.Require(length <= in.Left());
    // Events get a reader of their own, so one cut short fails at the stream's end instead of
    // taking the bytes after it. The outer reader takes over that failure below the loop.
    Reader stream(in.Bytes(in.Ok() ? std::size_t(length) : 0));
    std::uint64_t time = 0;
    // At least one byte an event: the stream's length bounds their number.
    events.reserve(std::min<std::size_t>(std::size_t(length), 1u << 16));
    while (in.Ok() && stream.Ok() && stream.Left() > 0) {
        const std::uint64_t word = stream.Varint();
        // The low four bits are the kind, the rest the time since the previous event: 323 is kind
        // 3 after 20 ms.
        const auto kind = static_cast<int>(word & 15);
        // The sum is at most UINT32_MAX before each addition and a delta has at most 60 bits, so
        // 64 bits can't wrap before the next line checks it.
        time += word >> 4;
        stream.Require(kind < ReplayEventKinds && time <= UINT32_MAX);
        ReplayEvent event{std::uint32_t(time), static_cast<ReplayEventKind>(kind), 0};
        if (event.kind == ReplayEventKind::Settings) {
            event.arg = std::uint8_t(stream.Fixed(1));
            // Only whether the byte unpacks matters here; the result is dropped, and ReplayRunner
            // unpacks it again when it applies the event.
            GameSettings unpacked;
            stream.Require(UnpackRuleSettings(event.arg, unpacked));
        }
        stream.Require(events.size() < maxEvents);
        if (stream.Ok())
            events.push_back(event);
    }
    in.Require(stream.Ok());
}

}  // namespace

std::uint32_t ReplayCrc32(std::span<const std::uint8_t> bytes) { return Crc32(bytes); }

bool HasReplayMagic(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= Magic.size() && std::equal(Magic.begin(), Magic.end(), bytes.begin());
}

bool IsReplayFile(const std::filesystem::path& path)
{
    const auto start = ReadRegularFileStart(path, Magic.size());
    return start && HasReplayMagic(*start);
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay)
{
    Writer out;
    const ReplayStart& start = replay.Start;
    const GameSettings& s = start.Settings;
    out.Bytes(Magic);
    out.Byte(Version);
    out.Byte(std::uint8_t((start.Loaded() ? LoadedFlag : 0) | (start.CurrentSpecial ? SpecialFlag : 0)));
    out.Byte(std::uint8_t(VariantNumber(start.Variant)));
    out.Byte(std::uint8_t(start.RowCount));
    out.Byte(std::uint8_t(start.ColCount));
    out.Byte(std::uint8_t(s.StartLevel));
    out.Byte(std::uint8_t(s.Difficulty));
    out.Byte(s.ShowNextFigure ? 1 : 0);
    out.Byte(std::uint8_t(s.BlockSet));
    out.Fixed(std::uint64_t(s.PointUnit), 2);
    out.Fixed(std::uint64_t(s.LineUnit), 2);
    out.Fixed(start.Seed, 8);
    out.Fixed(std::uint64_t(replay.Recorded), 8);
    // Whole characters only, so that a long or damaged name never makes the
    // whole replay unreadable.
    const std::string_view player = WholeUtf8Prefix(replay.Player, Replay::MaxPlayerBytes);
    out.Byte(std::uint8_t(player.size()));
    out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(player.data()), player.size()));
    if (start.Loaded()) {
        out.Fixed(start.SavedGame.size(), 4);
        out.Bytes(start.SavedGame);
    }
    out.Fixed(replay.Result.Score, 4);
    out.Fixed(std::uint64_t(replay.Result.Level), 2);
    // The cast keeps a negative value's bits in four bytes: -1 is FF FF FF FF, and DecodeReplay
    // casts back the same way.
    out.Fixed(std::uint32_t(replay.Result.ToGo), 4);
    out.Fixed(replay.Result.Figures, 4);

    Writer stream;
    std::uint32_t time = 0;
    for (const ReplayEvent& event : replay.Events) {
        // Times must not decrease: a step back wraps to a huge delta, which ReadEvents refuses as
        // the running time passes UINT32_MAX. The kind must fit in four bits or it would spill
        // into the delta.
        stream.Varint((std::uint64_t(event.time - time) << 4) | std::uint64_t(event.kind));
        time = event.time;
        if (event.kind == ReplayEventKind::Settings)
            stream.Byte(event.arg);
    }
    out.Fixed(stream.Out().size(), 4);
    out.Bytes(stream.Out());
    // The checksum is worked out before Fixed appends it, so it covers everything from the magic
    // to the last event but not itself.
    out.Fixed(Crc32(out.Out()), 4);
    return std::move(out.Out());
}

std::optional<Replay> DecodeReplay(std::span<const std::uint8_t> bytes, std::size_t maxEvents)
{
    // The size is tested first because the later tests index the version byte and split off the
    // last four: magic, version and checksum need nine bytes.
    if (bytes.size() < Magic.size() + 1 + 4 || bytes.size() > MaxReplayFileBytes || !HasReplayMagic(bytes) ||
        bytes[Magic.size()] < FirstVersion || bytes[Magic.size()] > Version)
        return std::nullopt;
    const std::uint8_t version = bytes[Magic.size()];
    const auto body = bytes.first(bytes.size() - 4);
    Reader crc(bytes.last(4));
    if (crc.Fixed(4) != Crc32(body))
        return std::nullopt;

    Reader in(body.subspan(Magic.size() + 1));
    Replay replay;
    bool loaded = false;
    ReadStart(in, version, replay.Start, loaded);
    replay.Recorded = std::int64_t(in.Fixed(8));
    const auto playerBytes = in.Bytes(std::size_t(in.Fixed(1)));
    replay.Player.assign(playerBytes.begin(), playerBytes.end());
    in.Require(replay.Player.size() <= Replay::MaxPlayerBytes && IsValidUtf8(replay.Player));
    if (loaded && in.Ok())
        ReadSavedGame(in, replay.Start);
    replay.Result.Score = std::uint32_t(in.Fixed(4));
    replay.Result.Level = int(in.Fixed(2));
    replay.Result.ToGo = std::int32_t(std::uint32_t(in.Fixed(4)));
    replay.Result.Figures = std::uint32_t(in.Fixed(4));
    in.Require(replay.Result.Level >= 1 && replay.Result.Level <= 255);
    if (in.Ok())
        ReadEvents(in, maxEvents, replay.Events);
    // The body stops short of the checksum, so nothing left means the events ended exactly where
    // the checksum begins.
    if (!in.Ok() || in.Left() != 0)
        return std::nullopt;
    return replay;
}

bool SaveReplay(const std::filesystem::path& path, const Replay& replay)
{
    return WriteBytesAtomically(path, EncodeReplay(replay));
}

std::optional<Replay> LoadReplay(const std::filesystem::path& path, std::size_t maxEvents)
{
    const auto bytes = ReadRegularFile(path, MaxReplayFileBytes);
    if (!bytes)
        return std::nullopt;
    return DecodeReplay(*bytes, maxEvents);
}

}  // namespace brikkon
