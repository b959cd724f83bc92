/*
 * Checks the settings store from both ends: values written through keys must come back from the
 * text form with their types, and damaged text must give whatever part of it still reads. The
 * tests build a store, or raw text, pass it through Parse and Serialize, and compare the values,
 * their order and the number of keys. The later tests go through real files in a temporary folder
 * and tell apart a missing file, an unreadable one and a save that fails part-way.
 */
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <limits>

namespace brikkon {
namespace {

const QString Key = QStringLiteral("Software\\Quillmark Ltd.\\Brikkon\\4.0");

TEST(SettingsStore, TextFormKeepsEveryValueAndItsType)
{
    SettingsStore store;
    SettingsKey& k = store.CreateKey(Key);
    // Holds what the line format itself uses (quotes, backslash, brackets, equals sign, newline)
    // besides a tab, a DEL character and letters outside ASCII; the emoji takes two UTF-16 units
    // in a QString.
    const QString awkward = QStringLiteral(u"a \"quoted\" C:\\path\nnew line\ttab é 😀 [x]=\x7F");
    k.WriteString("Awkward", awkward);
    k.WriteString("Empty", QString());
    k.WriteInteger("Min", std::numeric_limits<std::int32_t>::min());
    k.WriteInteger("Max", std::numeric_limits<std::int32_t>::max());
    k.WriteBool("Yes", true);
    k.WriteBool("No", false);
    k.WriteDate("When", 45321.123456789012);
    store.CreateKey("Other\\Key").WriteString("\"odd name\"", "v");

    const SettingsStore back = SettingsStore::Parse(store.Serialize());
    const SettingsKey* b = back.OpenKey(Key);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Values(), k.Values());
    EXPECT_EQ(b->ReadDate("When"), 45321.123456789012);
    EXPECT_EQ(back.OpenKey("Other\\Key")->ReadString("\"odd name\""), QStringLiteral("v"));
}

TEST(SettingsStore, ValueOfAnotherTypeReadsAsAbsent)
{
    SettingsStore store;
    SettingsKey& k = store.CreateKey(Key);
    k.WriteString("S", "1");
    k.WriteInteger("I", 1);
    k.WriteBool("B", true);
    k.WriteDate("D", 1.0);
    // The text 1 is not converted to the number 1, nor the number to true: a reader has to ask for
    // the type that was written.
    EXPECT_FALSE(k.ReadInteger("S"));
    EXPECT_FALSE(k.ReadBool("I"));
    EXPECT_FALSE(k.ReadDate("I"));
    EXPECT_FALSE(k.ReadInteger("B"));
    EXPECT_FALSE(k.ReadString("D"));
    EXPECT_FALSE(k.ReadString("Missing"));
    EXPECT_EQ(k.ReadString("s"), QStringLiteral("1")); // names ignore case
}

TEST(SettingsStore, DamagedLinesAreSkippedAndTheRestIsRead)
{
    // Four of these values survive. 2147483648 is one more than a 32-bit integer holds, BadEscape
    // has an unknown escape, and text after a closing quote spoils its line. Line ends are mixed,
    // with and without a carriage return, and both forms read.
    const QByteArray text =
        "\"Orphan\"=\"before any key\"\n"
        "[Software\\Quillmark Ltd.\\Brikkon\\4.0]\r\n"
        "\"Good\"=\"text\"\r\n"
        "\"Unclosed\"=\"text\n"
        "\"BadEscape\"=\"a\\qb\"\n"
        "\"Junk\"=\"a\"b\n"
        "\"Big\"=int:2147483648\n"
        "\"NotANumber\"=int:12a\n"
        "\"Nan\"=date:nan\n"
        "\"NoValue\"=\n"
        "garbage line\n"
        "\"\"=\"empty name\"\n"
        "\"Flag\"=bool:7\n"
        "\"Num\"=int:-5\n"
        "\"Day\"=date:1.5\n"
        "[Broken header\n"
        "\"Lost\"=\"under a damaged header\"\n";
    const SettingsStore store = SettingsStore::Parse(text);
    const SettingsKey* k = store.OpenKey(Key);
    ASSERT_NE(k, nullptr);
    QStringList names;
    for (const auto& [name, value] : k->Values())
        names << name;
    EXPECT_EQ(names, (QStringList{"Good", "Flag", "Num", "Day"}));
    EXPECT_EQ(k->ReadBool("Flag"), true); // any non-zero number is true
    EXPECT_EQ(k->ReadInteger("Num"), -5);
    // The damaged header opens no key, and Lost is not added to the key before it either, as the
    // list of names shows.
    EXPECT_EQ(store.Keys().size(), 1u);
}

TEST(SettingsStore, RandomDamageNeverStopsTheReader)
{
    SettingsStore store;
    SettingsKey& k = store.CreateKey(Key);
    k.WriteString("Name", QStringLiteral(u"x\"y\\z é"));
    k.WriteInteger("Colour", 255);
    k.WriteBool("Flag", true);
    k.WriteDate("When", 4.5e4);
    const QByteArray good = store.Serialize();
    // A fixed start value gives the same 5000 damaged texts on each run, so a failure can be
    // repeated.
    std::uint32_t seed = 99;
    // Unsigned arithmetic wraps at 32 bits as the generator needs; the low eight bits are dropped
    // because they repeat after short cycles.
    const auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (int i = 0; i < 5000; ++i) {
        QByteArray damaged = good;
        for (int n = 1 + int(next() % 4); n > 0; --n)
            damaged[qsizetype(next() % std::uint32_t(damaged.size()))] = char(next());
        // What was read must come back unchanged through a save.
        const SettingsStore read = SettingsStore::Parse(damaged);
        const SettingsStore again = SettingsStore::Parse(read.Serialize());
        ASSERT_EQ(again.Keys().size(), read.Keys().size());
        for (std::size_t j = 0; j < read.Keys().size(); ++j)
            ASSERT_EQ(again.Keys()[j].second.Values(), read.Keys()[j].second.Values());
    }
}

TEST(SettingsStore, ProgramKeyComesFirstAndASaveNeverOutgrowsWhatIsRead)
{
    // Another program's key ahead of ours, its values full of raw control
    // characters, each of which is written back as a four-byte escape.
    QByteArray text = "[Other\\Program]\n";
    // 400 values of 2000 bytes make about 800,000 bytes to read, but with four bytes for each
    // character they would take over 3,200,000 if written whole.
    for (int i = 0; i < 400; ++i)
        text += "\"v" + QByteArray::number(i) + "\"=\"" + QByteArray(2000, '\x01') + "\"\n";
    text += "[" + Key.toUtf8() + "]\n\"LastName\"=\"Ann\"\n";
    ASSERT_LT(text.size(), SettingsStore::MaxFileSize);

    const SettingsStore read = SettingsStore::Parse(text);
    // Naming our key puts it ahead of the other one, so what is left out to keep within the limit
    // is taken from the other key.
    const QByteArray written = read.Serialize(Key);
    EXPECT_LE(written.size(), SettingsStore::MaxFileSize);
    EXPECT_LT(written.indexOf(Key.toUtf8()), written.indexOf("Other"));
    const SettingsStore back = SettingsStore::Parse(written);
    ASSERT_NE(back.OpenKey(Key), nullptr);
    EXPECT_EQ(back.OpenKey(Key)->ReadString("LastName"), QStringLiteral("Ann"));
    // What fits of the other key is kept as it was.
    const SettingsKey* other = back.OpenKey("other\\program");
    ASSERT_NE(other, nullptr);
    EXPECT_GT(other->Values().size(), 100u);
    EXPECT_EQ(other->ReadString("V7"), QString(2000, QChar(1)));
}

TEST(SettingsStore, ManyValuesAndKeysKeepTheirOrderAndAreFoundWhateverTheirCase)
{
    SettingsStore store;
    for (int k = 0; k < 300; ++k) {
        SettingsKey& key = store.CreateKey(QStringLiteral("Key%1").arg(k));
        for (int v = 0; v < 100; ++v)
            key.WriteInteger(QStringLiteral("Value%1").arg(v), k * 100 + v);
    }
    // Must overwrite in place: 300 keys remain, and Value4 is still at index 4 of its key.
    store.CreateKey("KEY7").WriteInteger("VALUE3", -1); // the same key and value
    const SettingsStore back = SettingsStore::Parse(store.Serialize());
    ASSERT_EQ(back.Keys().size(), 300u);
    EXPECT_EQ(back.Keys()[299].first, QStringLiteral("Key299"));
    EXPECT_EQ(back.OpenKey("key7")->ReadInteger("value3"), -1);
    EXPECT_EQ(back.OpenKey("Key7")->Values()[4].first, QStringLiteral("Value4"));
    EXPECT_EQ(back.OpenKey("key250")->ReadInteger("value99"), 25099);
}

TEST(SettingsStore, FileThatExistsButCannotBeReadGivesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.reg");
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be
    EXPECT_FALSE(SettingsStore::LoadFile(path).has_value());
}

TEST(SettingsStore, FileIsCreatedWithItsFolderAndMissingFileIsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config/brikkon/settings.reg");
    // A missing file gives an empty store, not an empty optional, which is kept for a file that
    // exists but cannot be read.
    EXPECT_TRUE(SettingsStore::LoadFile(path)->Keys().empty());
    SettingsStore store;
    store.CreateKey(Key).WriteInteger("A", 1);
    ASSERT_TRUE(store.SaveFile(path));
    EXPECT_EQ(SettingsStore::LoadFile(path)->OpenKey(Key)->ReadInteger("A"), 1);
}

TEST(SettingsStore, FailedSaveKeepsTheOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.reg");
    SettingsStore older;
    older.CreateKey(Key).WriteString("A", "old");
    ASSERT_TRUE(older.SaveFile(path));

    SettingsStore larger;
    larger.CreateKey(Key).WriteString("A", QString(5000, u'n'));
    // A file size limit stands for a full disk: the write fails part-way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops. Lowering the hard one too would keep an unprivileged process from
    // raising it again below.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = larger.SaveFile(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // Checked after the limit is lifted, as the test's own report may go to a file too.
    EXPECT_FALSE(ok);
    EXPECT_EQ(SettingsStore::LoadFile(path)->OpenKey(Key)->ReadString("A"), QStringLiteral("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.reg"});
}

} // namespace
} // namespace brikkon
