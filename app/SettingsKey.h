#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace brikkon {

// One stored value keeps its type, so a reader can tell a string "1" from
// the integer 1 and fall back to its default on a mismatch.
using SettingsValue = std::variant<QString, std::int32_t, bool, double>;

// The named values under one key path. Names compare case-insensitively,
// as the platform store this mirrors does; values keep their file order.
class SettingsKey {
public:
    // Each read yields nothing when the value is absent or of another type.
    // A text holds U+FFFD where the file's bytes were not UTF-8; Values()
    // keeps those bytes, so that they are written back unchanged.
    std::optional<QString> ReadString(const QString& name) const;
    std::optional<std::int32_t> ReadInteger(const QString& name) const;
    std::optional<bool> ReadBool(const QString& name) const;
    // Days since 30 December 1899, the fraction being the time of day.
    std::optional<double> ReadDate(const QString& name) const;

    void WriteString(const QString& name, const QString& value) { Write(name, value); }
    void WriteInteger(const QString& name, std::int32_t value) { Write(name, value); }
    void WriteBool(const QString& name, bool value) { Write(name, value); }
    void WriteDate(const QString& name, double value) { Write(name, value); }

    // Replaces a value of the same name in place, else appends it.
    void Write(const QString& name, SettingsValue value);
    // Room for this many values, so that a reader that knows how many are
    // coming does not grow the storage step by step.
    void Reserve(std::size_t count);

    const std::vector<std::pair<QString, SettingsValue>>& Values() const { return Entries; }

private:
    const SettingsValue* Find(const QString& name) const;

    std::vector<std::pair<QString, SettingsValue>> Entries;
    // Case-folded name to its place in Entries, so that a file of many
    // values is read in linear time.
    QHash<QString, std::size_t> Index;
};

} // namespace brikkon
