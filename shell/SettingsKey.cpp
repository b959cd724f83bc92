/*
 * Looks up and replaces typed values in a list of named entries. The readers share Find, which
 * ignores case, and As, which checks the type; Write compares names the same way, so it adds no
 * second entry differing only in case.
 */
#include "shell/SettingsKey.h"

namespace brikkon {

namespace {

// A value of another type counts as absent and is not converted: ReadBool on a stored integer
// gives nothing.
template <typename T>
std::optional<T> As(const SettingsValue* value)
{
    if (value == nullptr)
        return std::nullopt;
    if (const T* typed = std::get_if<T>(value))
        return *typed;
    return std::nullopt;
}

} // namespace

const SettingsValue* SettingsKey::Find(const QString& name) const
{
    for (const auto& [entryName, value] : Entries)
        if (entryName.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

std::optional<QString> SettingsKey::ReadString(const QString& name) const
{
    return As<QString>(Find(name));
}

std::optional<std::int32_t> SettingsKey::ReadInteger(const QString& name) const
{
    return As<std::int32_t>(Find(name));
}

std::optional<bool> SettingsKey::ReadBool(const QString& name) const
{
    return As<bool>(Find(name));
}

std::optional<double> SettingsKey::ReadDate(const QString& name) const
{
    return As<double>(Find(name));
}

void SettingsKey::Write(const QString& name, SettingsValue value)
{
    for (auto& [entryName, stored] : Entries) {
        if (entryName.compare(name, Qt::CaseInsensitive) == 0) {
            // The entry keeps its place and the spelling of its first write; the value may change
            // type.
            stored = std::move(value);
            return;
        }
    }
    Entries.emplace_back(name, std::move(value));
}

} // namespace brikkon
