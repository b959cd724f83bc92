/*
 * Adds finished games to running totals per variant and turns those totals into text and back.
 * Count folds one GameTally into the slot its variant number picks. ToBytes writes a magic line,
 * then one line of space-separated numbers per slot. FromBytes undoes this through ReadVariant and
 * NumberReader, whose reads must follow the very order ToBytes writes in. One bad line rejects the
 * whole text, so a caller gets complete statistics or nothing.
 */
#include "app/PlayerStatistics.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <limits>

namespace brikkon {

namespace {

constexpr QByteArrayView Magic("brikkon-statistics 1");

// Reads the whitespace-separated numbers of one line, all of them or none.
class NumberReader {
public:
    // Splits at every single space, so a doubled or trailing space leaves an empty word, which
    // Read refuses.
    explicit NumberReader(QByteArrayView line)
        : words_(line.toByteArray().split(' '))
    {
    }

    template <typename Number>
    bool Read(Number& value, Number most = std::numeric_limits<Number>::max())
    {
        if (next_ >= words_.size())
            return false;
        const QByteArray& word = words_[next_++];
        const char* end = word.constData() + word.size();
        // from_chars stops at the first character that is no digit, so "12x" is refused by the at
        // == end test; a number too large for the type comes back as an error.
        const auto [at, error] = std::from_chars(word.constData(), end, value);
        return error == std::errc() && at == end && !word.isEmpty() && value <= most;
    }
    bool AtEnd() const { return next_ == words_.size(); }

private:
    QList<QByteArray> words_;
    qsizetype next_ = 0;
};

std::optional<VariantStatistics> ReadVariant(NumberReader& in)
{
    VariantStatistics v;
    std::size_t charted = 0;
    bool read = in.Read(v.GamesPlayed) && in.Read(v.PlayMilliseconds);
    for (std::uint32_t& count : v.RowsAtOnce)
        read = read && in.Read(count);
    // The count of charted scores is bounded before it sizes the vector: with 3 games played a
    // count of 4 is refused, and 50 is the most whatever the games.
    read = read && in.Read(v.BestScore) && in.Read(v.ScoreSum) && in.Read(v.HighestLevel, 255) &&
           in.Read(charted, std::min<std::size_t>(ChartedScores, v.GamesPlayed));
    if (!read)
        return std::nullopt;
    v.LastScores.resize(charted);
    for (std::uint32_t& score : v.LastScores)
        if (!in.Read(score, v.BestScore))
            return std::nullopt;
    if (!in.AtEnd())
        return std::nullopt;
    return v;
}

}  // namespace

void GameTally::CountRemoval(int rows)
{
    // A removal of 7 rows lands in index min(7, 5) - 1 = 4, the last one; zero or fewer rows count
    // nothing.
    if (rows > 0)
        ++RowsAtOnce[static_cast<std::size_t>(std::min(rows, MostRowsAtOnce) - 1)];
}

std::uint32_t VariantStatistics::AverageScore() const
{
    return GamesPlayed == 0 ? 0 : static_cast<std::uint32_t>(ScoreSum / GamesPlayed);
}

void PlayerStatistics::Count(const GameTally& game)
{
    VariantStatistics& v = variants_[static_cast<std::size_t>(VariantNumber(game.Variant))];
    ++v.GamesPlayed;
    // A negative time counts as 0, since the unsigned cast would turn it into a huge one.
    v.PlayMilliseconds += static_cast<std::uint64_t>(std::max<std::int64_t>(game.PlayMilliseconds, 0));
    for (std::size_t n = 0; n < v.RowsAtOnce.size(); ++n)
        v.RowsAtOnce[n] += game.RowsAtOnce[n];
    v.BestScore = std::max(v.BestScore, game.Score);
    v.ScoreSum += game.Score;
    v.HighestLevel = std::max(v.HighestLevel, game.Level);
    // The oldest score leaves before the new one enters, so the list never grows past what
    // ReadVariant accepts.
    if (v.LastScores.size() == ChartedScores)
        v.LastScores.erase(v.LastScores.begin());
    v.LastScores.push_back(game.Score);
}

const VariantStatistics& PlayerStatistics::Of(Variant variant) const
{
    return variants_[static_cast<std::size_t>(VariantNumber(variant))];
}

void PlayerStatistics::Reset(Variant variant)
{
    variants_[static_cast<std::size_t>(VariantNumber(variant))] = {};
}

QByteArray PlayerStatistics::ToBytes() const
{
    QByteArray out = Magic.toByteArray() + '\n';
    for (const VariantStatistics& v : variants_) {
        // One game of 1200 points at level 3, lasting 60000 ms without removals, gives "1 60000 0
        // 0 0 0 0 1200 1200 3 1 1200".
        QList<QByteArray> words{QByteArray::number(v.GamesPlayed), QByteArray::number(v.PlayMilliseconds)};
        for (std::uint32_t count : v.RowsAtOnce)
            words << QByteArray::number(count);
        words << QByteArray::number(v.BestScore) << QByteArray::number(v.ScoreSum)
              << QByteArray::number(v.HighestLevel) << QByteArray::number(qsizetype(v.LastScores.size()));
        for (std::uint32_t score : v.LastScores)
            words << QByteArray::number(score);
        out += words.join(' ') + '\n';
    }
    return out;
}

std::optional<PlayerStatistics> PlayerStatistics::FromBytes(QByteArrayView bytes)
{
    // Without its final newline the last number may have been cut short and still look whole.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.chopped(1).toByteArray().split('\n');
    if (lines.size() != 1 + VariantCount || lines.front() != Magic)
        return std::nullopt;
    PlayerStatistics statistics;
    for (int n = 0; n < VariantCount; ++n) {
        NumberReader in(lines[n + 1]);
        std::optional<VariantStatistics> v = ReadVariant(in);
        if (!v)
            return std::nullopt;
        statistics.variants_[static_cast<std::size_t>(n)] = std::move(*v);
    }
    return statistics;
}

}  // namespace brikkon
