/*
 * Checks the way from the environment's locale variables to a language file. PreferredLocales
 * turns the variables into an ordered list of locales, ChooseLanguageFile matches that list
 * against the locales the files declare, and SystemLanguageFile does the same for the files of a
 * real folder. The variables come from a map, so the outcome does not depend on the machine that
 * runs the tests.
 */
#include "lang/SystemLanguage.h"

#include "LanguageFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Qt::StringLiterals;
using brikkon::testing::LanguageFiles;

namespace brikkon {
namespace {

struct EnvironmentCase {
    std::map<std::string, QString> variables;
    QString chosen;  // from the shipped set below
};

// The files as shipped: German without a region, Brazilian Portuguese with one.
const QList<LanguageFileLocale> Shipped = {
    {u"ukrainska.lng"_s, u"uk"_s}, {u"russkij.lng"_s, u"ru"_s}, {u"pt-br.lng"_s, u"pt_BR"_s},
    {u"francais.lng"_s, u"fr"_s},  {u"english.lng"_s, u"en"_s}, {u"deutsch.lng"_s, u"de"_s},
};

QString Choose(const std::map<std::string, QString>& variables)
{
    // The lookup stands in for the process environment; a variable missing from the map reads as a
    // null string, which counts as unset.
    return ChooseLanguageFile(Shipped, PreferredLocales([&](const char* name) {
        const auto it = variables.find(name);
        return it == variables.end() ? QString() : it->second;
    }));
}

TEST(SystemLanguage, TheEnvironmentChoosesTheFileOfItsLocale)
{
    // Each wished locale is tried in full and by language alone before the next one gets its turn:
    // "en_GB:de" gives English, although "de" would match a file exactly. The region is ignored in
    // both directions, so pt_PT and plain pt both reach the pt_BR file.
    const EnvironmentCase cases[] = {
        {{{"LANG", u"de_DE.UTF-8"_s}}, u"deutsch.lng"_s},
        {{{"LANG", u"de_AT.UTF-8@euro"_s}}, u"deutsch.lng"_s},  // the language alone
        {{{"LANG", u"pt_BR.UTF-8"_s}}, u"pt-br.lng"_s},
        {{{"LANG", u"pt_PT.UTF-8"_s}}, u"pt-br.lng"_s},
        {{{"LANG", u"pt"_s}}, u"pt-br.lng"_s},
        {{{"LANG", u"ja_JP.UTF-8"_s}}, u"english.lng"_s},  // none matches
        {{}, u"english.lng"_s},
        {{{"LANG", u"C.UTF-8"_s}}, u"english.lng"_s},
        // Order: LANGUAGE, then the first of LC_ALL, LC_MESSAGES, LANG.
        {{{"LC_ALL", u"fr_FR.UTF-8"_s}, {"LC_MESSAGES", u"ru_RU.UTF-8"_s}, {"LANG", u"de_DE.UTF-8"_s}},
         u"francais.lng"_s},
        {{{"LC_MESSAGES", u"ru_RU.UTF-8"_s}, {"LANG", u"de_DE.UTF-8"_s}}, u"russkij.lng"_s},
        {{{"LANGUAGE", u"uk"_s}, {"LANG", u"de_DE.UTF-8"_s}}, u"ukrainska.lng"_s},
        // A colon list is tried in order, the locale in force after it.
        {{{"LANGUAGE", u"ja:sv_SE:fr"_s}, {"LANG", u"de_DE.UTF-8"_s}}, u"francais.lng"_s},
        {{{"LANGUAGE", u"ja::sv"_s}, {"LANG", u"de_DE.UTF-8"_s}}, u"deutsch.lng"_s},
        {{{"LANGUAGE", u"en_GB:de"_s}, {"LANG", u"de_DE.UTF-8"_s}}, u"english.lng"_s},
        {{{"LANGUAGE", u"pt-BR"_s}}, u"pt-br.lng"_s},
        // An untranslated locale in force outweighs LANGUAGE, as with gettext.
        {{{"LANGUAGE", u"de"_s}, {"LC_ALL", u"C"_s}, {"LANG", u"fr_FR.UTF-8"_s}}, u"english.lng"_s},
        {{{"LANGUAGE", u"de"_s}, {"LANG", u"POSIX"_s}}, u"english.lng"_s},
    };
    for (const EnvironmentCase& c : cases) {
        QStringList shown;
        for (const auto& [name, value] : c.variables)
            shown << QString::fromStdString(name) + u'=' + value;
        // One loop runs all the cases, so the trace is what tells which environment a failure
        // belongs to.
        SCOPED_TRACE(shown.join(u' ').toStdString());
        EXPECT_EQ(Choose(c.variables), c.chosen);
    }
}

TEST(SystemLanguage, AFolderWithoutEnglishOrLocalesChoosesNothing)
{
    EXPECT_EQ(ChooseLanguageFile({{u"deutsch.lng"_s, u"de"_s}}, {u"ja_JP"_s}), QString());
    // A file that declares no locale matches no wish, and English is a fallback only when the list
    // contains it.
    EXPECT_EQ(ChooseLanguageFile({{u"old.lng"_s, QString()}}, {u"de_DE"_s}), QString());
    EXPECT_EQ(ChooseLanguageFile({}, {u"de_DE"_s}), QString());
}

TEST(SystemLanguage, AFolderIsReadForTheLocalesItsFilesDeclare)
{
    LanguageFiles files;
    files.Write(u"English.lng"_s, "[Language]\n1=English\nLocale=en\n");
    files.Write(u"Deutsch.lng"_s, "[language]\n1=Deutsch\nlocale = de\n");
    files.Write(u"mine.lng"_s, "[Language]\n1=Mine\n");  // declares none, serves none
    const LanguageFolder folder(files.Folder());
    // The answer is in lower case while the file on disk is "Deutsch.lng", so on a case-sensitive
    // file system it has to go through LanguageFolder::PathOf before it is opened.
    EXPECT_EQ(SystemLanguageFile(folder, {u"de_CH.UTF-8"_s}), u"deutsch.lng"_s);  // as the setting keeps it
    EXPECT_EQ(SystemLanguageFile(folder, {u"fr_FR.UTF-8"_s}), u"english.lng"_s);
}

}  // namespace
}  // namespace brikkon
