/*
 * Stores results, replays, used tokens, bans and each address's sending allowance in a SQLite
 * file. Writing methods share one connection and its prepared statements under a mutex, while
 * reading methods borrow a Reader with its own read-only connection from a pool. Construction
 * opens the file, sets its journal mode and upgrades the schema before statements that name the
 * tables are prepared. AddResult joins several statements in one transaction; the other writes are
 * single statements that commit by themselves.
 */
#include "server/SqliteStore.h"

#include "server/ConnectionPool.h"
#include "server/SqliteConnection.h"

#include <fcntl.h>
#include <unistd.h>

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
// Refill and take happen in one statement. With a size of 6 a minute, a bucket at 0.5 that was
// updated 5 seconds ago holds 0.5 + 5 * 6 / 60 = 1.0, so one can be taken and 0 is stored. A clock
// that runs backwards adds nothing, and `updated` never moves back, so the same seconds are not
// credited twice.
constexpr const char* TakeFromBucketsSql =
    "INSERT INTO result_buckets (address, minute, hour, updated) VALUES (?1, ?2 - 1, ?3 - 1, ?4)"
    " ON CONFLICT (address) DO UPDATE SET"
    " minute = " BRIKKON_REFILLED("minute", "?2", "60.0") " - 1,"
    " hour = " BRIKKON_REFILLED("hour", "?3", "3600.0") " - 1,"
    " updated = MAX(updated, ?4)"
    " WHERE " BRIKKON_REFILLED("minute", "?2", "60.0") " >= 1 AND " BRIKKON_REFILLED("hour", "?3", "3600.0") " >= 1";
#undef BRIKKON_REFILLED

// ReadResult picks these up by position, 0 to 7, and ReplayOf expects its extra column at 8, so a
// change here must be made there too.
constexpr const char* ResultColumns = "type, name, score, country, submitted, address, id, replay IS NOT NULL";


void UpgradeSchema(SqliteConnection& db)
{
    // Takes the write lock before the version is read, so two processes starting on the same file
    // cannot both apply the same step.
    db.Execute("BEGIN IMMEDIATE");
    try {
        db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        SqliteStatement read(db, "SELECT version FROM schema_version");
        // A new file has no row yet and counts as version 0, which runs the steps from the first
        // one on.
        const std::int64_t version = read.Step() ? read.Integer(0) : 0;
        read.Reset();
        const auto known = static_cast<std::int64_t>(std::size(SchemaSteps));
        // Must come before the loop: a version above `known` would skip the steps and then be
        // overwritten with the smaller number.
        RequireKnownSchema(version, known);
        // The entry at index n leads from version n to n + 1, so a file at version 2 gets entries
        // 2 and 3.
        for (std::int64_t step = version; step < known; ++step)
            db.Execute(SchemaSteps[step]);
        // The table has no key, so the old row is deleted first to keep a single version in it.
        db.Execute("DELETE FROM schema_version");
        SqliteStatement write(db, "INSERT INTO schema_version (version) VALUES (?)");
        write.Bind(1, known).Step();
        db.Execute("COMMIT");
    } catch (...) {
        // Called directly rather than through Execute, so that a failing rollback does not throw
        // and hide the first error.
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string SelectResults(const char* rest)
{
    return std::string("SELECT ") + ResultColumns + " FROM results " + rest;
}

// Needs a statement standing on a row, that is after Step returned true and before Reset, and one
// whose columns begin with ResultColumns.
StoredResult ReadResult(const SqliteStatement& row)
{
    return {static_cast<int>(row.Integer(0)), row.Text(1), static_cast<std::uint32_t>(row.Integer(2)), row.Text(3),
            row.Integer(4),                   row.Text(5), row.Integer(6),                            row.Integer(7) != 0};
}


// A reading connection with its statements.
struct Reader {
    // Equal scores are ordered by the lower id, which keeps the ranking stable. In `list` a
    // negative type switches the type condition off. The SQL strings are temporaries, which is
    // fine because SQLite keeps its own copy when preparing.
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
    // Declared before the statements so that it is opened first and closed last; SQLite refuses to
    // close a connection that still has unfinalized statements.
    SqliteConnection db;
    SqliteStatement best;
    SqliteStatement bestPlayed;
    SqliteStatement ofToken;
    SqliteStatement replay;
    SqliteStatement list;
    SqliteStatement banned;
    SqliteStatement bans;
};

class SqliteStore : public ResultStore {
public:
    // The pool's factory copies `path`, since it can run after the constructor's argument is gone.
    // It is set up last because a read-only connection cannot create the tables its statements
    // name.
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

    // Charging the address, claiming the token and inserting the result succeed or fail together,
    // so of several requests with the same token at most one is stored.
    AddOutcome AddResult(const StoredResult& result, const std::string& token, std::int64_t tokenExpires,
                         const ResultRate& rate) override
    {
        // A transaction belongs to the whole connection, so without the lock another thread's
        // write would become part of this one.
        std::lock_guard lock(writing_);
        Run(begin_);
        try {
            if (rate.Limited()) {
                takeFromBuckets_.Bind(1, result.address).BindReal(2, ResultRate::Size(rate.perMinute));
                takeFromBuckets_.BindReal(3, ResultRate::Size(rate.perHour)).Bind(4, result.submitted);
                Run(takeFromBuckets_);
                // No changed row means a bucket held less than one. The rollback leaves the token
                // unclaimed, so it can be sent again later while it is still valid.
                if (sqlite3_changes(writer_.Handle()) == 0) {
                    Run(rollback_);
                    return AddOutcome::TooMany;
                }
            }
            useToken_.Bind(1, token).Bind(2, tokenExpires);
            Run(useToken_);
            // ON CONFLICT DO NOTHING turns a known token into zero changed rows instead of an
            // error.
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
            // A failed Bind or Step leaves values bound; they are cleared here so the next call
            // starts afresh.
            takeFromBuckets_.Reset();
            useToken_.Reset();
            insert_.Reset();
            // SQLite may already have rolled back by itself, for example on a full disk. A second
            // ROLLBACK would then fail and replace the error being passed on.
            if (!sqlite3_get_autocommit(writer_.Handle()))
                Run(rollback_);
            throw;
        }
        return AddOutcome::Stored;
    }

    std::vector<StoredResult> BestResults(Variant variant, int limit, Listing listing) override
    {
        // The reader stays borrowed until the method returns, because its statements hold bound
        // values and a row position that two threads must not share.
        auto reader = readers_.Acquire();
        SqliteStatement& best = listing == Listing::PlayedOnly ? reader->bestPlayed : reader->best;
        std::vector<StoredResult> results;
        EachRow(best.Bind(1, VariantNumber(variant)).Bind(2, limit), [&](const SqliteStatement& row) { results.push_back(ReadResult(row)); });
        return results;
    }

    std::optional<StoredResult> ResultOfToken(const std::string& token) override
    {
        auto reader = readers_.Acquire();
        std::optional<StoredResult> result;
        EachRow(reader->ofToken.Bind(1, token), [&](const SqliteStatement& row) { result = ReadResult(row); });
        return result;
    }

    // The first replay stays: a second one for the same id, or an unknown id, changes no row and
    // gives false.
    bool AddReplay(std::int64_t id, const std::string& bytes) override
    {
        return Write(addReplay_, [&](SqliteStatement& s) { s.BindBlob(1, bytes).Bind(2, id); }) > 0;
    }

    // Empty both for an unknown id and for a result that has no replay.
    std::optional<StoredReplay> ReplayOf(std::int64_t id) override
    {
        auto reader = readers_.Acquire();
        std::optional<StoredReplay> replay;
        EachRow(reader->replay.Bind(1, id), [&](const SqliteStatement& row) { replay = {ReadResult(row), row.Blob(8)}; });
        return replay;
    }

    // A token that expires at 1000 is kept at 1000 and deleted at 1001, when TokenSigner already
    // refuses it, so forgetting it does not make it usable again.
    void ForgetTokens(std::int64_t now) override
    {
        Write(forget_, [&](SqliteStatement& s) { s.Bind(1, now); });
        Write(forgetCounts_, [&](SqliteStatement& s) { s.Bind(1, now); });
    }

    std::vector<StoredResult> ListResults(const ResultFilter& filter) override
    {
        auto reader = readers_.Acquire();
        std::vector<StoredResult> results;
        EachRow(reader->list.Bind(1, filter.type).Bind(2, filter.address).Bind(3, filter.limit),
                [&](const SqliteStatement& row) { results.push_back(ReadResult(row)); });
        return results;
    }

    // Leaves the row in used_tokens, so the removed result's token cannot be used to send it
    // again.
    bool RemoveResult(std::int64_t id) override
    {
        return Write(remove_, [&](SqliteStatement& s) { s.Bind(1, id); }) > 0;
    }

    // Banning an address again keeps its first `since`, and results already stored stay.
    void Ban(const std::string& address, std::int64_t now) override
    {
        Write(ban_, [&](SqliteStatement& s) { s.Bind(1, address).Bind(2, now); });
    }

    bool Unban(const std::string& address) override
    {
        return Write(unban_, [&](SqliteStatement& s) { s.Bind(1, address); }) > 0;
    }

    // Compares the exact text, so callers must write an address the same way here as in Ban.
    bool IsBanned(const std::string& address) override
    {
        auto reader = readers_.Acquire();
        bool banned = false;
        EachRow(reader->banned.Bind(1, address), [&](const SqliteStatement&) { banned = true; });
        return banned;
    }

    std::vector<std::string> BannedAddresses() override
    {
        auto reader = readers_.Acquire();
        std::vector<std::string> addresses;
        EachRow(reader->bans, [&](const SqliteStatement& row) { addresses.push_back(row.Text(0)); });
        return addresses;
    }

private:
    static SqliteConnection& Prepare(SqliteConnection& db)
    {
        db.Execute("PRAGMA journal_mode = WAL");
        // In WAL mode a commit survives a crash of the program; only a power
        // cut may lose the last commits, never the file's consistency.
        db.Execute("PRAGMA synchronous = NORMAL");
        UpgradeSchema(db);
        return db;
    }

    static SqliteConnection Open(const std::string& path, const Interruption& interruption)
    {
        // SQLite makes a new file (and its journals after it) with the
        // process's umask; results and addresses are the owner's alone.
        const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Closed before SQLite opens the file, since closing a descriptor drops the process's
        // POSIX locks on it. A failed open is left for SqliteConnection to report.
        if (file >= 0)
            ::close(file);
        // Built directly in writer_: the busy handler keeps a pointer into the object, so it must
        // not move.
        return SqliteConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, interruption);
    }

    // Runs a statement of the writing connection with the values `bind`
    // gives it; the number of rows it changed.
    template <class BindValues>
    int Write(SqliteStatement& statement, BindValues bind)
    {
        // Also covers the count at the end, which belongs to the connection's latest write and not
        // to this statement.
        std::lock_guard lock(writing_);
        bind(statement);
        EachRow(statement, [](const SqliteStatement&) {});
        return sqlite3_changes(writer_.Handle());
    }

    // For statements without rows to read. When Step throws, the bindings stay, which is why
    // AddResult resets in its handler.
    static void Run(SqliteStatement& statement)
    {
        statement.Step();
        statement.Reset();
    }

    // Must stay ahead of the statements: members are initialized in this order and destroyed in
    // reverse.
    SqliteConnection writer_;
    SqliteStatement useToken_;
    SqliteStatement insert_;
    SqliteStatement addReplay_;
    SqliteStatement takeFromBuckets_;
    SqliteStatement forget_;
    SqliteStatement forgetCounts_;
    SqliteStatement remove_;
    SqliteStatement ban_;
    SqliteStatement unban_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    std::mutex writing_;
    ConnectionPool<Reader> readers_;
};

} // namespace

// Throws StoreError when the file cannot be opened or its schema cannot be brought up to date.
std::unique_ptr<ResultStore> OpenSqliteStore(const std::string& path)
{
    return std::make_unique<SqliteStore>(path);
}

} // namespace brikkon::server
