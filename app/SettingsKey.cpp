/*
 * Keeps named values in file order and hands each out only as the type it was stored with. Find
 * goes from the folded name through Index to a place in Entries, and the typed reads pass the
 * pointer it gives to As. Write must keep both containers in step; as no entry is removed, a
 * stored place stays right.
 */
#include "app/SettingsKey.h"

#include "app/KeptBytes.h"

#include <algorithm>

namespace brikkon {

namespace {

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
    const auto it = Index.constFind(name.toCaseFolded());
    return it == Index.cend() ? nullptr : &Entries[*it].second;
}

std::optional<QString> SettingsKey::ReadString(const QString& name) const
{
    if (auto text = As<QString>(Find(name)))
        return WithoutKeptBytes(std::move(*text));
    return std::nullopt;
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

void SettingsKey::Reserve(std::size_t count)
{
    // Growing at least twofold keeps a file that repeats one header before
    // every value linear.
    if (count <= Entries.capacity())
        return;
    // With capacity 8, a request for 9 makes room for 16.
    count = std::max(count, 2 * Entries.capacity());
    Entries.reserve(count);
    Index.reserve(qsizetype(count));
}

void SettingsKey::Write(const QString& name, SettingsValue value)
{
    const QString folded = name.toCaseFolded();
    const auto it = Index.constFind(folded);
    if (it != Index.cend()) {
        // Only the value changes: the entry keeps its place and the spelling first used.
        Entries[*it].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's place.
    Index.insert(folded, Entries.size());
    Entries.emplace_back(name, std::move(value));
}

} // namespace brikkon
