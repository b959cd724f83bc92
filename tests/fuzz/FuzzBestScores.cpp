// The best-scores file: any bytes fill the table without harm, and a table
// written and read again holds the same bytes, names and scores.
#include "app/TScoresAll.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace brikkon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TScoresAll table;
    table.LoadFromBytes(std::span(data, size));
    TScoresAll again;
    FUZZ_CHECK(again.LoadFromBytes(table.ToBytes()));
    FUZZ_CHECK(again.ToBytes() == table.ToBytes());
    for (int number = 0; number < TScoresAll::VariantCount; ++number) {
        const Variant variant = VariantFromNumber(number);
        for (int rank = 1; rank <= TScoresAll::RankCount; ++rank) {
            const QString name = table.Name(variant, rank);
            FUZZ_CHECK(name.size() <= qsizetype(TScoresAll::MaxNameLength));
            // A name as read stores back as itself.
            again.SetName(variant, rank, name);
            FUZZ_CHECK(again.Name(variant, rank) == name);
            FUZZ_CHECK(again.Score(variant, rank) == table.Score(variant, rank));
        }
    }
    return 0;
}
