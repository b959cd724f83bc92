#pragma once

#include "tests/fuzz/FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

// Readers that take a path get the input as a file of this name in a folder
// of the run's own, written anew for every input.
inline QString WriteFuzzFile(const QString& name, const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    return path;
}
