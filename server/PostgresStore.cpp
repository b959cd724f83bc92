/*
 * Keeps results, used tokens, replays, rate counts and bans in PostgreSQL behind the ResultStore
 * interface. Opening the store first brings the schema up to date on a connection of its own, then
 * takes connections from two pools: one for the page's reads (best lists and replay downloads),
 * one for everything else. A call borrows a connection, runs a statement prepared under a fixed
 * name and turns the text answer into values. Statement names, parameter order and column
 * positions are matched by hand, so the SQL and the methods have to change together.
 */
#include "server/PostgresStore.h"

#include "server/ConnectionPool.h"
#include "server/PostgresConnection.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

namespace brikkon::server {

namespace {

// Each entry brings the schema from the version before it to its own number
// (its index + 1). Entries are only ever appended.
const char* const SchemaSteps[] = {
    "CREATE TABLE results ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " type SMALLINT NOT NULL,"
    " name TEXT NOT NULL,"
    " score BIGINT NOT NULL,"
    " country TEXT NOT NULL,"
    " submitted BIGINT NOT NULL);"
    "CREATE INDEX results_best ON results (type, score DESC, id);"
    "CREATE TABLE used_tokens ("
    " token TEXT PRIMARY KEY,"
    " expires BIGINT NOT NULL);"
    "CREATE INDEX used_tokens_expires ON used_tokens (expires);",
    "ALTER TABLE results ADD COLUMN address TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX results_address ON results (address, id);"
    "CREATE TABLE banned_addresses ("
    " address TEXT PRIMARY KEY,"
    " since BIGINT NOT NULL);",
    // Results from before have no token and so never get a replay.
    "ALTER TABLE results ADD COLUMN token TEXT, ADD COLUMN replay BYTEA;"
    "CREATE INDEX results_token ON results (token);"
    "CREATE INDEX results_played ON results (type, score DESC, id) WHERE replay IS NOT NULL;",
    // The results each address may still send, shared by all copies.
    "CREATE TABLE result_buckets ("
    " address TEXT PRIMARY KEY,"
    " minute DOUBLE PRECISION NOT NULL,"
    " hour DOUBLE PRECISION NOT NULL,"
    " updated BIGINT NOT NULL);"
    "CREATE INDEX result_buckets_updated ON result_buckets (updated);",
};

// Any number that keeps two copies of the server from upgrading at once.
constexpr const char* UpgradeLockKey = "4112012";

// The token and the result go in one statement, so that both or neither are
// stored without a transaction of several round trips.
constexpr const char* AddResultSql =
    "WITH used AS (INSERT INTO used_tokens (token, expires) VALUES ($1, $2)"
    " ON CONFLICT DO NOTHING RETURNING 1)"
    " INSERT INTO results (type, name, score, country, submitted, address, token)"
    " SELECT $3, $4, $5, $6, $7, $8, $1 FROM used";

// The same, taking one from the address's buckets first. The upsert locks the
// address's row and sees its latest count, so two copies adding at once
// are counted one after the other; a refusal changes nothing.
#define BRIKKON_REFILLED(column, size, seconds) \
    "LEAST(" size ", b." column " + GREATEST(0, $7 - b.updated) * " size " / " seconds ")"
// A bucket refills with time up to its size, then gives one. With a size of 6 a minute, 0.5 left
// and 20 seconds gone, it holds 0.5 + 20 * 6 / 60 = 2.5 and keeps 1.5. A new address starts at the
// size less one. GREATEST(0, ...) keeps a copy whose clock is behind from draining a bucket. Each
// step selects from the one before, so a refused address uses up no token, while a repeated token
// still costs one from the buckets.
constexpr const char* AddCountedResultSql =
    "WITH allowed AS (INSERT INTO result_buckets AS b (address, minute, hour, updated)"
    " VALUES ($8, $9::float8 - 1, $10::float8 - 1, $7)"
    " ON CONFLICT (address) DO UPDATE SET"
    " minute = " BRIKKON_REFILLED("minute", "$9::float8", "60.0") " - 1,"
    " hour = " BRIKKON_REFILLED("hour", "$10::float8", "3600.0") " - 1,"
    " updated = GREATEST(b.updated, $7)"
    " WHERE " BRIKKON_REFILLED("minute", "$9::float8", "60.0") " >= 1"
    " AND " BRIKKON_REFILLED("hour", "$10::float8", "3600.0") " >= 1"
    " RETURNING 1),"
    " used AS (INSERT INTO used_tokens (token, expires) SELECT $1, $2 FROM allowed"
    " ON CONFLICT DO NOTHING RETURNING 1),"
    " stored AS (INSERT INTO results (type, name, score, country, submitted, address, token)"
    " SELECT $3, $4, $5, $6, $7, $8, $1 FROM used RETURNING 1)"
    " SELECT (SELECT count(*) FROM allowed), (SELECT count(*) FROM stored)";
#undef BRIKKON_REFILLED

// ReadResults takes these eight columns by position, 0 to 7, and ReplayOf expects the replay right
// after them at 8. A new column has to be matched in both.
#define BRIKKON_COLUMNS "SELECT type, name, score, country, submitted, address, id, replay IS NOT NULL"
#define BRIKKON_RESULT_COLUMNS BRIKKON_COLUMNS " FROM results"

// Equal scores are ordered by id, so the result stored first ranks higher. Filter and order match
// the indexes results_best and results_played.
constexpr PreparedStatement ReaderStatements[] = {
    {"best", BRIKKON_RESULT_COLUMNS " WHERE type = $1 ORDER BY score DESC, id LIMIT $2", 2},
    {"best_played", BRIKKON_RESULT_COLUMNS " WHERE type = $1 AND replay IS NOT NULL ORDER BY score DESC, id LIMIT $2", 2},
    // Downloads follow the page's links, so they read where the page does.
    {"replay", BRIKKON_COLUMNS ", replay FROM results WHERE id = $1 AND replay IS NOT NULL", 1},
};

// In "list" a negative type matches results of every type. "add_replay" changes only a row without
// a replay, so the first one stored stays.
constexpr PreparedStatement WriterStatements[] = {
    {"add", AddResultSql, 8},
    {"add_counted", AddCountedResultSql, 10},
    {"forget", "DELETE FROM used_tokens WHERE expires < $1", 1},
    // An hour without a result fills both buckets again.
    {"forget_counts", "DELETE FROM result_buckets WHERE updated < $1::bigint - 3600", 1},
    {"list", BRIKKON_RESULT_COLUMNS " WHERE ($1::integer < 0 OR type = $1) AND ($2::text = '' OR address = $2)"
             " ORDER BY id DESC LIMIT $3", 3},
    {"remove", "DELETE FROM results WHERE id = $1", 1},
    {"ban", "INSERT INTO banned_addresses (address, since) VALUES ($1, $2) ON CONFLICT DO NOTHING", 2},
    {"unban", "DELETE FROM banned_addresses WHERE address = $1", 1},
    {"banned", "SELECT 1 FROM banned_addresses WHERE address = $1", 1},
    {"bans", "SELECT address FROM banned_addresses ORDER BY address", 0},
    {"of_token", BRIKKON_RESULT_COLUMNS " WHERE token = $1 ORDER BY id DESC LIMIT 1", 1},
    {"add_replay", "UPDATE results SET replay = $2 WHERE id = $1 AND replay IS NULL", 2},
};

#undef BRIKKON_RESULT_COLUMNS
#undef BRIKKON_COLUMNS

// Text without a leading number, such as the empty count PQcmdTuples gives for some commands, and
// numbers out of range all yield 0, as from_chars then leaves the value alone.
std::int64_t ToInteger(const char* text)
{
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

// What a connection prepares: nothing (for the schema upgrade, which runs
// before the tables exist), the page's statements, or all of them.
enum class Role { Schema, Reader, Writer };

// PostgreSQL refuses to prepare a statement on a table that does not exist, which is why the
// Schema role gets an empty list.
std::vector<PreparedStatement> StatementsOf(Role role)
{
    std::vector<PreparedStatement> statements;
    if (role != Role::Schema)
        statements.assign(std::begin(ReaderStatements), std::end(ReaderStatements));
    if (role == Role::Writer)
        statements.insert(statements.end(), std::begin(WriterStatements), std::end(WriterStatements));
    return statements;
}

// Runs all missing steps in one transaction, so a failure leaves the old version whole. From
// version 2 with four steps known, it runs SchemaSteps[2] and SchemaSteps[3] and records 4.
void UpgradeSchema(PostgresConnection& db)
{
    db.Execute("BEGIN");
    try {
        // The lock lasts until the transaction ends and has to come before the version is read: a
        // second copy waits here, then reads the number the first one committed and finds no step
        // left.
        db.Execute((std::string("SELECT pg_advisory_xact_lock(") + UpgradeLockKey + ")").c_str());
        db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const PgResult read = db.Execute("SELECT version FROM schema_version");
        // A table just created has no row, which counts as version 0 and runs every step.
        const std::int64_t version = PQntuples(read.get()) > 0 ? ToInteger(PQgetvalue(read.get(), 0, 0)) : 0;
        const auto known = static_cast<std::int64_t>(std::size(SchemaSteps));
        // Has to come before the writes below: with a version above the known one the loop would
        // do nothing, and the insert would lower the recorded number.
        RequireKnownSchema(version, known);
        for (std::int64_t step = version; step < known; ++step)
            db.Execute(SchemaSteps[step]);
        // Deleting and inserting keeps a single row, whether or not there was one before.
        db.Execute("DELETE FROM schema_version");
        db.Execute(("INSERT INTO schema_version (version) VALUES (" + std::to_string(known) + ")").c_str());
        db.Execute("COMMIT");
    } catch (...) {
        db.Execute("ROLLBACK");
        // Passed on to the constructor, so no store comes into being on a schema that was not
        // upgraded.
        throw;
    }
}

// As many connections as the server has threads, so that no request waits
// for another's round trip.
constexpr std::size_t PoolSize = 8;

class PostgresStore : public ResultStore {
public:
    // The pools' functions keep their own copies of the URLs and timeouts, as they may run long
    // after the arguments are gone. They also hold `this`, so the store must stay where it was
    // built. One connection is taken from each pool at the end, so an error in getting it leaves
    // the constructor.
    PostgresStore(const std::string& url, const std::string& pageUrl, const StoreTimeouts& timeouts)
        : writers_([this, url, timeouts] { return Open(url, Role::Writer, timeouts); }, PoolSize,
                   std::chrono::seconds(timeouts.poolWait)),
          readers_([this, pageUrl, timeouts] { return Open(pageUrl, Role::Reader, timeouts); }, PoolSize,
                   std::chrono::seconds(timeouts.poolWait))
    {
        // Upgrading before any connection prepares its statements.
        UpgradeSchema(*Open(url, Role::Schema, timeouts));
        (void)writers_.Acquire();
        (void)readers_.Acquire();
    }

    AddOutcome AddResult(const StoredResult& result, const std::string& token, std::int64_t tokenExpires,
                         const ResultRate& rate) override
    {
        // In the order of $1 to $8, which both adding statements share.
        const std::array<std::string, 8> values{token, std::to_string(tokenExpires), std::to_string(result.type), result.name,
                                                std::to_string(result.score), result.country, std::to_string(result.submitted),
                                                result.address};
        // Without a limit the buckets are neither read nor changed.
        if (!rate.Limited()) {
            const PgResult done = writers_.Acquire()->Run("add", values);
            // The count is that of the outer INSERT: 0 when the token was there already, because
            // "used" then returns no row to select from.
            return ToInteger(PQcmdTuples(done.get())) == 1 ? AddOutcome::Stored : AddOutcome::TokenAlreadyUsed;
        }
        std::array<std::string, 10> counted;
        std::copy(values.begin(), values.end(), counted.begin());
        // The bucket sizes go last, as $9 and $10.
        counted[8] = std::to_string(ResultRate::Size(rate.perMinute));
        counted[9] = std::to_string(ResultRate::Size(rate.perHour));
        const PgResult done = writers_.Acquire()->Run("add_counted", counted);
        // The answer is one row: allowed, stored. 0, 0 is a refusal, 1, 0 a repeated token and 1,
        // 1 a stored result, so the first column has to be tested first.
        if (ToInteger(PQgetvalue(done.get(), 0, 0)) == 0)
            return AddOutcome::TooMany;
        return ToInteger(PQgetvalue(done.get(), 0, 1)) == 1 ? AddOutcome::Stored : AddOutcome::TokenAlreadyUsed;
    }

    std::vector<StoredResult> BestResults(Variant variant, int limit, Listing listing) override
    {
        return ReadResults(readers_.Acquire()->Run(listing == Listing::PlayedOnly ? "best_played" : "best",
                                                   std::array<std::string, 2>{std::to_string(VariantNumber(variant)), std::to_string(limit)}));
    }

    std::optional<StoredResult> ResultOfToken(const std::string& token) override
    {
        // Asked of the writers' database, where AddResult stored it; the page's URL may name
        // another.
        const auto results = ReadResults(writers_.Acquire()->Run("of_token", std::array<std::string, 1>{token}));
        return results.empty() ? std::nullopt : std::optional(results.front());
    }

    bool AddReplay(std::int64_t id, const std::string& bytes) override
    {
        // The replay goes as raw bytes, because libpq ends a text value at its first zero byte.
        // False means that no such result exists or that it has a replay already.
        return Changed(writers_.Acquire()->Run("add_replay", std::array<std::string, 2>{std::to_string(id), bytes}, {false, true}));
    }

    std::optional<StoredReplay> ReplayOf(std::int64_t id) override
    {
        const PgResult rows = readers_.Acquire()->Run("replay", std::array<std::string, 1>{std::to_string(id)});
        if (PQntuples(rows.get()) == 0)
            return std::nullopt;
        std::size_t length = 0;
        // Results are requested as text, so the bytea arrives escaped and has to be decoded.
        const auto raw = reinterpret_cast<const unsigned char*>(PQgetvalue(rows.get(), 0, 8));
        // libpq allocates the decoded bytes, so PQfreemem has to release them; a null pointer
        // means that decoding failed.
        const std::unique_ptr<unsigned char, decltype(&PQfreemem)> bytes(PQunescapeBytea(raw, &length), &PQfreemem);
        if (!bytes)
            throw StoreError("PostgreSQL: a replay that does not unescape");
        // The length is given explicitly, since a replay may contain zero bytes.
        return StoredReplay{ReadResults(rows).front(), std::string(reinterpret_cast<const char*>(bytes.get()), length)};
    }

    void ForgetTokens(std::int64_t now) override
    {
        // One connection serves both deletions. They are separate statements: should the second
        // fail, the first stays done, and a later call can repeat both.
        const auto writer = writers_.Acquire();
        writer->Run("forget", std::array<std::string, 1>{std::to_string(now)});
        writer->Run("forget_counts", std::array<std::string, 1>{std::to_string(now)});
    }

    std::vector<StoredResult> ListResults(const ResultFilter& filter) override
    {
        return ReadResults(writers_.Acquire()->Run(
            "list", std::array<std::string, 3>{std::to_string(filter.type), filter.address, std::to_string(filter.limit)}));
    }

    bool RemoveResult(std::int64_t id) override
    {
        return Changed(writers_.Acquire()->Run("remove", std::array<std::string, 1>{std::to_string(id)}));
    }

    void Ban(const std::string& address, std::int64_t now) override
    {
        // Banning an address again changes nothing and keeps the first `since`.
        writers_.Acquire()->Run("ban", std::array<std::string, 2>{address, std::to_string(now)});
    }

    bool Unban(const std::string& address) override
    {
        return Changed(writers_.Acquire()->Run("unban", std::array<std::string, 1>{address}));
    }

    bool IsBanned(const std::string& address) override
    {
        // The temporary result lives until the end of the full expression, so the pointer from
        // get() is still valid when the rows are counted.
        return PQntuples(writers_.Acquire()->Run("banned", std::array<std::string, 1>{address}).get()) > 0;
    }

    std::vector<std::string> BannedAddresses() override
    {
        const PgResult rows = writers_.Acquire()->Run("bans", std::array<std::string, 0>{});
        std::vector<std::string> addresses;
        for (int row = 0; row < PQntuples(rows.get()); ++row)
            addresses.emplace_back(PQgetvalue(rows.get(), row, 0));
        return addresses;
    }

private:
    std::unique_ptr<PostgresConnection> Open(const std::string& url, Role role, const StoreTimeouts& timeouts) const
    {
        // The connection keeps a reference to the interruption, which must therefore outlive it.
        // The pools are members, so they are destroyed before the base class.
        return std::make_unique<PostgresConnection>(url, StatementsOf(role), timeouts, Interrupted());
    }

    // For an UPDATE or DELETE this is the number of rows affected; 0 means that nothing matched.
    static bool Changed(const PgResult& done) { return ToInteger(PQcmdTuples(done.get())) > 0; }

    static std::vector<StoredResult> ReadResults(const PgResult& rows)
    {
        std::vector<StoredResult> results;
        const int count = PQntuples(rows.get());
        results.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) {
            // Copies each value, so the results stay valid after the rows are cleared. A boolean
            // comes as "t" or "f".
            const auto text = [&](int column) { return std::string(PQgetvalue(rows.get(), row, column)); };
            results.push_back({static_cast<int>(ToInteger(text(0).c_str())), text(1),
                               static_cast<std::uint32_t>(ToInteger(text(2).c_str())), text(3),
                               ToInteger(text(4).c_str()), text(5), ToInteger(text(6).c_str()), text(7) == "t"});
        }
        return results;
    }

    ConnectionPool<PostgresConnection> writers_;
    ConnectionPool<PostgresConnection> readers_;
};

} // namespace

std::unique_ptr<ResultStore> OpenPostgresStore(const std::string& url, const std::string& pageUrl,
                                               const StoreTimeouts& timeouts)
{
    // Without a page URL both pools use the same database. The upgrade runs on `url` alone, so a
    // separate page database must get its tables some other way, such as replication.
    return std::make_unique<PostgresStore>(url, pageUrl.empty() ? url : pageUrl, timeouts);
}

} // namespace brikkon::server
