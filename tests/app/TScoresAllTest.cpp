/*
 * Checks the score table as a block of 980 bytes: seven variants of 140, each with five ranks of
 * 28. An entry is a length byte, 20 bytes of name, three unused bytes and a little-endian score at
 * offset 24. The tests write through the setters and inspect ToBytes, or feed bytes in and ask the
 * getters. The file round trips, short input, name encoding and reset of one variant all rest on
 * these offsets, so a change of layout breaks several tests at once.
 */
#include "app/TScoresAll.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace brikkon {
namespace {

// Since 7 is odd, 256 neighbouring bytes are all different, so data that lands at a shifted
// position fails a comparison. Values wrap at 256: index 36 gives 253 and index 37 gives 4.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + 1);
    return bytes;
}

TEST(TScoresAll, EntryOfVariantAndRankLiesAtItsOffset)
{
    TScoresAll scores;
    scores.SetName(Variant::Pentix, 3, QStringLiteral("Ann"));
    scores.SetScore(Variant::Pentix, 3, 0x89ABCDEF);
    const auto& b = scores.ToBytes();
    // Pentix is the third block and ranks count from 1, so two blocks and two entries come first:
    // 280 + 56 = 336.
    const std::size_t at = 2 * 140 + 2 * 28;
    EXPECT_EQ(b[at], 3);
    EXPECT_EQ(b[at + 1], 'A');
    EXPECT_EQ(b[at + 3], 'n');
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + at + 24, b.begin() + at + 28)),
              (std::vector<std::uint8_t>{0xEF, 0xCD, 0xAB, 0x89}));
    // The length byte, three letters and four score bytes are the eight that are not zero. This
    // also requires a new table to start zeroed and the setters to touch nothing else.
    EXPECT_EQ(std::count(b.begin(), b.end(), 0), 980 - 8);
    EXPECT_EQ(scores.Score(Variant::Pentix, 3), 0x89ABCDEFu);
}

TEST(TScoresAll, ReadingTakesTheFirst980BytesAndFailsOnlyWhenShort)
{
    struct Case {
        std::size_t size;
        bool complete;
    };
    for (const Case c : {Case{1000, true}, Case{980, true}, Case{500, false}, Case{0, false}}) {
        SCOPED_TRACE(c.size);
        TScoresAll scores;
        scores.SetScore(Variant::KidsPentix, 5, 77); // in the last entry, beyond a short file
        const auto data = Pattern(c.size);
        // Short input is reported as false but still copied as far as it goes. With 500 bytes the
        // first 500 are replaced, while the score at offset 976 keeps its 77.
        EXPECT_EQ(scores.LoadFromBytes(data), c.complete);
        const auto& b = scores.ToBytes();
        const std::size_t copied = std::min<std::size_t>(c.size, 980);
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + copied, b.begin()));
        if (!c.complete) {
            EXPECT_EQ(scores.Score(Variant::KidsPentix, 5), 77u);
        }
    }
}

TEST(TScoresAll, FileKeepsEveryByteIncludingUnusedOnes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("bk.scr");
    TScoresAll written;
    // The pattern also fills the three unused bytes of the entries, which no getter shows, so only
    // the comparison of whole blocks can tell that they survive.
    ASSERT_TRUE(written.LoadFromBytes(Pattern(980)));
    ASSERT_TRUE(written.SaveToFile(name));
    EXPECT_EQ(QFileInfo(name).size(), 980);

    TScoresAll read;
    EXPECT_TRUE(read.LoadFromFile(name));
    EXPECT_EQ(read.ToBytes(), written.ToBytes());
    // A load that cannot open its file must leave the table loaded before it unchanged.
    EXPECT_FALSE(read.LoadFromFile(dir.filePath("missing.scr")));
    EXPECT_EQ(read.ToBytes(), written.ToBytes());
}

// What Windows-1252 holds keeps the old single-byte layout; any other name
// goes in UTF-8, cut after the last whole character that fits the field.
TEST(TScoresAll, NamesKeepEveryCharacterThroughTheFile)
{
    // `bytes` is the stored field without its length byte; `readBack` differs from `name` only
    // where the name was cut.
    struct Case {
        QString name;
        QByteArray bytes;
        QString readBack;
    };
    // Ten letters of two bytes fill the 20-byte field exactly. An 'a' in front pushes out the last
    // letter and leaves 19 bytes; an 'x' behind is itself dropped.
    const QString cyrillicTen = QStringLiteral(u"Александра");
    const Case cases[] = {
        {QStringLiteral("Anna"), "Anna", QStringLiteral("Anna")},
        {QStringLiteral(u"Zoë €5 Œ"), "Zo\xEB \x80" "5 \x8C", QStringLiteral(u"Zoë €5 Œ")},
        {QStringLiteral(u"€uro"), "\x80uro", QStringLiteral(u"€uro")},
        {QStringLiteral(u"Łukasz"), "\xC5\x81ukasz", QStringLiteral(u"Łukasz")},
        {QStringLiteral(u"Игрок"), QStringLiteral(u"Игрок").toUtf8(), QStringLiteral(u"Игрок")},
        {QStringLiteral(u"Ελένη"), QStringLiteral(u"Ελένη").toUtf8(), QStringLiteral(u"Ελένη")},
        {QStringLiteral(u"日本 😀x"), QStringLiteral(u"日本 😀x").toUtf8(), QStringLiteral(u"日本 😀x")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst", QStringLiteral("abcdefghijklmnopqrst")},
        // 21 bytes in UTF-8: the last letter does not fit whole.
        {u'a' + cyrillicTen, (u'a' + cyrillicTen.left(9)).toUtf8(), u'a' + cyrillicTen.left(9)},
        {cyrillicTen + u'x', cyrillicTen.toUtf8(), cyrillicTen},
        // Its Windows-1252 bytes happen to be valid UTF-8 ("é").
        {QStringLiteral(u"Ã©"), "\xC3\xA9", QStringLiteral(u"Ã©")},
        {QStringLiteral(u"Ã©abcdefghijklmnopqr"), "\xC3\xA9" "abcdefghijklmnopqr", QStringLiteral(u"Ã©abcdefghijklmnopqr")},
        {QStringLiteral(u"\uFEFFAnn"), "\xEF\xBB\xBF" "Ann", QStringLiteral(u"\uFEFFAnn")},
        {QString(), "", QString()},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("bk.scr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TScoresAll scores;
        scores.SetName(Variant::Tetris, 1, c.name);
        const auto& b = scores.ToBytes();
        // The length byte counts stored bytes, not characters: "Łukasz" has six letters but a
        // length of 7.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.data() + 1), b[0]), c.bytes);
        ASSERT_TRUE(scores.SaveToFile(file));
        TScoresAll read;
        ASSERT_TRUE(read.LoadFromFile(file));
        EXPECT_EQ(read.Name(Variant::Tetris, 1), c.readBack);
    }
}

// Files written before hold Windows-1252; a field is UTF-8 only when its
// bytes are valid UTF-8, not all below 128 and not a text the code page
// would have held.
TEST(TScoresAll, NameFieldIsReadAsUtf8OnlyWhenItIsValidUtf8)
{
    struct Case {
        QByteArray bytes;
        QString name;
    };
    // "J\xC3\xB6rg" is valid UTF-8 for "Jörg", but the code page holds that text, so the writer
    // would have stored F6; the field is therefore read byte by byte. "Ł" is not in the code page,
    // so C5 81 is read as UTF-8.
    const Case cases[] = {
        {"J\xF6rg", QStringLiteral(u"Jörg")},
        {"\x80\x8A\x9F", QStringLiteral(u"€ŠŸ")},
        {"a\x81", QStringLiteral(u"a\u0081")},
        {"J\xC3\xB6rg", QStringLiteral(u"JÃ¶rg")},
        {"\xC5\x81ukasz", QStringLiteral(u"Łukasz")},
        {"\xC0\xAF", QStringLiteral(u"À¯")},        // an overlong form
        {"\xED\xA0\x80", QStringLiteral(u"í\u00A0€")}, // a surrogate
        {"ab\xD0", QStringLiteral(u"abÐ")},           // cut inside a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        std::vector<std::uint8_t> data(980);
        data[0] = std::uint8_t(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + 1);
        TScoresAll scores;
        scores.LoadFromBytes(data);
        EXPECT_EQ(scores.Name(Variant::Tetris, 1), c.name);
    }
}

TEST(TScoresAll, DamagedLengthByteReadsAtMostTheTwentyCharacters)
{
    auto bytes = Pattern(980);
    // Bytes 1 to 20 of the pattern run from 8 to 141. The last two, 134 and 141, are continuation
    // bytes without a lead, so the field is not UTF-8 and gives one character per byte, 20 in all.
    bytes[0] = 200;
    TScoresAll scores;
    scores.LoadFromBytes(bytes);
    EXPECT_EQ(scores.Name(Variant::Tetris, 1).size(), 20);
}

TEST(TScoresAll, ShorterNameLeavesTheRestOfTheFieldAsItWas)
{
    TScoresAll scores;
    scores.SetName(Variant::AdvancedTetris, 1, QStringLiteral("Bartholomew"));
    scores.SetName(Variant::AdvancedTetris, 1, QStringLiteral("Al"));
    EXPECT_EQ(scores.Name(Variant::AdvancedTetris, 1), QStringLiteral("Al"));
    // Offset 140 starts the second variant, 1 skips the length byte and 2 reaches the third
    // letter, still the 'r' of "Bartholomew".
    EXPECT_EQ(scores.ToBytes()[140 + 1 + 2], 'r');
}

TEST(TScoresAll, ResetFillsOneVariantWithAnonymousZeros)
{
    TScoresAll scores;
    scores.LoadFromBytes(Pattern(980));
    // This has to be a copy, not a reference, to keep the bytes from before the reset.
    const auto before = scores.ToBytes();
    scores.ResetVariant(Variant::Pentix);
    for (int rank = 1; rank <= 5; ++rank) {
        EXPECT_EQ(scores.Name(Variant::Pentix, rank), QStringLiteral("Anonymous"));
        EXPECT_EQ(scores.Score(Variant::Pentix, rank), 0u);
    }
    const auto& after = scores.ToBytes();
    // The Pentix block is bytes 280 to 419; both sides of it must stay as loaded.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 280, after.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 420, before.end(), after.begin() + 420));
}

} // namespace
} // namespace brikkon
