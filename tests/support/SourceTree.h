#pragma once

#include <QString>

namespace brikkon {

// The tree the tests were built from, unless the environment names another.
// A compile-time path, not __FILE__: a compiler cache may make that relative.
inline QString SourceTree()
{
    return qEnvironmentVariable("BRIKKON_SOURCE_DIR", QStringLiteral(BRIKKON_TEST_SOURCE_DIR));
}

}  // namespace brikkon
