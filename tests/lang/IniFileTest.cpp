#include "lang/IniFile.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using namespace brikkon;
using namespace Qt::StringLiterals;

namespace {

const QString Sample = uR"(key=before any section
[Language]
1=Deutsch
[ messages ]
  17   =   Abmessungen   
Quoted="  spaced  "
Single='x'
Mixed="x'
Lone="
Twice=first
twice=second
Empty=
NoEquals
Inner=a=b
[Messages]
Later=only in the second section of the name
[Other]
17=other section
)"_s;

struct Lookup {
    const char16_t* section;
    const char16_t* key;
    std::optional<QString> expected;
};

class IniFileLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(IniFileLookup, FollowsTheProfileReadersMatchingRules)
{
    const Lookup& c = GetParam();
    EXPECT_EQ(IniFile::FromBytes(Sample.toUtf8()).Value(c.section, c.key), c.expected) << QString::fromUtf16(c.key).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileLookup,
    ::testing::Values(Lookup{u"LANGUAGE", u"1", u"Deutsch"_s},                 // sections match case-blind
                      Lookup{u"Messages", u"17", u"Abmessungen"_s},            // spaces around key and value
                      Lookup{u"Messages", u"quoted", u"  spaced  "_s},         // quotes go, what they hold stays
                      Lookup{u"Messages", u"Single", u"x"_s},
                      Lookup{u"Messages", u"Mixed", u"\"x'"_s},                // quotes that do not pair stay
                      Lookup{u"Messages", u"Lone", u"\""_s},
                      Lookup{u"Messages", u"TWICE", u"first"_s},               // the first occurrence counts
                      Lookup{u"Messages", u"Empty", u""_s},                    // present but empty
                      Lookup{u"Messages", u"Absent", std::nullopt},            // absent
                      Lookup{u"Messages", u"NoEquals", std::nullopt},          // a line without "=" is no key
                      Lookup{u"Messages", u"Inner", u"a=b"_s},                 // the first "=" splits
                      Lookup{u"Messages", u"Later", std::nullopt},             // only the first section of a name
                      Lookup{u"Other", u"17", u"other section"_s},
                      Lookup{u"", u"key", std::nullopt}));                     // lines before any section

TEST(IniFile, CutsValuesAfter2047CharactersAndReadsAnyLineEnding)
{
    const QString longValue(3000, u'x');
    const IniFile ini = IniFile::FromBytes((u"[S]\r\nlong="_s + longValue + u"\rnext=1\r\n"_s).toUtf8());
    EXPECT_EQ(ini.Value(u"S", u"long")->size(), 2047);
    EXPECT_EQ(ini.ReadString(u"S", u"next", u"default"_s), u"1"_s);
    EXPECT_EQ(ini.ReadString(u"S", u"none", u"default"_s), u"default"_s);
}

TEST(IniFile, AMissingFileReadsAsEmptyAndAFileIsReadWhenItIsOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"x.lng"_s);
    EXPECT_FALSE(IniFile(path).Value(u"Messages", u"1"));
    EXPECT_FALSE(IniFile(dir.path()).Value(u"Messages", u"1"));  // a folder is no file

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF[Messages]\n1=Stra\xC3\x9F" "e\n");  // UTF-8 with a byte order mark
    file.close();
    EXPECT_EQ(IniFile(path).Value(u"Messages", u"1"), u"Straße"_s);
}

TEST(IniFile, ReadsUtf8WhenValidAndWindows1252Otherwise)
{
    const auto value = [](const QByteArray& bytes) {
        return IniFile::FromBytes(bytes).ReadString(u"Messages", u"1", u"absent"_s);
    };
    EXPECT_EQ(value("[Messages]\n1=Fran\xC3\xA7" "ais \xD0\xA0\xD1\x83\xD1\x81\n"), u"Français Рус"_s);
    // The same letters in the old code page, with its typographic quotes,
    // euro sign and a byte it leaves undefined.
    EXPECT_EQ(value("[Messages]\n1=Fran\xE7" "ais \x84" "x\x93 \x80 \x81\n"), u"Français „x“ € \u0081"_s);
    // One byte that is no UTF-8 anywhere in the file decides for the whole file.
    EXPECT_EQ(value("[Messages]\n1=caf\xC3\xA9\n2=\xFF\n"), u"cafÃ©"_s);
}

TEST(IniFile, NamesOutsideAsciiMatchWithoutRegardToCase)
{
    const IniFile ini = IniFile::FromBytes(u"[Раздел]\nКлюч=значение\n"_s.toUtf8());
    EXPECT_EQ(ini.Value(u"раздел", u"КЛЮЧ"), u"значение"_s);
    EXPECT_FALSE(ini.Value(u"раздел", u"ключи"));
}

}  // namespace
