/*
 * Checks how language files in a folder are listed, found by name and described. Each test fills a
 * scratch folder of its own and puts its questions to LanguageFolder or ReadLanguageEntry.
 */
#include "LanguageFixture.h"

#include "lang/LanguageFolder.h"

using namespace brikkon;
using namespace brikkon::testing;
using namespace Qt::StringLiterals;

namespace {

TEST(LanguageFolder, ListsLanguageFilesFromZToA)
{
    LanguageFiles files;
    // The order ignores case: by plain character codes "Francais.LNG" would come last, since
    // capitals sort before small letters.
    for (const QString& name : {u"deutsch.lng"_s, u"Francais.LNG"_s, u"english.lng"_s, u"notes.txt"_s, u"pt-br.lng"_s})
        files.Write(name, "[Language]\n");
    EXPECT_EQ(LanguageFolder(files.Folder()).FileNames(),
              QStringList({u"pt-br.lng"_s, u"Francais.LNG"_s, u"english.lng"_s, u"deutsch.lng"_s}));
    EXPECT_TRUE(LanguageFolder(files.Folder() + u"/none"_s).FileNames().isEmpty());
}

TEST(LanguageFolder, FindsAFileWhateverTheCaseOfItsName)
{
    LanguageFiles files;
    const QString stored = files.Write(u"Deutsch.lng"_s, "");
    const LanguageFolder folder(files.Folder());
    EXPECT_EQ(folder.PathOf(u"deutsch.lng"_s), stored);
    EXPECT_EQ(folder.PathOf(u"Deutsch.lng"_s), stored);
    // A name without a file still gives a path in the folder, spelled as asked, so a result does
    // not prove that the file exists.
    EXPECT_EQ(folder.PathOf(u"dansk.lng"_s), files.Folder() + u"/dansk.lng"_s);
    EXPECT_EQ(folder.PathOf(QString()), QString());
}

TEST(LanguageFolder, AnEntryIsNamedByItsFileUpToTheFirstDotAndCaptionedByTheFile)
{
    LanguageFiles files;
    const auto entry = [&](const QString& name, const QByteArray& contents) {
        return ReadLanguageEntry(files.Write(name, contents), name);
    };
    const LanguageEntryInfo german = entry(u"Deutsch.lng"_s, "[language]\n1=Deutsch\n");
    EXPECT_EQ(german.Name, u"Deutsch"_s);
    EXPECT_EQ(german.Caption, u"Deutsch"_s);
    const LanguageEntryInfo unnamed = entry(u"de.old.lng"_s, "[Language]\n2=x\n");  // no key "1"
    EXPECT_EQ(unnamed.Name, u"de"_s);
    EXPECT_EQ(unnamed.Caption, u"de"_s);
    // The lone byte EA is not valid UTF-8, so the file is read as Windows-1252.
    EXPECT_EQ(entry(u"pt-br.lng"_s, "[Language]\n1=Portugu\xEAs (Brasil)\n").Caption, u"Português (Brasil)"_s);
}

}  // namespace
