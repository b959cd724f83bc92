#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace brikkon {

// A language file read whole, looked up by the rules of the classic
// profile-string reader: sections and keys match without regard to case,
// spaces and tabs around keys and values do not count, a value in a
// matching pair of double or single quotes loses them, a value is cut after
// 2047 characters, and the first occurrence of a key counts. Only the first
// section of a name is searched. A line without "=" is no key.
//
// Each object reads its file once; nothing is kept between objects, so an
// edited file is seen by the next one. Lookups scan the bytes and decode
// only the value they return (see TextDecoding.h for the choice of
// encoding), as a language switch makes well over a hundred of them.
class IniFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    // A missing or unreadable file, and an empty path, read as an empty one.
    explicit IniFile(const QString& path);
    static IniFile FromBytes(QByteArray bytes);

    // Absent key: nothing. A key with nothing after "=" is an empty text.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    QString ReadString(QStringView section, QStringView key, const QString& defaultValue) const;

private:
    IniFile() = default;
    void Take(QByteArray bytes);

    QByteArray bytes_;
    bool utf8_ = true;
};

}  // namespace brikkon
