/*
 * Runs one set of cases against SQLite and PostgreSQL through the same ResultStore interface, so
 * both have to agree on ordering, tokens, replays, rates and bans. The fixture turns the parameter
 * into a database URL; the cases open stores on it themselves, more than once where they look at
 * reopening or at two servers sharing a database. Direct SQL and separate connections prepare
 * states such as an old schema or a held lock. Two tests without the parameter cover the
 * connection pool and the file modes of a new SQLite database.
 */
#include "ServerTestSupport.h"
#include "server/AdminCommand.h"
#include "server/ConnectionPool.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace brikkon::server {
namespace {

using test::RunSql;

// The same cases on each kind of database. PostgreSQL runs when the tests are
// started inside pg_virtualenv (the ctest entry server_storage_on_postgresql).
class ResultStoreTest : public testing::TestWithParam<std::string> {
protected:
    // SQLite gets a new file in the scratch folder for each test. The PostgreSQL database is
    // shared by the tests, so the tables left by an earlier one are dropped first and the store
    // has to create them anew. Skipping here also keeps the test body from running.
    void SetUp() override
    {
        if (GetParam() == "SQLite") {
            url_ = "sqlite:" + (folder_.Path() / "highscores.db").string();
            return;
        }
        url_ = test::PostgresUrl();
        if (url_.empty())
            GTEST_SKIP() << "no PostgreSQL here: the ctest entry server_storage_on_postgresql runs these cases "
                            "inside pg_virtualenv";
        RunSql(url_, "DROP TABLE IF EXISTS results, used_tokens, banned_addresses, result_buckets, schema_version");
    }

    // Each call opens another store on the same database. Used as a temporary, as in *Open(), the
    // store is closed again at the end of its statement.
    std::unique_ptr<ResultStore> Open() { return OpenResultStore(url_); }

    // Everything is submitted at time 500 with no address and no rate, so only the fields a case
    // names can make a difference.
    static AddOutcome Add(ResultStore& store, int type, const std::string& name, std::uint32_t score,
                          const std::string& token, std::int64_t expires = 1000)
    {
        return store.AddResult({type, name, score, "Country", 500}, token, expires);
    }

    // Keeps the order, so one comparison checks both which results came and how they were sorted.
    static std::vector<std::string> Names(const std::vector<StoredResult>& results)
    {
        std::vector<std::string> names;
        for (const auto& result : results)
            names.push_back(result.name);
        return names;
    }

    test::ScratchFolder folder_;
    std::string url_;
};

TEST_P(ResultStoreTest, BestResultsComeHighestFirstAndEarlierFirstAmongEqualScores)
{
    auto store = Open();
    // All five have the same submission time, so the two scores of 50 can be told apart only by
    // the order in which they were stored.
    Add(*store, 2, "low", 10, "t1");
    Add(*store, 2, "first 50", 50, "t2");
    Add(*store, 3, "other variant", 900, "t3");
    Add(*store, 2, "high", 70, "t4");
    Add(*store, 2, "second 50", 50, "t5");

    EXPECT_EQ(Names(store->BestResults(VariantFromNumber(2), 3, Listing::All)), (std::vector<std::string>{"high", "first 50", "second 50"}));
    EXPECT_EQ(Names(store->BestResults(VariantFromNumber(3), 100, Listing::All)), (std::vector<std::string>{"other variant"}));
    EXPECT_TRUE(store->BestResults(VariantFromNumber(0), 100, Listing::All).empty());
}

TEST_P(ResultStoreTest, ATokenStoresOneResultOnly)
{
    auto store = Open();
    EXPECT_EQ(Add(*store, 1, "Anna", 100, "same"), AddOutcome::Stored);
    // The higher score does not replace the first one: a used token is refused whatever comes with
    // it.
    EXPECT_EQ(Add(*store, 1, "Mallory", 999, "same"), AddOutcome::TokenAlreadyUsed);
    EXPECT_EQ(Names(store->BestResults(VariantFromNumber(1), 100, Listing::All)), (std::vector<std::string>{"Anna"}));
}

TEST_P(ResultStoreTest, ForgettingTokensLetsGoOfTheExpiredOnesOnly)
{
    auto store = Open();
    Add(*store, 0, "a", 1, "expired", 100);
    Add(*store, 0, "b", 2, "live", 300);
    // With 200 as the present, the token that expired at 100 is forgotten and can be used again,
    // while the one that expires at 300 still blocks.
    store->ForgetTokens(200);
    EXPECT_EQ(Add(*store, 0, "c", 3, "expired", 400), AddOutcome::Stored);
    EXPECT_EQ(Add(*store, 0, "d", 4, "live", 400), AddOutcome::TokenAlreadyUsed);
}

TEST_P(ResultStoreTest, TextsAndTheLargestScoreAreKeptExactly)
{
    auto store = Open();
    // Quotes, markup, UTF-8, a backslash, LIKE wildcards and an empty name have to come back as
    // they went in. The country used below looks like the parameter marks of both databases.
    const std::vector<std::string> names = {"Robert'); DROP TABLE results;--", "<script>alert(1)</script>",
                                            "J\xC3\xB6rg \"\\ %_", ""};
    // The scores fall by one from 4294967295, so the list comes back in the order of names and can
    // be compared directly. Such values do not fit a signed 32-bit integer.
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(store->AddResult({4, names[i], UINT32_MAX - static_cast<std::uint32_t>(i), "$1 ?", 1234567890},
                                   "t" + std::to_string(i), 1000),
                  AddOutcome::Stored);

    const auto best = store->BestResults(VariantFromNumber(4), 100, Listing::All);
    EXPECT_EQ(Names(best), names);
    EXPECT_EQ(best.front().score, UINT32_MAX);
    EXPECT_EQ(best.front().country, "$1 ?");
    EXPECT_EQ(best.front().submitted, 1234567890);
    EXPECT_EQ(best.front().type, 4);
}

TEST_P(ResultStoreTest, AReplayIsKeptOnceForTheResultOfItsTokenAndMarksItPlayed)
{
    auto store = Open();
    Add(*store, 2, "plain", 90, "t-plain");
    Add(*store, 2, "played", 50, "t-played");
    ASSERT_TRUE(store->ResultOfToken("t-played"));
    EXPECT_FALSE(store->ResultOfToken("t-played")->played);
    EXPECT_FALSE(store->ResultOfToken("unknown"));

    // Every byte value, NUL first, as large as a replay may be.
    std::string bytes(262144, '\0');
    // Seven is odd, so 256 bytes in a row hold each value once: 0, 7, 14 and so on, wrapping to 3
    // at index 37.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    const std::int64_t id = store->ResultOfToken("t-played")->id;
    EXPECT_TRUE(store->AddReplay(id, bytes));
    EXPECT_FALSE(store->AddReplay(id, "another")) << "a second replay for the same result";
    // No result has this id, so there is nothing the replay could belong to.
    EXPECT_FALSE(store->AddReplay(id + 100, bytes));

    const auto result = store->ResultOfToken("t-played");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->played);
    EXPECT_EQ(result->score, 50u);
    const auto all = store->BestResults(VariantFromNumber(2), 100, Listing::All);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"plain", "played"}));
    EXPECT_FALSE(all[0].played);
    EXPECT_TRUE(all[1].played);
    EXPECT_EQ(Names(store->BestResults(VariantFromNumber(2), 100, Listing::PlayedOnly)), (std::vector<std::string>{"played"}));
    // This list starts with the newest result, which is the played one, while the highest score
    // would be the other.
    EXPECT_TRUE(store->ListResults({}).front().played);

    const auto replay = store->ReplayOf(result->id);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->bytes == bytes) << "the replay comes back changed, " << replay->bytes.size() << " bytes";
    EXPECT_EQ(replay->result.name, "played");
    EXPECT_FALSE(store->ReplayOf(all[0].id)) << "a result without a replay";
    EXPECT_FALSE(store->ReplayOf(result->id + 100));
}

TEST_P(ResultStoreTest, ReopeningKeepsTheResultsAndANewerSchemaIsRefused)
{
    Add(*Open(), 5, "kept", 7, "t");
    EXPECT_EQ(Names(Open()->BestResults(VariantFromNumber(5), 100, Listing::All)), (std::vector<std::string>{"kept"}));

    // A version above the one the store knows must make opening fail, before it reads or writes
    // tables whose layout it cannot know.
    RunSql(url_, "UPDATE schema_version SET version = 99");
    EXPECT_THROW(Open(), StoreError);
}

TEST_P(ResultStoreTest, SubmissionsFromManyThreadsAreAllStored)
{
    auto store = Open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 25; ++i) {
                // The thread number is part of the token, so all 100 are distinct and none is
                // refused as used. Reading after each write mixes both kinds of access across the
                // threads.
                Add(*store, 6, "p", static_cast<std::uint32_t>(i), std::to_string(t) + "/" + std::to_string(i));
                store->BestResults(VariantFromNumber(6), 10, Listing::All);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(store->BestResults(VariantFromNumber(6), 1000, Listing::All).size(), 100u);
}

TEST_P(ResultStoreTest, ResultsPerAddressAreCountedInTheDatabaseSoCopiesShareTheLimit)
{
    // Two copies of the server on one database, each with four threads
    // adding from one address at once.
    auto first = Open();
    auto second = Open();
    // Five results in a minute and seven in an hour, both counted for each address.
    const ResultRate rate{5, 7};
    std::atomic<int> stored{0};
    std::atomic<int> tooMany{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([&, thread] {
            // Odd threads use one store and even threads the other, four each. All 24 attempts
            // carry the same time, so nothing refills between them: five are stored and 19
            // refused, however the threads interleave.
            ResultStore& copy = thread % 2 ? *first : *second;
            for (int i = 0; i < 3; ++i) {
                const std::string token = "t" + std::to_string(thread) + "-" + std::to_string(i);
                const AddOutcome outcome = copy.AddResult({0, token, 1, "", 1000, "198.51.100.1"}, token, 5000, rate);
                (outcome == AddOutcome::Stored ? stored : tooMany)++;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(stored, 5) << "the minute's five, in all";
    EXPECT_EQ(tooMany, 19);

    // From here the calls run one after another. At 1012 twelve seconds have refilled 12 * 5 / 60
    // = 1 of the minute's share, which "a" uses up and "b" misses. By 1060 the minute has room
    // again, but "a" and "c" bring the hour to seven, so "d" is refused. At 5000 more than an hour
    // has passed since then and the address may store again.
    const auto add = [&](ResultStore& copy, const std::string& address, std::int64_t time, const std::string& token) {
        return copy.AddResult({0, token, 1, "", time, address}, token, 9000, rate);
    };
    EXPECT_EQ(add(*first, "198.51.100.2", 1000, "other"), AddOutcome::Stored) << "another address has its own";
    EXPECT_EQ(add(*second, "198.51.100.1", 1012, "a"), AddOutcome::Stored) << "a fifth of the minute refills one";
    EXPECT_EQ(add(*first, "198.51.100.1", 1012, "b"), AddOutcome::TooMany);
    EXPECT_EQ(add(*first, "198.51.100.1", 1060, "c"), AddOutcome::Stored);
    EXPECT_EQ(add(*first, "198.51.100.1", 1060, "d"), AddOutcome::TooMany) << "the hour's seven are used";
    EXPECT_EQ(add(*second, "198.51.100.1", 1060, "other"), AddOutcome::TooMany) << "counted before the token";
    EXPECT_EQ(add(*second, "198.51.100.1", 5000, "e"), AddOutcome::Stored);
    EXPECT_EQ(first->AddResult({0, "free", 1, "", 5000, "198.51.100.1"}, "free", 9000), AddOutcome::Stored)
        << "without a rate nothing is counted";
}

TEST_P(ResultStoreTest, TheOperatorListsRemovesAndBansByAddress)
{
    auto store = Open();
    // The name doubles as the token, so the names have to differ for all three to be stored.
    const auto add = [&](int type, const char* name, const char* address, std::int64_t time) {
        return store->AddResult({type, name, 10, "", time, address}, name, 1000);
    };
    add(1, "old", "192.0.2.1", 100);
    add(1, "other", "198.51.100.7", 200);
    add(2, "new", "192.0.2.1", 300);

    const auto all = store->ListResults({});
    EXPECT_EQ(Names(all), (std::vector<std::string>{"new", "other", "old"}));
    EXPECT_EQ(all.front().address, "192.0.2.1");
    EXPECT_EQ(all.front().submitted, 300);
    EXPECT_EQ(Names(store->ListResults({.type = 1})), (std::vector<std::string>{"other", "old"}));
    EXPECT_EQ(Names(store->ListResults({.address = "192.0.2.1"})), (std::vector<std::string>{"new", "old"}));
    // The conditions narrow the list together: of the two results from this address only one has
    // type 1.
    EXPECT_EQ(Names(store->ListResults({.type = 1, .address = "192.0.2.1", .limit = 1})), (std::vector<std::string>{"old"}));

    EXPECT_TRUE(store->RemoveResult(all.back().id));
    EXPECT_FALSE(store->RemoveResult(all.back().id));
    EXPECT_EQ(Names(store->BestResults(VariantFromNumber(1), 100, Listing::All)), (std::vector<std::string>{"other"}));

    EXPECT_FALSE(store->IsBanned("192.0.2.1"));
    store->Ban("192.0.2.1", 500);
    // Banning an address again must neither fail nor leave a second entry, as the list of bans
    // below shows.
    store->Ban("192.0.2.1", 600);
    store->Ban("2001:db8::1", 600);
    EXPECT_TRUE(store->IsBanned("192.0.2.1"));
    // The banned address is a prefix of this one, so a comparison by prefix would be caught here.
    EXPECT_FALSE(store->IsBanned("192.0.2.10"));
    EXPECT_EQ(store->BannedAddresses(), (std::vector<std::string>{"192.0.2.1", "2001:db8::1"}));
    EXPECT_TRUE(store->Unban("192.0.2.1"));
    EXPECT_FALSE(store->Unban("192.0.2.1"));
    EXPECT_FALSE(store->IsBanned("192.0.2.1"));
}

TEST_P(ResultStoreTest, ResultsOfTheFirstSchemaGetAnEmptyAddress)
{
    // The two databases number their rows in different ways; the rest of the hand-made tables is
    // the same for both.
    const std::string id = GetParam() == "SQLite" ? "id INTEGER PRIMARY KEY" : "id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
    // Builds the tables as version 1 had them, without an address column, and puts one result in.
    // Opening the store then has to bring them up to date and keep that row, and the checks after
    // it use what was added on the way.
    RunSql(url_, "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (1);"
                 "CREATE TABLE results (" + id + ", type INTEGER NOT NULL, name TEXT NOT NULL,"
                 " score INTEGER NOT NULL, country TEXT NOT NULL, submitted INTEGER NOT NULL);"
                 "CREATE TABLE used_tokens (token TEXT PRIMARY KEY, expires INTEGER NOT NULL);"
                 "INSERT INTO results (type, name, score, country, submitted) VALUES (3, 'before', 5, '', 50)");
    auto store = Open();
    const auto listed = store->ListResults({});
    ASSERT_EQ(Names(listed), (std::vector<std::string>{"before"}));
    EXPECT_EQ(listed.front().address, "");
    EXPECT_FALSE(listed.front().played);
    EXPECT_EQ(store->AddResult({3, "after", 6, "", 60, "192.0.2.9"}, "t", 1000), AddOutcome::Stored);
    EXPECT_EQ(store->ListResults({.address = "192.0.2.9"}).size(), 1u);
    // Results from before have no token, so no replay can be tied to them;
    // those stored since can have one.
    EXPECT_TRUE(store->AddReplay(store->ResultOfToken("t")->id, "bytes"));
    EXPECT_EQ(Names(store->BestResults(VariantFromNumber(3), 10, Listing::PlayedOnly)), (std::vector<std::string>{"after"}));
}

TEST_P(ResultStoreTest, AdminCommandsWorkOnTheDatabaseOption)
{
    Open()->AddResult({4, "Eve", 99, "X", 1765800000, "203.0.113.5"}, "t", 2000000000);
    // Puts the database option before the case's own words and returns the exit status: 0 for
    // done, 1 when there was nothing to unban or remove, 2 for a command line that cannot be used.
    // The present is fixed at 100 s after the submission.
    const auto admin = [&](std::vector<std::string_view> arguments, std::string* out = nullptr) {
        arguments.insert(arguments.begin(), {"--database", url_});
        std::ostringstream output, errors;
        const int status = RunAdmin(arguments, output, errors, 1765800100);
        if (out)
            *out = output.str();
        return status;
    };
    std::string listed;
    ASSERT_EQ(admin({"list", "--variant", "4", "--address", "203.0.113.5"}, &listed), 0);
    EXPECT_NE(listed.find("\t2025-12-15T12:00:00Z\t203.0.113.5\t4\t99\tEve\tX\tno\n"), std::string::npos) << listed;
    // Takes the id from the second line of the output, between the first newline and the next tab.
    // With the newline at 40 and the tab at 42 that is the one character at 41.
    const std::string id = listed.substr(listed.find('\n') + 1, listed.find('\t', listed.find('\n')) - listed.find('\n') - 1);

    EXPECT_EQ(admin({"ban", "203.0.113.5"}), 0);
    std::string bans;
    EXPECT_EQ(admin({"bans"}, &bans), 0);
    EXPECT_EQ(bans, "203.0.113.5\n");
    EXPECT_EQ(admin({"unban", "203.0.113.5"}), 0);
    EXPECT_EQ(admin({"unban", "203.0.113.5"}), 1);
    EXPECT_EQ(admin({"remove", id}), 0);
    EXPECT_EQ(admin({"remove", id}), 1);
    EXPECT_TRUE(Open()->ListResults({}).empty());

    for (const std::vector<std::string_view>& unusable :
         std::vector<std::vector<std::string_view>>{{}, {"drop"}, {"remove"}, {"remove", "x1"}, {"ban"},
                                                    {"list", "--variant"}, {"list", "--limit", "0"}})
        EXPECT_EQ(admin(unusable), 2) << (unusable.empty() ? "" : unusable.front());
}

TEST_P(ResultStoreTest, ALockedTableFailsTheStatementAfterItsTimeout)
{
    if (GetParam() == "SQLite")
        GTEST_SKIP() << "readers of SQLite in WAL mode never wait for a writer";
    // A statement may take one second, so the blocked read below has to fail well inside the bound
    // of 4 s.
    auto store = OpenResultStore(url_, {}, {.connect = 2, .statement = 1, .poolWait = 1});
    PGconn* locker = PQconnectdb(url_.c_str());
    ASSERT_EQ(PQstatus(locker), CONNECTION_OK);
    // This lock mode blocks plain reads too, and it is held until the ROLLBACK below, so the read
    // does not get its turn before its timeout.
    PQclear(PQexec(locker, "BEGIN; LOCK TABLE results IN ACCESS EXCLUSIVE MODE"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(store->BestResults(VariantFromNumber(0), 10, Listing::All), StoreError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    PQclear(PQexec(locker, "ROLLBACK"));
    PQfinish(locker);
    EXPECT_TRUE(store->BestResults(VariantFromNumber(0), 10, Listing::All).empty()) << "the store goes on after the lock";
}

// Whether a call on the store failed with StoreError, run beside the test so
// that one that hangs is seen as such.
std::future<bool> FailsBeside(std::function<void()> call)
{
    // The async policy forces a thread of its own; a deferred call would run only inside get,
    // where its time could not be watched. An exception other than StoreError is kept in the
    // future and thrown again by get. The future's destructor waits for the call to end.
    return std::async(std::launch::async, [call = std::move(call)] {
        try {
            call();
        } catch (const StoreError&) {
            return true;
        }
        return false;
    });
}

TEST_P(ResultStoreTest, AFrozenDatabaseFailsEachCallInTimeAndAnInterruptionEndsTheWaitsAtOnce)
{
    if (GetParam() == "SQLite")
        GTEST_SKIP() << "an SQLite file cannot freeze apart from the server";
    using namespace std::chrono_literals;
    auto store = OpenResultStore(url_, {}, {.connect = 2, .statement = 1, .poolWait = 1});
    const auto page = [&] { store->BestResults(VariantFromNumber(0), 10, Listing::All); };
    // Makes a working connection before the freeze, so that the first call below meets the silence
    // on a connection that is already open.
    page();
    // Declared outside the block because their destructors wait for the calls: this way they run
    // after frozen has been destroyed, even when an ASSERT returns early.
    std::future<bool> timedOut;
    std::future<bool> interrupted;
    {
        const test::FrozenPostgres frozen(url_);
        timedOut = FailsBeside(page);
        ASSERT_EQ(timedOut.wait_for(3s), std::future_status::ready) << "a call waits for a frozen database";
        EXPECT_TRUE(timedOut.get());
        // The next call makes a new connection, which the frozen cluster
        // leaves unanswered.
        interrupted = FailsBeside([&] { Add(*store, 0, "late", 1, "t-frozen"); });
        store->Interrupt();
        // The configured limits are a second or more, so an end within 500 ms comes from the
        // interruption and not from a timeout.
        ASSERT_EQ(interrupted.wait_for(500ms), std::future_status::ready) << "an interrupted call waits on";
        EXPECT_TRUE(interrupted.get());
    }
}

TEST(ConnectionPoolTest, AThreadWaitsForAFreeConnectionOnlySoLong)
{
    // The pool has room for one connection, and a thread waits at most 100 ms for it.
    ConnectionPool<int> pool([] { return std::make_unique<int>(7); }, 1, std::chrono::milliseconds(100));
    {
        // The only connection stays taken until the end of the block, which comes after the join,
        // so the other thread's wait has to run out. Leaving the block gives the connection back.
        auto held = pool.Acquire();
        std::thread other([&] { EXPECT_THROW(pool.Acquire(), StoreError); });
        other.join();
    }
    EXPECT_EQ(*pool.Acquire(), 7) << "a returned connection is handed out again";
}

TEST(SqliteFileTest, ANewDatabaseIsForItsOwnerOnly)
{
    test::ScratchFolder folder;
    const auto path = folder.Path() / "new.db";
    // This mask lets group and others read new files, so the 0600 expected below has to come from
    // the store. It applies to the whole process, so the old mask is put back before the checks,
    // which may return early.
    const mode_t before = umask(022);
    const auto store = OpenResultStore("sqlite:" + path.string());
    // A write makes sure that there is a write-ahead file whose mode can be checked too.
    store->AddResult({0, "a", 1, "", 1, "192.0.2.1"}, "t", 1000);
    umask(before);
    // The journal exists while the store is open.
    for (const auto& file : {path, std::filesystem::path(path.string() + "-wal")}) {
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0) << file;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << file;
    }
}

// The parameter becomes part of each test's name, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Databases, ResultStoreTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace brikkon::server
