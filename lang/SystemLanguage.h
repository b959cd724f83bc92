#pragma once

#include "lang/LanguageFolder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace brikkon {

// The locales the player's environment asks for, most wanted first, read
// as gettext reads them: every entry of the colon list LANGUAGE, then the
// locale in force, the first of LC_ALL, LC_MESSAGES and LANG that is set.
// A locale in force of "C" or "POSIX" asks for the untranslated program:
// the list is empty, whatever LANGUAGE says.
using EnvironmentLookup = std::function<QString(const char* name)>;
QStringList PreferredLocales(const EnvironmentLookup& variable);
QStringList PreferredLocales();  // of this process

// A language file with the locale it declares (key "Locale" of section
// "Language", e.g. "de" or "pt_BR").
struct LanguageFileLocale {
    QString FileName;
    QString Locale;
};

// The first file that serves a preferred locale, trying for each locale
// its language and region, then its language alone, and English ("en")
// after every preferred one; empty when no file serves any. Encodings and
// modifiers ("de_AT.UTF-8@euro") do not count, '-' equals '_', case is
// ignored.
QString ChooseLanguageFile(const QList<LanguageFileLocale>& files, const QStringList& preferred);

// The same over the files of a folder, in their menu order; the name in
// lower case, as the setting keeps it.
QString SystemLanguageFile(const LanguageFolder& folder, const QStringList& preferred);

// Whether a file's locale is English, the language of the built-in texts.
bool IsEnglish(const QString& locale);

}  // namespace brikkon
