#include "server/SqliteStore.h"

#include "server/ConnectionPool.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>

namespace brikkon::server {

namespace {

// Each entry brings the schema from the version before it to its own number
// (its index + 1). Entries are only ever appended.
const char* const SchemaSteps[] = {
    "CREATE TABLE results ("
    " id INTEGER PRIMARY KEY,"
    " type INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " country TEXT NOT NULL,"
    " submitted INTEGER NOT NULL);"
    "CREATE INDEX results_best ON results (type, score DESC, id);"
    "CREATE TABLE used_tokens ("
    " token TEXT PRIMARY KEY,"
    " expires INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX used_tokens_expires ON used_tokens (expires);",
    "ALTER TABLE results ADD COLUMN address TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX results_address ON results (address, id);"
    "CREATE TABLE banned_addresses ("
    " address TEXT PRIMARY KEY,"
    " since INTEGER NOT NULL) WITHOUT ROWID;",
    // Results from before have no token and so never get a replay.
    "ALTER TABLE results ADD COLUMN token TEXT;"
    "ALTER TABLE results ADD COLUMN replay BLOB;"
    "CREATE INDEX results_token ON results (token);"
    "CREATE INDEX results_played ON results (type, score DESC, id) WHERE replay IS NOT NULL;",
    // The results each address may still send.
    "CREATE TABLE result_buckets ("
    " address TEXT PRIMARY KEY,"
    " minute REAL NOT NULL,"
    " hour REAL NOT NULL,"
    " updated INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX result_buckets_updated ON result_buckets (updated);",
};

// Takes one from an address's buckets (values: address, minute's size,
// hour's size, now); changes no row when one of them is empty.
#define BRIKKON_REFILLED(column, size, seconds) "MIN(" size ", " column " + MAX(0, ?4 - updated) * " size " / " seconds ")"
constexpr const char* TakeFromBucketsSql =
    "INSERT INTO result_buckets (address, minute, hour, updated) VALUES (?1, ?2 - 1, ?3 - 1, ?4)"
    " ON CONFLICT (address) DO UPDATE SET"
    " minute = " BRIKKON_REFILLED("minute", "?2", "60.0") " - 1,"
    " hour = " BRIKKON_REFILLED("hour", "?3", "3600.0") " - 1,"
    " updated = MAX(updated, ?4)"
    " WHERE " BRIKKON_REFILLED("minute", "?2", "60.0") " >= 1 AND " BRIKKON_REFILLED("hour", "?3", "3600.0") " >= 1";
#undef BRIKKON_REFILLED

constexpr const char* ResultColumns = "type, name, score, country, submitted, address, id, replay IS NOT NULL";

// How long a statement waits for another connection's write lock.
constexpr std::chrono::milliseconds BusyWait{2000};
constexpr std::chrono::milliseconds BusyStep{5};

// Waits for a lock in short steps that a stopping server ends at once.
class BusyWaiting {
public:
    explicit BusyWaiting(const Interruption& interruption) : interruption_(interruption) {}

    static int Again(void* self, int attempts) { return static_cast<BusyWaiting*>(self)->Again(attempts); }

private:
    bool Again(int attempts)
    {
        const auto now = std::chrono::steady_clock::now();
        if (attempts == 0)
            since_ = now;
        if (now - since_ >= BusyWait)
            return false;
        pollfd wake{interruption_.Descriptor(), POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(BusyStep.count()));
        return !interruption_.Raised();
    }

    const Interruption& interruption_;
    std::chrono::steady_clock::time_point since_{};
};

class Connection {
public:
    Connection(const std::string& path, int flags, const Interruption& interruption) : busy_(interruption)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_handler(db_, &BusyWaiting::Again, &busy_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db_); }

    // For fixed statements without any outside text in them.
    void Execute(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sql);
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw StoreError("sqlite: " + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* Handle() const { return db_; }

private:
    BusyWaiting busy_;
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Connection& connection, const char* sql) : connection_(connection)
    {
        if (sqlite3_prepare_v3(connection.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
            connection.Fail(sql);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    Statement& Bind(int index, std::int64_t value)
    {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Statement& Bind(int index, const std::string& value)
    {
        Check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindReal(int index, double value)
    {
        Check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes)
    {
        Check(sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }

    // True while there is a row to read.
    bool Step()
    {
        const int status = sqlite3_step(statement_);
        if (status == SQLITE_ROW)
            return true;
        if (status != SQLITE_DONE) {
            sqlite3_reset(statement_);
            connection_.Fail(sqlite3_sql(statement_));
        }
        return false;
    }

    // Makes the statement ready for new values; call after the last Step.
    void Reset()
    {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    std::string Blob(int column) const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
    }

private:
    void Check(int status)
    {
        if (status != SQLITE_OK)
            connection_.Fail("bind");
    }

    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

void UpgradeSchema(Connection& db)
{
    db.Execute("BEGIN IMMEDIATE");
    try {
        db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        Statement read(db, "SELECT version FROM schema_version");
        const std::int64_t version = read.Step() ? read.Integer(0) : 0;
        read.Reset();
        const auto known = static_cast<std::int64_t>(std::size(SchemaSteps));
        RequireKnownSchema(version, known);
        for (std::int64_t step = version; step < known; ++step)
            db.Execute(SchemaSteps[step]);
        db.Execute("DELETE FROM schema_version");
        Statement write(db, "INSERT INTO schema_version (version) VALUES (?)");
        write.Bind(1, known).Step();
        db.Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string SelectResults(const char* rest)
{
    return std::string("SELECT ") + ResultColumns + " FROM results " + rest;
}

StoredResult ReadResult(const Statement& row)
{
    return {static_cast<int>(row.Integer(0)), row.Text(1), static_cast<std::uint32_t>(row.Integer(2)), row.Text(3),
            row.Integer(4),                   row.Text(5), row.Integer(6),                            row.Integer(7) != 0};
}

// Runs a statement that has its values bound, gives each row to `take` and
// makes it ready for new values, also when a step fails.
template <class Take>
void EachRow(Statement& statement, Take take)
{
    try {
        while (statement.Step())
            take(statement);
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
}

// A reading connection with its statements.
struct Reader {
    Reader(const std::string& path, const Interruption& interruption)
        : db(path, SQLITE_OPEN_READONLY, interruption),
          best(db, SelectResults("WHERE type = ? ORDER BY score DESC, id LIMIT ?").c_str()),
          bestPlayed(db, SelectResults("WHERE type = ? AND replay IS NOT NULL ORDER BY score DESC, id LIMIT ?").c_str()),
          ofToken(db, SelectResults("WHERE token = ? ORDER BY id DESC LIMIT 1").c_str()),
          replay(db, (std::string("SELECT ") + ResultColumns + ", replay FROM results WHERE id = ? AND replay IS NOT NULL").c_str()),
          list(db, SelectResults("WHERE (?1 < 0 OR type = ?1) AND (?2 = '' OR address = ?2) ORDER BY id DESC LIMIT ?3").c_str()),
          banned(db, "SELECT 1 FROM banned_addresses WHERE address = ?"),
          bans(db, "SELECT address FROM banned_addresses ORDER BY address")
    {
    }
    Connection db;
    Statement best;
    Statement bestPlayed;
    Statement ofToken;
    Statement replay;
    Statement list;
    Statement banned;
    Statement bans;
};

class SqliteStore : public ResultStore {
public:
    explicit SqliteStore(const std::string& path)
        : writer_(Open(path, Interrupted())),
          // The schema must be there before the first statement is prepared.
          useToken_(Prepare(writer_), "INSERT INTO used_tokens (token, expires) VALUES (?, ?) ON CONFLICT DO NOTHING"),
          insert_(writer_, "INSERT INTO results (type, name, score, country, submitted, address, token) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          addReplay_(writer_, "UPDATE results SET replay = ? WHERE id = ? AND replay IS NULL"),
          takeFromBuckets_(writer_, TakeFromBucketsSql),
          forget_(writer_, "DELETE FROM used_tokens WHERE expires < ?"),
          // An hour without a result fills both buckets again.
          forgetCounts_(writer_, "DELETE FROM result_buckets WHERE updated < ? - 3600"),
          remove_(writer_, "DELETE FROM results WHERE id = ?"),
          ban_(writer_, "INSERT INTO banned_addresses (address, since) VALUES (?, ?) ON CONFLICT DO NOTHING"),
          unban_(writer_, "DELETE FROM banned_addresses WHERE address = ?"),
          begin_(writer_, "BEGIN IMMEDIATE"),
          commit_(writer_, "COMMIT"),
          rollback_(writer_, "ROLLBACK"),
          readers_([this, path] { return std::make_unique<Reader>(path, Interrupted()); }, 4)
    {
    }

    AddOutcome AddResult(const StoredResult& result, const std::string& token, std::int64_t tokenExpires,
                         const ResultRate& rate) override
    {
        std::lock_guard lock(writing_);
        Run(begin_);
        try {
            if (rate.Limited()) {
                takeFromBuckets_.Bind(1, result.address).BindReal(2, ResultRate::Size(rate.perMinute));
                takeFromBuckets_.BindReal(3, ResultRate::Size(rate.perHour)).Bind(4, result.submitted);
                Run(takeFromBuckets_);
                if (sqlite3_changes(writer_.Handle()) == 0) {
                    Run(rollback_);
                    return AddOutcome::TooMany;
                }
            }
            useToken_.Bind(1, token).Bind(2, tokenExpires);
            Run(useToken_);
            if (sqlite3_changes(writer_.Handle()) == 0) {
                // Counted all the same, as on every copy's own limiter.
                Run(commit_);
                return AddOutcome::TokenAlreadyUsed;
            }
            insert_.Bind(1, result.type).Bind(2, result.name).Bind(3, result.score);
            insert_.Bind(4, result.country).Bind(5, result.submitted).Bind(6, result.address).Bind(7, token);
            Run(insert_);
            Run(commit_);
        } catch (...) {
            takeFromBuckets_.Reset();
            useToken_.Reset();
            insert_.Reset();
            if (!sqlite3_get_autocommit(writer_.Handle()))
                Run(rollback_);
            throw;
        }
        return AddOutcome::Stored;
    }

    std::vector<StoredResult> BestResults(Variant variant, int limit, Listing listing) override
    {
        auto reader = readers_.Acquire();
        Statement& best = listing == Listing::PlayedOnly ? reader->bestPlayed : reader->best;
        std::vector<StoredResult> results;
        EachRow(best.Bind(1, VariantNumber(variant)).Bind(2, limit), [&](const Statement& row) { results.push_back(ReadResult(row)); });
        return results;
    }

    std::optional<StoredResult> ResultOfToken(const std::string& token) override
    {
        auto reader = readers_.Acquire();
        std::optional<StoredResult> result;
        EachRow(reader->ofToken.Bind(1, token), [&](const Statement& row) { result = ReadResult(row); });
        return result;
    }

    bool AddReplay(std::int64_t id, const std::string& bytes) override
    {
        return Write(addReplay_, [&](Statement& s) { s.BindBlob(1, bytes).Bind(2, id); }) > 0;
    }

    std::optional<StoredReplay> ReplayOf(std::int64_t id) override
    {
        auto reader = readers_.Acquire();
        std::optional<StoredReplay> replay;
        EachRow(reader->replay.Bind(1, id), [&](const Statement& row) { replay = {ReadResult(row), row.Blob(8)}; });
        return replay;
    }

    void ForgetTokens(std::int64_t now) override
    {
        Write(forget_, [&](Statement& s) { s.Bind(1, now); });
        Write(forgetCounts_, [&](Statement& s) { s.Bind(1, now); });
    }

    std::vector<StoredResult> ListResults(const ResultFilter& filter) override
    {
        auto reader = readers_.Acquire();
        std::vector<StoredResult> results;
        EachRow(reader->list.Bind(1, filter.type).Bind(2, filter.address).Bind(3, filter.limit),
                [&](const Statement& row) { results.push_back(ReadResult(row)); });
        return results;
    }

    bool RemoveResult(std::int64_t id) override
    {
        return Write(remove_, [&](Statement& s) { s.Bind(1, id); }) > 0;
    }

    void Ban(const std::string& address, std::int64_t now) override
    {
        Write(ban_, [&](Statement& s) { s.Bind(1, address).Bind(2, now); });
    }

    bool Unban(const std::string& address) override
    {
        return Write(unban_, [&](Statement& s) { s.Bind(1, address); }) > 0;
    }

    bool IsBanned(const std::string& address) override
    {
        auto reader = readers_.Acquire();
        bool banned = false;
        EachRow(reader->banned.Bind(1, address), [&](const Statement&) { banned = true; });
        return banned;
    }

    std::vector<std::string> BannedAddresses() override
    {
        auto reader = readers_.Acquire();
        std::vector<std::string> addresses;
        EachRow(reader->bans, [&](const Statement& row) { addresses.push_back(row.Text(0)); });
        return addresses;
    }

private:
    static Connection& Prepare(Connection& db)
    {
        db.Execute("PRAGMA journal_mode = WAL");
        // In WAL mode a commit survives a crash of the program; only a power
        // cut may lose the last commits, never the file's consistency.
        db.Execute("PRAGMA synchronous = NORMAL");
        UpgradeSchema(db);
        return db;
    }

    static Connection Open(const std::string& path, const Interruption& interruption)
    {
        // SQLite makes a new file (and its journals after it) with the
        // process's umask; results and addresses are the owner's alone.
        const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file >= 0)
            ::close(file);
        return Connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, interruption);
    }

    // Runs a statement of the writing connection with the values `bind`
    // gives it; the number of rows it changed.
    template <class BindValues>
    int Write(Statement& statement, BindValues bind)
    {
        std::lock_guard lock(writing_);
        bind(statement);
        EachRow(statement, [](const Statement&) {});
        return sqlite3_changes(writer_.Handle());
    }

    static void Run(Statement& statement)
    {
        statement.Step();
        statement.Reset();
    }

    Connection writer_;
    Statement useToken_;
    Statement insert_;
    Statement addReplay_;
    Statement takeFromBuckets_;
    Statement forget_;
    Statement forgetCounts_;
    Statement remove_;
    Statement ban_;
    Statement unban_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    std::mutex writing_;
    ConnectionPool<Reader> readers_;
};

} // namespace

std::unique_ptr<ResultStore> OpenSqliteStore(const std::string& path)
{
    return std::make_unique<SqliteStore>(path);
}

} // namespace brikkon::server
