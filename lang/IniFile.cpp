/*
 * Looks up values in an INI file held in memory as raw bytes. Loading stores the bytes and settles
 * once whether they are UTF-8; each lookup then walks the lines from the top, tracks whether it is
 * inside the wanted section and decodes the value it finds. The line pieces are views into the
 * stored bytes, so they are used up within the lookup and just the finished QString leaves it.
 */
#include "lang/IniFile.h"

#include "lang/TextDecoding.h"

#include <QFile>

#include <algorithm>

namespace brikkon {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

QByteArrayView Trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

// Takes a 16-bit unit so that one function serves both file bytes and QString characters. The
// result is meaningful for ASCII input, which SameName checks first.
char AsciiLower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : char(c);
}

bool IsAscii(QByteArrayView s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Names are nearly always plain ASCII on both sides, which compares without
// decoding; anything else compares as decoded text.
bool SameName(QByteArrayView name, QStringView wanted, bool utf8)
{
    name = Trimmed(name);
    wanted = wanted.trimmed();
    if (IsAscii(name) && IsAscii(wanted)) {
        // With ASCII on both sides one byte is one character, so differing lengths already mean
        // different names.
        if (name.size() != wanted.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i)
            if (AsciiLower(char16_t(name[i])) != AsciiLower(wanted[i].unicode()))
                return false;
        return true;
    }
    return DecodePiece(name, utf8).compare(wanted, Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; any other line gives nothing.
std::optional<QByteArrayView> SectionName(QByteArrayView line)
{
    if (!line.startsWith('['))
        return std::nullopt;
    // The last bracket closes the name, so "[a]b]" gives "a]b", and text after it is ignored. For
    // "[Language]" close is 9 and the eight characters from index 1 are taken.
    const qsizetype close = line.lastIndexOf(']');
    if (close < 0)
        return std::nullopt;
    return line.sliced(1, close - 1);
}

QString ValueText(QByteArrayView value, bool utf8)
{
    // The size check keeps a lone quote from counting as both ends of a pair. One pair is removed
    // at most, and blanks inside it survive because trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    QString text = DecodePiece(value, utf8);
    if (text.size() > IniFile::MaxValueLength) {
        text.truncate(IniFile::MaxValueLength);
        // Never leave half of a character outside the basic plane behind.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

}  // namespace

IniFile::IniFile(const QString& path)
{
    // No name is no file; asking QFile would only warn on the terminal.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        Take(file.readAll());
}

IniFile IniFile::FromBytes(QByteArray bytes)
{
    IniFile ini;
    ini.Take(std::move(bytes));
    return ini;
}

void IniFile::Take(QByteArray bytes)
{
    bytes_ = std::move(bytes);
    // Judged over the whole file, so every name and value is decoded the same way. It must follow
    // the move, as it reads bytes_.
    utf8_ = WithoutByteOrderMark(bytes_).isValidUtf8();
}

std::optional<QString> IniFile::Value(QStringView section, QStringView key) const
{
    bool inSection = false;
    const QByteArrayView text = WithoutByteOrderMark(bytes_);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        // Either line-end character ends a line. CR LF therefore yields an extra empty line, which
        // matches neither a section nor a key.
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const QByteArrayView line = Trimmed(text.sliced(start, end - start));
        start = end + 1;

        // Headers are tested before keys, so "[x]=1" counts as a section and not as a key.
        if (const auto name = SectionName(line)) {
            if (inSection)
                return std::nullopt;  // the first section of the name was searched
            inSection = SameName(*name, section, utf8_);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf('=');
        // The first "=" splits the line, so a value may contain more of them: "a=b=c" gives key
        // "a" and value "b=c".
        if (equals >= 0 && SameName(line.first(equals), key, utf8_))
            return ValueText(Trimmed(line.sliced(equals + 1)), utf8_);
    }
    return std::nullopt;
}

QString IniFile::ReadString(QStringView section, QStringView key, const QString& defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

}  // namespace brikkon
