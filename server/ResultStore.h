#pragma once

#include "core/Variant.h"
#include "server/Interruption.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brikkon::server {

// A result as it is kept: texts in UTF-8, the time in seconds since 1970,
// the address it came from (for the operator, never on a page), its id and
// whether the server has played its replay to its score.
struct StoredResult {
    int type = 0;
    std::string name;
    std::uint32_t score = 0;
    std::string country;
    std::int64_t submitted = 0;
    std::string address{};
    std::int64_t id = 0;
    bool played = false;
};

// A played result with its replay file as it was sent.
struct StoredReplay {
    StoredResult result;
    std::string bytes;
};

// Which results the operator lists, newest first: a variant below 0 and an
// empty address mean any.
struct ResultFilter {
    int type = -1;
    std::string address{};
    int limit = 100;
};

// PostgreSQL's waits, in seconds: for a connection to be made, for one
// statement, and for a free connection of the pool (beyond it the request
// fails rather than queues).
struct StoreTimeouts {
    int connect = 3;
    int statement = 5;
    int poolWait = 2;
};

// Results an address may send, counted where all copies of the server see
// them; 0 lifts a limit.
struct ResultRate {
    int perMinute = 0;
    int perHour = 0;

    bool Limited() const { return perMinute > 0 || perHour > 0; }
    // A bucket's size; a lifted limit's is too large to run out.
    static double Size(int count) { return count > 0 ? count : 1e15; }
};

enum class AddOutcome { Stored, TokenAlreadyUsed, TooMany };

// Which results a page lists.
enum class Listing { All, PlayedOnly };

// The database could not do what was asked; the request fails, the server
// goes on.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where results live. Every call may come from any of the server's threads at
// once. Implementations create or upgrade their schema when they open.
class ResultStore {
public:
    virtual ~ResultStore() = default;

    // Stores the result and marks the token as used, both or neither: a token
    // is good for one result, on every copy of the server that shares the
    // database. The token is remembered until `tokenExpires`, and the result
    // keeps it for its replay. Beyond the `rate` of results of its address
    // (token buckets that refill evenly over a minute and an hour, as of the
    // result's time) nothing is stored. The count is taken before the token
    // is looked at, in one step with the storing, so that copies of the
    // server adding at once cannot together let more through.
    virtual AddOutcome AddResult(const StoredResult& result, const std::string& token, std::int64_t tokenExpires,
                                 const ResultRate& rate = {}) = 0;

    // The best `limit` results of a variant, highest score first, the earlier
    // of equal scores first.
    virtual std::vector<StoredResult> BestResults(Variant variant, int limit, Listing listing) = 0;

    // The result stored with `token`, if there is one (the latest, should a
    // token forgotten long after it expired have come back).
    virtual std::optional<StoredResult> ResultOfToken(const std::string& token) = 0;
    // Keeps the replay of a result and so marks it played; false when there
    // is no such result or it has a replay already.
    virtual bool AddReplay(std::int64_t id, const std::string& bytes) = 0;
    // The replay of a played result.
    virtual std::optional<StoredReplay> ReplayOf(std::int64_t id) = 0;

    // Lets go of tokens that expired before `now`, which can no longer be
    // replayed anyway, and of the counts of addresses that sent nothing
    // for an hour before it.
    virtual void ForgetTokens(std::int64_t now) = 0;

    // The operator's view and mending of the table.
    virtual std::vector<StoredResult> ListResults(const ResultFilter& filter) = 0;
    // False when there is no result with that id.
    virtual bool RemoveResult(std::int64_t id) = 0;
    // Results from a banned address are refused; banning twice changes
    // nothing, and lifting a ban that is not there returns false.
    virtual void Ban(const std::string& address, std::int64_t now) = 0;
    virtual bool Unban(const std::string& address) = 0;
    virtual bool IsBanned(const std::string& address) = 0;
    virtual std::vector<std::string> BannedAddresses() = 0;

    // For a server that stops: every call waiting on the database gives up
    // at once with StoreError, and so does every later one. From any thread.
    void Interrupt() { interrupted_.Raise(); }

protected:
    const Interruption& Interrupted() const { return interrupted_; }

private:
    Interruption interrupted_;
};

// "sqlite:PATH" or a "postgresql://" (or "postgres://") connection string;
// `pageUrl`, when not empty, is where BestResults reads from instead (a read
// replica). Throws StoreError when the database cannot be opened or its
// schema is newer than this program knows. A new SQLite file is readable by
// its owner only.
std::unique_ptr<ResultStore> OpenResultStore(const std::string& url, const std::string& pageUrl = {},
                                             const StoreTimeouts& timeouts = {});

// Both databases upgrade their schema in steps; one made by a newer server
// is refused rather than written to.
void RequireKnownSchema(std::int64_t version, std::int64_t known);

} // namespace brikkon::server
