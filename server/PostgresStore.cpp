#include "server/PostgresStore.h"

#include "server/ConnectionPool.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>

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
};

// Any number that keeps two copies of the server from upgrading at once.
constexpr const char* UpgradeLockKey = "4112012";

// The token and the result go in one statement, so that both or neither are
// stored without a transaction of several round trips.
constexpr const char* AddResultSql =
    "WITH used AS (INSERT INTO used_tokens (token, expires) VALUES ($1, $2)"
    " ON CONFLICT DO NOTHING RETURNING 1)"
    " INSERT INTO results (type, name, score, country, submitted)"
    " SELECT $3, $4, $5, $6, $7 FROM used";

constexpr const char* BestResultsSql =
    "SELECT type, name, score, country, submitted FROM results"
    " WHERE type = $1 ORDER BY score DESC, id LIMIT $2";

constexpr const char* ForgetTokensSql = "DELETE FROM used_tokens WHERE expires < $1";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::int64_t ToInteger(const char* text)
{
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

// What a connection prepares: nothing (for the schema upgrade, which runs
// before the tables exist), the page's statement, or all of them.
enum class Role { Schema, Reader, Writer };

class Connection {
public:
    Connection(const std::string& url, Role role) : url_(url), role_(role) { Connect(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { PQfinish(db_); }

    // For fixed statements without any outside text in them.
    Result Execute(const char* sql)
    {
        return Check(PQexec(db_, sql), sql);
    }

    template <std::size_t N>
    Result Run(const char* name, const std::array<std::string, N>& values)
    {
        if (PQstatus(db_) != CONNECTION_OK)
            Connect();
        std::array<const char*, N> texts{};
        for (std::size_t i = 0; i < N; ++i)
            texts[i] = values[i].c_str();
        return Check(PQexecPrepared(db_, name, static_cast<int>(N), texts.data(), nullptr, nullptr, 0), name);
    }

private:
    void Connect()
    {
        PQfinish(db_);
        db_ = PQconnectdb(url_.c_str());
        if (PQstatus(db_) != CONNECTION_OK)
            throw StoreError(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(db_));
        if (PQsetClientEncoding(db_, "UTF8") != 0)
            throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(db_));
        // Notices ("already exists, skipping") are not failures; keep them
        // out of the server's output.
        PQsetNoticeProcessor(db_, [](void*, const char*) {}, nullptr);
        if (role_ == Role::Schema)
            return;
        Prepare("best", BestResultsSql, 2);
        if (role_ == Role::Writer) {
            Prepare("add", AddResultSql, 7);
            Prepare("forget", ForgetTokensSql, 1);
        }
    }

    void Prepare(const char* name, const char* sql, int parameters)
    {
        Check(PQprepare(db_, name, sql, parameters, nullptr), sql);
    }

    Result Check(PGresult* raw, const char* what)
    {
        Result result(raw, &PQclear);
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StoreError(std::string("PostgreSQL: ") + what + ": " + PQerrorMessage(db_));
        return result;
    }

    std::string url_;
    Role role_;
    PGconn* db_ = nullptr;
};

void UpgradeSchema(Connection& db)
{
    db.Execute("BEGIN");
    try {
        db.Execute((std::string("SELECT pg_advisory_xact_lock(") + UpgradeLockKey + ")").c_str());
        db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const Result read = db.Execute("SELECT version FROM schema_version");
        const std::int64_t version = PQntuples(read.get()) > 0 ? ToInteger(PQgetvalue(read.get(), 0, 0)) : 0;
        const auto known = static_cast<std::int64_t>(std::size(SchemaSteps));
        RequireKnownSchema(version, known);
        for (std::int64_t step = version; step < known; ++step)
            db.Execute(SchemaSteps[step]);
        db.Execute("DELETE FROM schema_version");
        db.Execute(("INSERT INTO schema_version (version) VALUES (" + std::to_string(known) + ")").c_str());
        db.Execute("COMMIT");
    } catch (...) {
        db.Execute("ROLLBACK");
        throw;
    }
}

// As many connections as the server has threads, so that no request waits
// for another's round trip.
constexpr std::size_t PoolSize = 8;

class PostgresStore : public ResultStore {
public:
    PostgresStore(const std::string& url, const std::string& pageUrl)
        : writers_([url] { return std::make_unique<Connection>(url, Role::Writer); }, PoolSize),
          readers_([pageUrl] { return std::make_unique<Connection>(pageUrl, Role::Reader); }, PoolSize)
    {
        // Upgrading before any connection prepares its statements.
        Connection schema(url, Role::Schema);
        UpgradeSchema(schema);
        (void)writers_.Acquire();
        (void)readers_.Acquire();
    }

    AddOutcome AddResult(const StoredResult& result, const std::string& token, std::int64_t tokenExpires) override
    {
        const Result done = writers_.Acquire()->Run(
            "add", std::array<std::string, 7>{token, std::to_string(tokenExpires), std::to_string(result.type), result.name,
                                              std::to_string(result.score), result.country, std::to_string(result.submitted)});
        return ToInteger(PQcmdTuples(done.get())) == 1 ? AddOutcome::Stored : AddOutcome::TokenAlreadyUsed;
    }

    std::vector<StoredResult> BestResults(int type, int limit) override
    {
        const Result rows = readers_.Acquire()->Run("best", std::array<std::string, 2>{std::to_string(type), std::to_string(limit)});
        std::vector<StoredResult> results;
        const int count = PQntuples(rows.get());
        results.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) {
            const auto text = [&](int column) { return std::string(PQgetvalue(rows.get(), row, column)); };
            results.push_back({static_cast<int>(ToInteger(text(0).c_str())), text(1),
                               static_cast<std::uint32_t>(ToInteger(text(2).c_str())), text(3),
                               ToInteger(text(4).c_str())});
        }
        return results;
    }

    void ForgetTokens(std::int64_t now) override
    {
        writers_.Acquire()->Run("forget", std::array<std::string, 1>{std::to_string(now)});
    }

private:
    ConnectionPool<Connection> writers_;
    ConnectionPool<Connection> readers_;
};

} // namespace

std::unique_ptr<ResultStore> OpenPostgresStore(const std::string& url, const std::string& pageUrl)
{
    return std::make_unique<PostgresStore>(url, pageUrl.empty() ? url : pageUrl);
}

} // namespace brikkon::server
