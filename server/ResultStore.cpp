/*
 * Opens the store that fits the URL's prefix and holds the schema version test. SQLite gets the
 * bare path, "a.db" for "sqlite:a.db", and neither `pageUrl` nor the timeouts.
 */
#include "server/ResultStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace brikkon::server {

std::unique_ptr<ResultStore> OpenResultStore(const std::string& url, const std::string& pageUrl,
                                             const StoreTimeouts& timeouts)
{
    constexpr std::string_view sqlite = "sqlite:";
    if (url.starts_with(sqlite))
        return OpenSqliteStore(url.substr(sqlite.size()));
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return OpenPostgresStore(url, pageUrl, timeouts);
    throw StoreError("unknown kind of database: " + url);
}

void RequireKnownSchema(std::int64_t version, std::int64_t known)
{
    // An equal or older version passes; 3 against a known 2 throws.
    if (version > known)
        throw StoreError("the database has schema version " + std::to_string(version) +
                         ", newer than this server knows (" + std::to_string(known) + ")");
}

} // namespace brikkon::server
