#pragma once

#include "app/SettingsKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <deque>
#include <optional>
#include <utility>

namespace brikkon {

// The per-user settings store: keys named by a path, each holding typed
// values, kept in one readable text file (layout in docs/file-formats.md).
class SettingsStore {
public:
    // Only this much of a file is read, and a save never writes more, so
    // that everything written is read back.
    static constexpr qsizetype MaxFileSize = 1 << 20;

    // Reads the text form in linear time. Never fails: lines that cannot be
    // understood are skipped, so a damaged file costs at most the values on
    // those lines.
    static SettingsStore Parse(QByteArrayView text);
    // The key firstKey (when present) comes first, then the others in their
    // order; what would take the text past MaxFileSize is left out, so the
    // first key is the last to lose anything.
    QByteArray Serialize(const QString& firstKey = {}) const;

    // A missing file gives an empty store; a file that exists but cannot be
    // read gives nothing, so that the caller does not write over it.
    static std::optional<SettingsStore> LoadFile(const QString& path);
    // Creates the folder if needed and replaces the file atomically.
    bool SaveFile(const QString& path, const QString& firstKey = {}) const;

    // Opens a key for reading without creating it: nullptr when absent.
    const SettingsKey* OpenKey(const QString& path) const;
    // Opens a key for writing, creating it when absent. References to keys
    // stay valid while the store lives.
    SettingsKey& CreateKey(const QString& path);

    const std::deque<std::pair<QString, SettingsKey>>& Keys() const { return Entries; }

private:
    std::deque<std::pair<QString, SettingsKey>> Entries;
    // Case-folded path to its place in Entries.
    QHash<QString, std::size_t> Index;
};

} // namespace brikkon
