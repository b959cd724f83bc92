/*
 * Keeps the best scores as raw file bytes and reads or writes single entries in place. The
 * accessors find their entry through Offset, and names pass through the field encoding in both
 * directions. For a new result, RankFor gives the rank, Insert makes room and stores the score,
 * and SetName then replaces the name left there.
 */
#include "app/TScoresAll.h"

#include "app/AtomicFile.h"
#include "protocol/NameEncoding.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace brikkon {

namespace {

// An entry is a length byte, the name from byte 1, and the score in bytes 24 to 27.
constexpr std::size_t ScoreOffset = 24;

// Every character the field holds, a leading U+FEFF too (QString's own
// conversion drops it, and the name would no longer be the one stored).
QString FromUtf8(const std::string& utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

std::string FieldBytes(const QString& name)
{
    return EncodeFieldText(name.toStdString(), TScoresAll::MaxNameLength);
}

} // namespace

bool TScoresAll::LoadFromBytes(std::span<const std::uint8_t> data)
{
    const std::size_t n = std::min(data.size(), FileSize);
    // Short data still replaces the front of the table, although the result is then false; the
    // bytes behind it stay as they were.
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

std::size_t TScoresAll::Offset(Variant variant, int rank) const
{
    // Ranks count from 1: variant number 2 at rank 3 starts at 2 * 5 * 28 + 2 * 28 = 336.
    return std::size_t(VariantNumber(variant)) * RankCount * EntrySize + std::size_t(rank - 1) * EntrySize;
}

std::uint32_t TScoresAll::Score(Variant variant, int rank) const
{
    const std::uint8_t* p = Table.data() + Offset(variant, rank) + ScoreOffset;
    // Lowest byte first, whatever the machine's own order: 1000 is stored as E8 03 00 00.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

void TScoresAll::SetScore(Variant variant, int rank, std::uint32_t score)
{
    std::uint8_t* p = Table.data() + Offset(variant, rank) + ScoreOffset;
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(score >> (8 * i));
}

QString TScoresAll::Name(Variant variant, int rank) const
{
    const std::uint8_t* p = Table.data() + Offset(variant, rank);
    // A damaged file may claim more than the field holds.
    const std::size_t length = std::min<std::size_t>(p[0], MaxNameLength);
    return FromUtf8(DecodeFieldText(std::string_view(reinterpret_cast<const char*>(p + 1), length)));
}

QString TScoresAll::KeptName(const QString& name)
{
    return FromUtf8(DecodeFieldText(FieldBytes(name)));
}

void TScoresAll::SetName(Variant variant, int rank, const QString& name)
{
    std::uint8_t* p = Table.data() + Offset(variant, rank);
    const std::string bytes = FieldBytes(name);
    std::copy(bytes.begin(), bytes.end(), p + 1);
    p[0] = std::uint8_t(bytes.size());
}

int TScoresAll::RankFor(Variant variant, std::uint32_t score) const
{
    // With 500, 300, 300, 100, 0 in the table, a score of 300 gets rank 4, and a score of 0 gets
    // none.
    for (int rank = 1; rank <= RankCount; ++rank)
        if (Score(variant, rank) < score)
            return rank;
    return 0;
}

void TScoresAll::Insert(Variant variant, int rank, std::uint32_t score)
{
    // Runs from the bottom up so that each entry is copied before it is overwritten: for rank 2, 4
    // goes to 5, 3 to 4, then 2 to 3. At rank 5 nothing moves. RankFor's 0 must not be passed in,
    // as Offset subtracts 1 from the rank.
    for (int r = RankCount - 1; r >= rank; --r)
        std::memcpy(Table.data() + Offset(variant, r + 1), Table.data() + Offset(variant, r), EntrySize);
    SetScore(variant, rank, score);
}

void TScoresAll::ResetVariant(Variant variant)
{
    for (int rank = 1; rank <= RankCount; ++rank) {
        SetName(variant, rank, QStringLiteral("Anonymous"));
        SetScore(variant, rank, 0);
    }
}

} // namespace brikkon
