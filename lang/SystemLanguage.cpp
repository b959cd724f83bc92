/*
 * Turns the environment's locale variables into a list of wishes and matches it against the
 * locales that the language files declare. Wishes and declarations both go through Parse, so they
 * are compared in one normal form.
 */
#include "lang/SystemLanguage.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

struct LocaleName {
    QString Language;  // lower case
    QString Region;    // lower case, may be empty
};

LocaleName Parse(QString text)
{
    // "de_AT.UTF-8@euro" becomes "de_at" and "pt-BR" becomes "pt_br". The region is all that
    // follows the first underscore.
    text = text.section(u'.', 0, 0).section(u'@', 0, 0).trimmed().toLower().replace(u'-', u'_');
    return {text.section(u'_', 0, 0), text.section(u'_', 1)};
}

bool IsUntranslated(const QString& locale)
{
    // "C.UTF-8" counts as "C" too. The comparison is case-sensitive, unlike those made through
    // Parse.
    const QString base = locale.section(u'.', 0, 0);
    return base == u"C"_s || base == u"POSIX"_s;
}

}  // namespace

bool IsEnglish(const QString& locale)
{
    return Parse(locale).Language == u"en"_s;
}

QStringList PreferredLocales(const EnvironmentLookup& variable)
{
    QString inForce;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as not set, and the next one is tried.
        inForce = variable(name);
        if (!inForce.isEmpty())
            break;
    }
    // This has to come before LANGUAGE is read. With none of the three variables set, inForce is
    // empty and passes, so LANGUAGE still counts.
    if (IsUntranslated(inForce))
        return {};
    QStringList locales = variable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    if (!inForce.isEmpty())
        locales.append(inForce);
    return locales;
}

QStringList PreferredLocales()
{
    return PreferredLocales([](const char* name) { return qEnvironmentVariable(name); });
}

QString ChooseLanguageFile(const QList<LanguageFileLocale>& files, const QStringList& preferred)
{
    // Entry i belongs to files[i]; find relies on this to get from a match back to its file name.
    QList<LocaleName> declared;
    for (const LanguageFileLocale& file : files)
        declared.append(Parse(file.Locale));
    const auto find = [&](auto matches) {
        const auto it = std::find_if(declared.cbegin(), declared.cend(), matches);
        return it == declared.cend() ? QString() : files[it - declared.cbegin()].FileName;
    };
    QStringList wanted = preferred;
    wanted.append(u"en"_s);
    for (const QString& locale : wanted) {
        const LocaleName want = Parse(locale);
        // An empty language would match a file that declares no locale.
        if (want.Language.isEmpty())
            continue;
        // A wish is tried in both ways before the next one: "de_AT" takes a "de_DE" file even if
        // "fr" comes next and has a file.
        QString file = find([&](const LocaleName& d) { return d.Language == want.Language && d.Region == want.Region; });
        if (file.isEmpty())
            file = find([&](const LocaleName& d) { return d.Language == want.Language; });
        if (!file.isEmpty())
            return file;
    }
    return {};
}

QString SystemLanguageFile(const LanguageFolder& folder, const QStringList& preferred)
{
    QList<LanguageFileLocale> files;
    for (const QString& name : folder.FileNames())
        files.append({name, ReadLanguageEntry(folder.PathOf(name), name).Locale});
    return ChooseLanguageFile(files, preferred).toLower();
}

}  // namespace brikkon
