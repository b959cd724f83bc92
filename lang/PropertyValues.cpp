/*
 * Turns the text of property values into integers and lists. StrToInt accepts the whole text or
 * throws EConvertError, so a caller never gets a partly read number; SplitBySeparator has no
 * failing input.
 */
#include "lang/PropertyValues.h"

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace brikkon {

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

int StrToInt(const QString& text)
{
    const auto fail = [&]() -> int { throw EConvertError(u"'%1' is not a valid integer value"_s.arg(text)); };
    QStringView s(text);
    // Just leading spaces are skipped. A trailing one reaches the digit loop and fails.
    while (s.startsWith(u' '))
        s = s.sliced(1);
    bool negative = false;
    // The sign comes before the base prefix, so "-$10" is -16.
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s = s.sliced(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.sliced(1);
    } else if (s.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        s = s.sliced(2);
    }
    if (s.isEmpty())
        return fail();
    // Hexadecimal fills all 32 bits ($FFFFFFFF is -1); decimal stops at the
    // signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                           : std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (const QChar c : s) {
        // QChar::isDigit also accepts digits of other scripts, hence the ASCII bound.
        const int digit = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0'
            : base == 16 && QStringView(u"abcdef").contains(c.toLower()) ? c.toLower().unicode() - 'a' + 10
                                                                        : -1;
        if (digit < 0)
            return fail();
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        // Checking after each digit keeps value far below 64 bits, so a text of any length cannot
        // wrap round.
        if (value > limit)
            return fail();
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Negating as unsigned makes -2147483648 work, whose positive counterpart does not fit an int.
    return static_cast<int>(negative ? 0u - bits : bits);
}

QStringList SplitBySeparator(QString value, const QString& separator)
{
    QStringList items;
    if (separator.isEmpty()) {
        items.append(value.trimmed());
        return items;
    }
    qsizetype at;
    while ((at = value.indexOf(separator)) >= 0) {
        items.append(value.first(at).trimmed());
        value.remove(0, at + separator.size());
    }
    value = value.trimmed();
    // An empty last piece is dropped while empty ones before a separator stay: "a,,b," gives "a",
    // "", "b".
    if (!value.isEmpty())
        items.append(value);
    return items;
}

}  // namespace brikkon
