/*
 * Turns the settings store into lines of text and back, and moves that text to and from a file.
 * Parse walks the lines with one current key: a bracketed header chooses it, and the name=value
 * lines below go into it through Unquote and ParseValue. Serialize goes the other way through
 * Quote and FormatValue, so each of these pairs must agree on the escapes and tags. LoadFile and
 * SaveFile wrap the two with the file handling.
 */
#include "app/SettingsStore.h"

#include "app/AtomicFile.h"
#include "app/KeptBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <string>

namespace brikkon {

namespace {

// An unquoted value starts with a tag that tells its type; a text has no tag and is known by its
// opening quote.
constexpr QLatin1StringView IntegerTag("int:");
constexpr QLatin1StringView BoolTag("bool:");
constexpr QLatin1StringView DateTag("date:");

QString Quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (QChar c : text) {
        if (c == u'\\' || c == u'"') {
            out.append(u'\\');
            out.append(c);
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Control characters must not stand raw in the text: Parse splits at newlines, so a
            // newline inside a value is written as \x0a.
            out.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')));
        } else {
            out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

// Reads a quoted text starting at pos (which must hold the opening quote)
// and moves pos past the closing quote.
std::optional<QString> Unquote(QStringView line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    // Most texts hold no escapes: take them whole instead of a character at
    // a time, which makes a large file read in about half the time.
    qsizetype end = pos + 1;
    while (end < line.size() && line[end] != u'"' && line[end] != u'\\')
        ++end;
    // No backslash came before the closing quote, so the text between the quotes is the value as
    // it stands.
    if (end < line.size() && line[end] == u'"') {
        QString whole = line.sliced(pos + 1, end - pos - 1).toString();
        pos = end + 1;
        return whole;
    }
    // The part before the first backslash is copied in one go, and the loop carries on at the
    // backslash itself.
    QString out = line.sliced(pos + 1, end - pos - 1).toString();
    for (pos = end; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c != u'\\') {
            out.append(c);
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        const QChar e = line[pos];
        if (e == u'\\' || e == u'"') {
            // In \x0a, pos is at the x and the digits are the next two characters. Adding 2 leaves
            // pos on the last digit, and the loop's own step moves past it.
            out.append(e);
        } else if (e == u'x' && pos + 2 < line.size()) {
            bool ok = false;
            const uint code = line.sliced(pos + 1, 2).toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            out.append(QChar(char16_t(code)));
            pos += 2;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

std::optional<std::int32_t> ParseInt32(QStringView text)
{
    const std::string s = text.toString().toStdString();
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be one number: "12x" leaves a rest and 2147483648 overflows, and both
    // give nothing.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDate(QStringView text)
{
    const std::string s = text.toString().toStdString();
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which are no dates, hence the isfinite test.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<SettingsValue> ParseValue(QStringView text)
{
    if (text.startsWith(u'"')) {
        qsizetype pos = 0;
        auto s = Unquote(text, pos);
        // Anything after the closing quote makes the value damaged, as in "a"b.
        if (!s || pos != text.size())
            return std::nullopt;
        return SettingsValue(*s);
    }
    if (text.startsWith(IntegerTag)) {
        if (auto v = ParseInt32(text.sliced(IntegerTag.size())))
            return SettingsValue(*v);
    } else if (text.startsWith(BoolTag)) {
        // As in the platform store, any non-zero number reads as true.
        if (auto v = ParseInt32(text.sliced(BoolTag.size())))
            return SettingsValue(*v != 0);
    } else if (text.startsWith(DateTag)) {
        if (auto v = ParseDate(text.sliced(DateTag.size())))
            return SettingsValue(*v);
    }
    // Reached by an unknown tag and by a known one whose number did not parse.
    return std::nullopt;
}

QString FormatValue(const SettingsValue& value)
{
    struct Formatter {
        QString operator()(const QString& s) const { return Quote(s); }
        QString operator()(std::int32_t i) const { return IntegerTag + QString::number(i); }
        QString operator()(bool b) const { return BoolTag + (b ? u'1' : u'0'); }
        QString operator()(double d) const
        {
            // The shortest text that reads back as the very same double.
            char buffer[32];
            // The shortest form of a double takes at most 24 characters, as
            // -2.2250738585072014e-308 does, so the buffer always has room.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            return DateTag + QString::fromLatin1(buffer, result.ptr - buffer);
        }
    };
    return std::visit(Formatter{}, value);
}

// An upper bound of the values that follow a key's header: one key of a
// large file would otherwise grow its storage many times over.
std::size_t LinesBeforeNextHeader(const QList<QStringView>& lines, qsizetype from)
{
    std::size_t count = 0;
    // Blank and comment lines are counted too, which costs only some spare room. The scan stops at
    // the next header, so over a whole file a line is counted at most once.
    for (qsizetype i = from; i < lines.size() && !lines[i].trimmed().startsWith(u'['); ++i)
        ++count;
    return count;
}

} // namespace

SettingsStore SettingsStore::Parse(QByteArrayView text)
{
    SettingsStore store;
    // Points into the store's deque, whose elements stay where they are when CreateKey appends
    // another.
    SettingsKey* current = nullptr;
    // Another program's names and values may be any bytes: they go back
    // as they came.
    const QString all = DecodeKeepingBytes(text);
    // The lines are views into `all`, so it has to outlive them; names and values are copied out
    // before they are stored.
    const QList<QStringView> lines = QStringView(all).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            // "[ab]" has size 4 and gives the path "ab"; "[]" names nothing and counts as damaged.
            // A header seen before gives its existing key again, so the values of both sections
            // end up together and the later of two alike names wins.
            current = line.endsWith(u']') && line.size() > 2
                ? &store.CreateKey(line.sliced(1, line.size() - 2).toString())
                : nullptr; // a damaged header: its values have no home
            if (current)
                current->Reserve(current->Values().size() + LinesBeforeNextHeader(lines, i + 1));
            continue;
        }
        if (current == nullptr)
            continue;
        qsizetype pos = 0;
        const auto name = Unquote(line, pos);
        // The equals sign must follow the closing quote directly, and a name must not be empty.
        if (!name || name->isEmpty() || pos >= line.size() || line[pos] != u'=')
            continue;
        if (auto value = ParseValue(line.sliced(pos + 1)))
            current->Write(*name, std::move(*value));
    }
    return store;
}

QByteArray SettingsStore::Serialize(const QString& firstKey) const
{
    QByteArray out = "; Brikkon settings\n";
    bool full = false;
    const auto add = [&out, &full](const QString& line) {
        const QByteArray bytes = EncodeKeepingBytes(line);
        // The 1 is for the newline. Once a line does not fit, `full` stays set and shorter lines
        // after it are refused too, so the output ends with a whole line and nothing from the
        // middle is missing.
        full = full || out.size() + bytes.size() + 1 > MaxFileSize;
        if (!full)
            out += bytes + '\n';
        return !full;
    };
    const auto addKey = [&](const QString& path, const SettingsKey& key) {
        if (!add(QString()) || !add(u'[' + path + u']'))
            return;
        for (const auto& [name, value] : key.Values())
            if (!add(Quote(name) + u'=' + FormatValue(value)))
                return;
    };
    const auto first = Index.constFind(firstKey.toCaseFolded());
    // Entries.size() stands for "no such key": the loop below then skips no entry.
    const std::size_t firstAt = first == Index.cend() ? Entries.size() : *first;
    if (firstAt < Entries.size())
        addKey(Entries[firstAt].first, Entries[firstAt].second);
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (i != firstAt)
            addKey(Entries[i].first, Entries[i].second);
    return out;
}

std::optional<SettingsStore> SettingsStore::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Opening fails for a missing file as well as for an unreadable one; only when nothing is
        // at the path may the caller start with an empty store.
        if (SomethingAt(path))
            return std::nullopt;
        return SettingsStore();
    }
    const QByteArray text = file.read(MaxFileSize);
    // A read that broke off half way must not pass for a shorter file, or the next save would lose
    // the rest.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Parse(text);
}

bool SettingsStore::SaveFile(const QString& path, const QString& firstKey) const
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteFileAtomically(path, Serialize(firstKey));
}

const SettingsKey* SettingsStore::OpenKey(const QString& path) const
{
    const auto it = Index.constFind(path.toCaseFolded());
    return it == Index.cend() ? nullptr : &Entries[*it].second;
}

SettingsKey& SettingsStore::CreateKey(const QString& path)
{
    const QString folded = path.toCaseFolded();
    const auto it = Index.constFind(folded);
    if (it != Index.cend())
        return Entries[*it].second;
    // The index takes the size before the append, which is the new key's place. Keys are never
    // removed, so places stay right.
    Index.insert(folded, Entries.size());
    return Entries.emplace_back(path, SettingsKey{}).second;
}

} // namespace brikkon
