/*
 * Keeps the best scores as the raw bytes of their file and decodes an entry whenever it is read,
 * so loading and saving need no conversion. Each variant owns a run of RankCount entries, highest
 * score first; an entry starts with a name length byte and the name's characters, with the score
 * at byte 24. A new result goes through RankFor, Insert and then SetName, because Insert leaves
 * the previous holder's name in the freed entry.
 */
#include "shell/TScoresAll.h"

#include "shell/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace brikkon {

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the code page is Latin-1. The
// five bytes the code page leaves unassigned stand for the C1 control of the
// same number, so every byte of a file decodes and encodes back to itself.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t DecodeByte(std::uint8_t b)
{
    return b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : char16_t(b);
}

// The reverse of DecodeByte: U+0153 is found at index 28 and becomes 0x9C. A character outside the
// code page becomes a question mark.
std::uint8_t EncodeCodePoint(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return std::uint8_t(c);
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c)
            return std::uint8_t(0x80 + i);
    return '?';
}

constexpr std::size_t ScoreOffset = 24;

} // namespace

// Short data still overwrites the front of the table before false is returned; bytes past FileSize
// are ignored.
bool TScoresAll::LoadFromBytes(std::span<const std::uint8_t> data)
{
    const std::size_t n = std::min(data.size(), FileSize);
    std::copy_n(data.begin(), n, Table.begin());
    return data.size() >= FileSize;
}

bool TScoresAll::LoadFromFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.read(qint64(FileSize));
    return LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                   std::size_t(data.size())));
}

bool TScoresAll::SaveToFile(const QString& name) const
{
    return WriteFileAtomically(name, QByteArrayView(Table.data(), qsizetype(Table.size())));
}

// Variants count from 0 and ranks from 1. Nothing is range-checked here, so callers must pass
// valid numbers.
std::size_t TScoresAll::Offset(int variant, int rank) const
{
    return std::size_t(variant) * RankCount * EntrySize + std::size_t(rank - 1) * EntrySize;
}

std::uint32_t TScoresAll::Score(int variant, int rank) const
{
    const std::uint8_t* p = Table.data() + Offset(variant, rank) + ScoreOffset;
    // Lowest byte first, whatever the machine's byte order: 10 27 00 00 in hex reads as 10000.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

void TScoresAll::SetScore(int variant, int rank, std::uint32_t score)
{
    std::uint8_t* p = Table.data() + Offset(variant, rank) + ScoreOffset;
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(score >> (8 * i));
}

QString TScoresAll::Name(int variant, int rank) const
{
    const std::uint8_t* p = Table.data() + Offset(variant, rank);
    // A damaged file may claim more than the field holds.
    const std::size_t length = std::min<std::size_t>(p[0], MaxNameLength);
    QString name;
    name.reserve(qsizetype(length));
    for (std::size_t i = 0; i < length; ++i)
        name.append(QChar(DecodeByte(p[1 + i])));
    return name;
}

// Cuts the name at MaxNameLength characters. Bytes past the new length keep their old contents,
// which the length byte hides from Name.
void TScoresAll::SetName(int variant, int rank, const QString& name)
{
    std::uint8_t* p = Table.data() + Offset(variant, rank);
    std::size_t length = 0;
    for (char32_t c : name.toUcs4()) {
        if (length == MaxNameLength)
            break;
        p[1 + length++] = EncodeCodePoint(c);
    }
    p[0] = std::uint8_t(length);
}

// An equal score ranks below the earlier one: against 900, 500 and 300, a new 500 gets rank 3.
// Zero means no place.
int TScoresAll::RankFor(int variant, std::uint32_t score) const
{
    for (int rank = 1; rank <= RankCount; ++rank)
        if (Score(variant, rank) < score)
            return rank;
    return 0;
}

void TScoresAll::Insert(int variant, int rank, std::uint32_t score)
{
    // Runs from the bottom up so that each entry is copied before it is overwritten; the last one
    // drops out. The rank must be at least 1.
    for (int r = RankCount - 1; r >= rank; --r)
        std::memcpy(Table.data() + Offset(variant, r + 1), Table.data() + Offset(variant, r), EntrySize);
    SetScore(variant, rank, score);
}

void TScoresAll::ResetVariant(int variant)
{
    for (int rank = 1; rank <= RankCount; ++rank) {
        SetName(variant, rank, QStringLiteral("Anonymous"));
        SetScore(variant, rank, 0);
    }
}

} // namespace brikkon
