#include "ServerTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace brikkon::server {
namespace {

using test::RunSql;

// The same cases on each kind of database. PostgreSQL runs when the tests are
// started inside pg_virtualenv (the ctest entry server_storage_on_postgresql).
class ResultStoreTest : public testing::TestWithParam<std::string> {
protected:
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
        RunSql(url_, "DROP TABLE IF EXISTS results, used_tokens, schema_version");
    }

    std::unique_ptr<ResultStore> Open() { return OpenResultStore(url_); }

    static AddOutcome Add(ResultStore& store, int type, const std::string& name, std::uint32_t score,
                          const std::string& token, std::int64_t expires = 1000)
    {
        return store.AddResult({type, name, score, "Country", 500}, token, expires);
    }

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
    Add(*store, 2, "low", 10, "t1");
    Add(*store, 2, "first 50", 50, "t2");
    Add(*store, 3, "other variant", 900, "t3");
    Add(*store, 2, "high", 70, "t4");
    Add(*store, 2, "second 50", 50, "t5");

    EXPECT_EQ(Names(store->BestResults(2, 3)), (std::vector<std::string>{"high", "first 50", "second 50"}));
    EXPECT_EQ(Names(store->BestResults(3, 100)), (std::vector<std::string>{"other variant"}));
    EXPECT_TRUE(store->BestResults(0, 100).empty());
}

TEST_P(ResultStoreTest, ATokenStoresOneResultOnly)
{
    auto store = Open();
    EXPECT_EQ(Add(*store, 1, "Anna", 100, "same"), AddOutcome::Stored);
    EXPECT_EQ(Add(*store, 1, "Mallory", 999, "same"), AddOutcome::TokenAlreadyUsed);
    EXPECT_EQ(Names(store->BestResults(1, 100)), (std::vector<std::string>{"Anna"}));
}

TEST_P(ResultStoreTest, ForgettingTokensLetsGoOfTheExpiredOnesOnly)
{
    auto store = Open();
    Add(*store, 0, "a", 1, "expired", 100);
    Add(*store, 0, "b", 2, "live", 300);
    store->ForgetTokens(200);
    EXPECT_EQ(Add(*store, 0, "c", 3, "expired", 400), AddOutcome::Stored);
    EXPECT_EQ(Add(*store, 0, "d", 4, "live", 400), AddOutcome::TokenAlreadyUsed);
}

TEST_P(ResultStoreTest, TextsAndTheLargestScoreAreKeptExactly)
{
    auto store = Open();
    const std::vector<std::string> names = {"Robert'); DROP TABLE results;--", "<script>alert(1)</script>",
                                            "J\xC3\xB6rg \"\\ %_", ""};
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(store->AddResult({4, names[i], UINT32_MAX - static_cast<std::uint32_t>(i), "$1 ?", 1234567890},
                                   "t" + std::to_string(i), 1000),
                  AddOutcome::Stored);

    const auto best = store->BestResults(4, 100);
    EXPECT_EQ(Names(best), names);
    EXPECT_EQ(best.front().score, UINT32_MAX);
    EXPECT_EQ(best.front().country, "$1 ?");
    EXPECT_EQ(best.front().submitted, 1234567890);
    EXPECT_EQ(best.front().type, 4);
}

TEST_P(ResultStoreTest, ReopeningKeepsTheResultsAndANewerSchemaIsRefused)
{
    Add(*Open(), 5, "kept", 7, "t");
    EXPECT_EQ(Names(Open()->BestResults(5, 100)), (std::vector<std::string>{"kept"}));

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
                Add(*store, 6, "p", static_cast<std::uint32_t>(i), std::to_string(t) + "/" + std::to_string(i));
                store->BestResults(6, 10);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(store->BestResults(6, 1000).size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Databases, ResultStoreTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace brikkon::server
