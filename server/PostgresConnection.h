#pragma once

#include "server/Interruption.h"
#include "server/ResultStore.h"

#include <libpq-fe.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace brikkon::server {

using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A statement a connection prepares when it connects: name, text, number of
// values.
struct PreparedStatement {
    const char* name;
    const char* sql;
    int parameters;
};

// One connection to PostgreSQL on which no call waits longer than the server
// allows, whatever the database does: libpq is driven without blocking and
// the server waits for the socket itself, with its own deadline, and ends
// the wait at once when `interruption` is raised. A connection that ran out
// of time is dropped (PostgreSQL then ends the backend's statement itself)
// and made anew by the next call. A frozen host is noticed by TCP as well:
// keepalives and a user timeout on the socket.
class PostgresConnection {
public:
    PostgresConnection(std::string url, std::vector<PreparedStatement> statements, const StoreTimeouts& timeouts,
                       const Interruption& interruption);
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    ~PostgresConnection();

    // For fixed statements without any outside text in them.
    PgResult Execute(const char* sql);

    // Values are texts, but those `binary` marks go as raw bytes (a bytea).
    template <std::size_t N>
    PgResult Run(const char* name, const std::array<std::string, N>& values, const std::array<bool, N>& binary = {})
    {
        std::array<const char*, N> texts{};
        std::array<int, N> lengths{};
        std::array<int, N> formats{};
        for (std::size_t i = 0; i < N; ++i) {
            texts[i] = values[i].c_str();
            lengths[i] = static_cast<int>(values[i].size());
            formats[i] = binary[i] ? 1 : 0;
        }
        return RunPrepared(name, static_cast<int>(N), texts.data(), lengths.data(), formats.data());
    }

private:
    using Clock = std::chrono::steady_clock;

    PgResult RunPrepared(const char* name, int count, const char* const* texts, const int* lengths, const int* formats);
    void Connect();
    PgResult Await(bool sent, const char* what);
    void WaitFor(short events, Clock::time_point deadline, const char* what);
    [[noreturn]] void Drop(const std::string& why);

    std::string url_;
    std::vector<PreparedStatement> statements_;
    std::chrono::seconds connectTimeout_;
    std::chrono::seconds statementTimeout_;
    std::string options_;
    std::string userTimeout_;
    const Interruption& interruption_;
    PGconn* db_ = nullptr;
};

} // namespace brikkon::server
