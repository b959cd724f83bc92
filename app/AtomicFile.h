#pragma once

#include <QByteArrayView>
#include <QString>

namespace brikkon {

// The Qt face of WriteBytesAtomically: a temporary file beside path,
// renamed over it only once every byte is written and flushed, so a full
// disk, a crash or a read-only folder never leaves a damaged file where a
// good one was. Returns false (and leaves path as it was) on any failure.
bool WriteFileAtomically(const QString& path, QByteArrayView data);

// True when a file is at path, or a link that leads round in a loop: the
// link is the player's, and a write would replace it with a plain file.
// A link to a file not yet there is not: a write goes through it.
bool SomethingAt(const QString& path);

} // namespace brikkon
