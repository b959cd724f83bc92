#pragma once

#include <QByteArrayView>
#include <QString>

namespace brikkon {

// The Qt face of WriteBytesAtomically: a temporary file beside path,
// renamed over it only once every byte is written and flushed, so a full
// disk, a crash or a read-only folder never leaves a damaged file where a
// good one was. Returns false (and leaves path as it was) on any failure.
bool WriteFileAtomically(const QString& path, QByteArrayView data);

} // namespace brikkon
