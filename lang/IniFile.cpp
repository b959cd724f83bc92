#include "lang/IniFile.h"

#include "lang/TextDecoding.h"

#include <QFile>

namespace brikkon {
namespace {

bool SameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; any other line gives nothing.
std::optional<QStringView> SectionName(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.lastIndexOf(u']');
    if (close < 0)
        return std::nullopt;
    return line.sliced(1, close - 1);
}

QString Unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > IniFile::MaxValueLength) {
        value.truncate(IniFile::MaxValueLength);
        // Never leave half of a character outside the basic plane behind.
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value.toString();
}

}  // namespace

IniFile::IniFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        text_ = DecodeLanguageText(file.readAll());
}

IniFile IniFile::FromText(QString text)
{
    IniFile ini;
    ini.text_ = std::move(text);
    return ini;
}

std::optional<QString> IniFile::Value(QStringView section, QStringView key) const
{
    bool inSection = false;
    const QStringView text(text_);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.sliced(start, end - start).trimmed();
        start = end + 1;

        if (const auto name = SectionName(line)) {
            if (inSection)
                return std::nullopt;  // the first section of the name was searched
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && SameName(line.first(equals), key))
            return Unquoted(line.sliced(equals + 1).trimmed());
    }
    return std::nullopt;
}

QString IniFile::ReadString(QStringView section, QStringView key, const QString& defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

}  // namespace brikkon
