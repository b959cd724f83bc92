/*
 * Finds language files in a folder and reads their menu details. Listing gives bare names, PathOf
 * turns such a name into a path whatever its case, and ReadLanguageEntry opens that path as an
 * IniFile. The folder is asked anew on each call, so added or removed files show up at once.
 */
#include "lang/LanguageFolder.h"

#include "lang/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace brikkon {

LanguageFolder::LanguageFolder(QString path)
    : path_(std::move(path))
{
}

QStringList LanguageFolder::FileNames() const
{
    QStringList names = QDir(path_).entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Readable, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names that differ just in case are ordered by an exact comparison, so the result does
        // not depend on the order the folder lists them in.
        return order != 0 ? order > 0 : a > b;
    });
    return names;
}

QString LanguageFolder::PathOf(const QString& fileName) const
{
    if (fileName.isEmpty())
        return {};
    const QDir folder(path_);
    // An exact match wins; the scan of the folder runs when there is none.
    if (!folder.exists(fileName)) {
        for (const QString& name : folder.entryList(QDir::Files))
            if (name.compare(fileName, Qt::CaseInsensitive) == 0)
                return folder.filePath(name);
    }
    return folder.filePath(fileName);
}

LanguageEntryInfo ReadLanguageEntry(const QString& path, const QString& fileName)
{
    LanguageEntryInfo entry;
    entry.Name = fileName.section(u'.', 0, 0);
    const IniFile file(path);
    // The fallback applies to a missing key. A key "1" with nothing after "=" gives an empty
    // caption, not the name.
    entry.Caption = file.ReadString(u"Language", u"1", entry.Name);
    entry.Locale = file.ReadString(u"Language", u"Locale", QString());
    return entry;
}

}  // namespace brikkon
