#pragma once

#include "core/Variant.h"
#include "protocol/NameEncoding.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace brikkon {

// The five best results of each of the seven variants. The table holds
// exactly the bytes of the best-scores file, so that a load followed by a
// save reproduces every byte, including the ones the game never looks at.
class TScoresAll {
public:
    static constexpr int VariantCount = brikkon::VariantCount;
    static constexpr int RankCount = 5;
    static constexpr std::size_t EntrySize = 28;
    static constexpr std::size_t MaxNameLength = NameFieldSize; // bytes
    static constexpr std::size_t FileSize = VariantCount * RankCount * EntrySize; // 980

    using Bytes = std::array<std::uint8_t, FileSize>;

    // Copies up to FileSize bytes over the start of the table. True only when
    // at least FileSize bytes were given; extra bytes are ignored.
    bool LoadFromBytes(std::span<const std::uint8_t> data);
    const Bytes& ToBytes() const { return Table; }

    // File wrappers; neither reports why it failed.
    bool LoadFromFile(const QString& name);
    bool SaveToFile(const QString& name) const;

    // rank 1..5 (1 is the best).
    std::uint32_t Score(Variant variant, int rank) const;
    QString Name(Variant variant, int rank) const;
    void SetScore(Variant variant, int rank, std::uint32_t score);
    // Names are written as NameEncoding.h says: the first MaxNameLength
    // characters in Windows-1252, or as much of the name as fits in UTF-8
    // when the code page cannot hold it. Bytes past the new length are left.
    void SetName(Variant variant, int rank, const QString& name);
    // What SetName keeps of `name`, as Name then gives it back.
    static QString KeptName(const QString& name);

    // The rank a new score would take (equal scores go below), or 0 when it
    // does not enter the table. Scores compare unsigned.
    int RankFor(Variant variant, std::uint32_t score) const;
    // Moves ranks `rank`..4 one down (rank 5 is lost), copying whole entries,
    // and stores score at `rank`; the name there keeps its old text.
    void Insert(Variant variant, int rank, std::uint32_t score);
    // Every entry of the variant becomes "Anonymous" with score 0.
    void ResetVariant(Variant variant);

private:
    std::size_t Offset(Variant variant, int rank) const;

    Bytes Table{};
};

} // namespace brikkon
