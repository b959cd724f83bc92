#pragma once

#include <QString>
#include <QStringList>

namespace brikkon {

// The folder of language files ("Lang" beside the executable). File names
// are matched without regard to case, as on the platform the files come
// from: the setting keeps them in lower case, the folder may not.
class LanguageFolder {
public:
    explicit LanguageFolder(QString path);

    // The bare names of the ".lng" files (extension in any case), from Z to
    // A: the language menu puts each new entry on top, so it reads A to Z.
    QStringList FileNames() const;
    // The path of the file called fileName, in whatever case it is stored;
    // the path as written when no file matches. No name (no language
    // chosen) names no file: an empty path, which every read takes as an
    // empty file without asking the disk, as a translation run would
    // otherwise open the folder itself once for every message.
    QString PathOf(const QString& fileName) const;

private:
    QString path_;
};

// What the language menu shows for one file.
struct LanguageEntryInfo {
    QString Name;     // the file name up to its first "."
    QString Caption;  // the language's own name: key "1" of section "Language", else Name
    QString Locale;   // the system locale it serves: key "Locale" of "Language", e.g. "pt_BR"
};
LanguageEntryInfo ReadLanguageEntry(const QString& path, const QString& fileName);

}  // namespace brikkon
