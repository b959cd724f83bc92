#include "server/ResultStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace brikkon::server {

std::unique_ptr<ResultStore> OpenResultStore(const std::string& url, const std::string& pageUrl)
{
    constexpr std::string_view sqlite = "sqlite:";
    if (url.starts_with(sqlite))
        return OpenSqliteStore(url.substr(sqlite.size()));
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return OpenPostgresStore(url, pageUrl);
    throw StoreError("unknown kind of database: " + url);
}

} // namespace brikkon::server
