#pragma once

#include "server/ResultStore.h"

namespace brikkon::server {

// Results in PostgreSQL, shared by every copy of the server that points at
// the same database. Pages are read from `pageUrl` when it is given (a read
// replica), else from `url`.
std::unique_ptr<ResultStore> OpenPostgresStore(const std::string& url, const std::string& pageUrl,
                                               const StoreTimeouts& timeouts);

} // namespace brikkon::server
