#include "server/PostgresConnection.h"

#include <poll.h>

#include <cerrno>

namespace brikkon::server {

PostgresConnection::PostgresConnection(std::string url, std::vector<PreparedStatement> statements,
                                       const StoreTimeouts& timeouts, const Interruption& interruption)
    : url_(std::move(url)), statements_(std::move(statements)), connectTimeout_(timeouts.connect),
      statementTimeout_(timeouts.statement),
      // The server's own timeout frees the backend of a statement that runs
      // too long; the check notices a client that gave up and went.
      options_("-c statement_timeout=" + std::to_string(timeouts.statement * 1000) +
               " -c client_connection_check_interval=1000"),
      userTimeout_(std::to_string(timeouts.statement * 1000)), interruption_(interruption)
{
    Connect();
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(db_);
}

PgResult PostgresConnection::Execute(const char* sql)
{
    if (!db_)
        Connect();
    return Await(PQsendQuery(db_, sql) == 1, sql);
}

PgResult PostgresConnection::RunPrepared(const char* name, int count, const char* const* texts, const int* lengths,
                                         const int* formats)
{
    if (!db_ || PQstatus(db_) != CONNECTION_OK)
        Connect();
    return Await(PQsendQueryPrepared(db_, name, count, texts, lengths, formats, 0) == 1, name);
}

void PostgresConnection::Connect()
{
    PQfinish(db_);
    // The URL's own settings come first; those given here win. Sent data
    // unacknowledged for a statement's time, or an idle peer that answers
    // no keepalive for 10 s, ends the socket.
    const char* const keys[] = {"dbname", "options", "client_encoding", "keepalives", "keepalives_idle",
                                "keepalives_interval", "keepalives_count", "tcp_user_timeout", nullptr};
    const char* const values[] = {url_.c_str(), options_.c_str(), "UTF8", "1", "4", "2", "3", userTimeout_.c_str(), nullptr};
    db_ = PQconnectStartParams(keys, values, 1);
    if (!db_)
        throw StoreError("cannot connect to PostgreSQL: out of memory");
    const auto deadline = Clock::now() + connectTimeout_;
    PostgresPollingStatusType state = PQstatus(db_) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED)
            Drop(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(db_));
        WaitFor(state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline, "connecting");
        state = PQconnectPoll(db_);
    }
    if (PQsetnonblocking(db_, 1) != 0)
        Drop(std::string("PostgreSQL: ") + PQerrorMessage(db_));
    // Notices ("already exists, skipping") are not failures; keep them out
    // of the server's output.
    PQsetNoticeProcessor(db_, [](void*, const char*) {}, nullptr);
    for (const PreparedStatement& statement : statements_)
        Await(PQsendPrepare(db_, statement.name, statement.sql, statement.parameters, nullptr) == 1, statement.sql);
}

PgResult PostgresConnection::Await(bool sent, const char* what)
{
    if (!sent)
        Drop(std::string("PostgreSQL: ") + what + ": " + PQerrorMessage(db_));
    const auto deadline = Clock::now() + statementTimeout_;
    // A large value may not fit in the socket's buffer at once; answers are
    // read meanwhile, as libpq asks.
    for (int unsent = PQflush(db_); unsent != 0; unsent = PQflush(db_)) {
        if (unsent < 0)
            Drop(std::string("PostgreSQL: ") + what + ": " + PQerrorMessage(db_));
        WaitFor(POLLIN | POLLOUT, deadline, what);
        if (PQconsumeInput(db_) != 1)
            Drop(std::string("PostgreSQL: ") + what + ": " + PQerrorMessage(db_));
    }
    // Several statements in one text give a result each; the first failure
    // is the one to tell.
    PgResult kept(nullptr, &PQclear);
    const auto failed = [](const PgResult& result) {
        const ExecStatusType status = PQresultStatus(result.get());
        return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
    };
    for (;;) {
        while (PQisBusy(db_) == 0) {
            PgResult next(PQgetResult(db_), &PQclear);
            if (!next) {
                if (!kept || failed(kept))
                    throw StoreError(std::string("PostgreSQL: ") + what + ": " +
                                     (kept ? PQresultErrorMessage(kept.get()) : PQerrorMessage(db_)));
                return kept;
            }
            if (!kept || !failed(kept))
                kept = std::move(next);
        }
        WaitFor(POLLIN, deadline, what);
        if (PQconsumeInput(db_) != 1)
            Drop(std::string("PostgreSQL: ") + what + ": " + PQerrorMessage(db_));
    }
}

void PostgresConnection::WaitFor(short events, Clock::time_point deadline, const char* what)
{
    for (;;) {
        if (interruption_.Raised())
            Drop(std::string("PostgreSQL: ") + what + ": the server is stopping");
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            Drop(std::string("PostgreSQL: ") + what + ": no answer in time");
        pollfd waits[] = {{PQsocket(db_), events, 0}, {interruption_.Descriptor(), POLLIN, 0}};
        const int ready = ::poll(waits, 2, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            Drop(std::string("PostgreSQL: ") + what + ": cannot wait for the socket");
        if (ready > 0 && waits[0].revents != 0 && !interruption_.Raised())
            return;
    }
}

void PostgresConnection::Drop(const std::string& why)
{
    PQfinish(db_);
    db_ = nullptr;
    throw StoreError(why);
}

} // namespace brikkon::server
