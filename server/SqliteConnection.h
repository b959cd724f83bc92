#pragma once

#include "server/Interruption.h"
#include "server/ResultStore.h"

#include <sqlite3.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace brikkon::server {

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

// One connection to the SQLite file; its waits for another's lock end at
// the deadline, or at once when the server stops.
class SqliteConnection {
public:
    SqliteConnection(const std::string& path, int flags, const Interruption& interruption) : busy_(interruption)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_handler(db_, &BusyWaiting::Again, &busy_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() { sqlite3_close(db_); }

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

// A prepared statement of one connection, kept for the connection's life.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const char* sql) : connection_(connection)
    {
        if (sqlite3_prepare_v3(connection.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
            connection.Fail(sql);
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() { sqlite3_finalize(statement_); }

    SqliteStatement& Bind(int index, std::int64_t value)
    {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    SqliteStatement& Bind(int index, const std::string& value)
    {
        Check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqliteStatement& BindReal(int index, double value)
    {
        Check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }
    SqliteStatement& BindBlob(int index, const std::string& bytes)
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

    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs a statement that has its values bound, gives each row to `take` and
// makes it ready for new values, also when a step fails.
template <class Take>
void EachRow(SqliteStatement& statement, Take take)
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

} // namespace brikkon::server
