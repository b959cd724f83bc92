#pragma once

#include "server/ResultStore.h"

namespace brikkon::server {

// Results in one SQLite file in WAL mode: one connection writes, a few more
// read the pages beside it.
std::unique_ptr<ResultStore> OpenSqliteStore(const std::string& path);

} // namespace brikkon::server
