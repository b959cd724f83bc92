#pragma once

#include <QByteArrayView>
#include <QString>

namespace brikkon {

// The Qt face of WriteBytesAtomically: a temporary file beside path,
// renamed over it only once every byte is written and flushed, so a full
// disk, a crash or a read-only folder never leaves a damaged file where a
// good one was. Returns false (and leaves path as it was) on any failure.
bool WriteFileAtomically(const QString& path, QByteArrayView data);

// True when anything is at path, a link that leads nowhere (to a missing
// file, or round in a loop) included: such a link is the player's, and a
// write there would replace it with a plain file.
bool SomethingAt(const QString& path);

} // namespace brikkon
