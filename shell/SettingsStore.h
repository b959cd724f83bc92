#pragma once

#include "shell/SettingsKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>
#include <utility>

namespace brikkon {

// The per-user settings store: keys named by a path, each holding typed
// values, kept in one readable text file (layout in docs/file-formats.md).
class SettingsStore {
public:
    // Reads the text form. Never fails: lines that cannot be understood are
    // skipped, so a damaged file costs at most the values on those lines.
    static SettingsStore Parse(QByteArrayView text);
    QByteArray Serialize() const;

    // A missing or unreadable file gives an empty store.
    static SettingsStore LoadFile(const QString& path);
    // Creates the folder if needed and replaces the file atomically.
    bool SaveFile(const QString& path) const;

    // Opens a key for reading without creating it: nullptr when absent.
    const SettingsKey* OpenKey(const QString& path) const;
    // Opens a key for writing, creating it when absent. References to keys
    // stay valid while the store lives.
    SettingsKey& CreateKey(const QString& path);

    const std::deque<std::pair<QString, SettingsKey>>& Keys() const { return Entries; }

private:
    std::deque<std::pair<QString, SettingsKey>> Entries;
};

} // namespace brikkon
