#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace brikkon {

// The conversion error of a text that is no whole number. Like the
// platform's, it carries the message the player sees.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// The platform's text-to-integer conversion: leading spaces, an optional
// sign, decimal digits or hexadecimal ones after "$" or "0x", nothing after
// them, within 32 bits. Anything else throws EConvertError with
// "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// A value for a list-of-strings property: every piece before a separator,
// trimmed, is an item even when empty; the rest after the last separator is
// an item only when it is not empty. With no separator the whole value,
// trimmed, is the one item.
QStringList SplitBySeparator(QString value, const QString& separator);

}  // namespace brikkon
