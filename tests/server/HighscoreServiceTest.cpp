#include "server/HighscoreService.h"

#include "ServerTestSupport.h"
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"
#include "server/HighscorePage.h"

#include <gtest/gtest.h>

namespace brikkon::server {
namespace {

constexpr std::int64_t Start = 1'700'000'000;

class HighscoreServiceTest : public testing::Test {
protected:
    // Without limits per address unless a case is about them.
    explicit HighscoreServiceTest(AddressLimits limits = {0, 0, 0})
        : store_(OpenResultStore("sqlite:" + (folder_.Path() / "h.db").string())),
          service_(*store_, TokenSigner(Secret),
                   {"4.13", "New features", limits, [this](const std::string& line) { logged_.push_back(line); }},
                   [this] { return now_; })
    {
    }

    Reply Get(const std::string& target, const std::string& address = "192.0.2.1")
    {
        return service_.Handle(target, address);
    }

    static constexpr const char* Secret = "the secret of this test";

    std::string FreshP() { return ReplyFields(Get(ValueRequest).body, 5)[4]; }

    static std::string Submission(const ResultMessage& message)
    {
        return "/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + EncodeBase32(BuildResultMessage(message));
    }

    std::string Page(int type) { return Get("/cgi-bin/version.pl?prg=Brikkon&show&type=" + std::to_string(type)).body; }

    static constexpr const char* ValueRequest = "/cgi-bin/version.pl?version&prg=brikkon";

    test::ScratchFolder folder_;
    std::int64_t now_ = Start;
    std::unique_ptr<ResultStore> store_;
    std::vector<std::string> logged_;
    HighscoreService service_;
};

TEST_F(HighscoreServiceTest, VersionReplyCarriesTheNewestVersionASignedPAndTheText)
{
    for (const char* target : {ValueRequest, "/cgi-bin/version.pl?version&prg=BRIKKON"}) {
        const Reply reply = Get(target);
        EXPECT_EQ(reply.status, 200);
        const auto fields = ReplyFields(reply.body, 7);
        EXPECT_EQ(fields[0], "OK");
        EXPECT_EQ(fields[3], "4.13");
        EXPECT_TRUE(TokenSigner(Secret).Verify(fields[4], Start)) << fields[4];
        EXPECT_EQ(fields[5], "New features");
        EXPECT_EQ(fields[6], "") << "nothing after the text";
    }
}

TEST_F(HighscoreServiceTest, ASentResultAppearsOnItsVariantsPageOnly)
{
    const Reply reply = Get(Submission({.type = 3, .name = "Anna", .score = "1234", .p = FreshP(), .country = "NZ"}));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "OK|");
    EXPECT_NE(Page(3).find("<td class=\"name\">Anna</td><td class=\"score\">1234</td><td>NZ</td>"), std::string::npos);
    EXPECT_EQ(Page(2).find("Anna"), std::string::npos);
}

// The game sends what Windows-1252 holds in that code page and anything
// else in UTF-8; both are stored and shown in UTF-8.
TEST_F(HighscoreServiceTest, Windows1252AndUtf8TextsAreStoredAndShownInUtf8)
{
    const struct {
        std::string name, country, shown;
    } cases[] = {
        {"J\xF6rg", "\xD6sterreich", "J\xC3\xB6rg</td><td class=\"score\">5</td><td>\xC3\x96sterreich"},
        {"\x80uro", "", "\xE2\x82\xACuro</td>"},
        {"\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA", "\xCE\x95\xCE\xBB",
         "\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA</td><td class=\"score\">5</td><td>\xCE\x95\xCE\xBB</td>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Get(Submission({.type = 0, .name = c.name, .score = "5", .p = FreshP(), .country = c.country})).status,
                  200)
            << c.name;
        EXPECT_NE(Page(0).find(c.shown), std::string::npos) << c.shown;
    }
}

// Each hostile request gets a 4xx answer and leaves no trace, or is stored
// and shown escaped.
TEST_F(HighscoreServiceTest, HostileRequestsAreRefusedOrStoredEscaped)
{
    const std::string expired = FreshP();
    now_ += TokenSigner::Lifetime;
    const std::string used = FreshP();
    ASSERT_EQ(Get(Submission({.type = 1, .name = "first", .score = "1", .p = used, .country = ""})).status, 200);
    const std::string forged = TokenSigner("someone else's secret").Issue(now_);
    const auto result = [](const std::string& name, const std::string& score, const std::string& p,
                           const std::string& country = "", int type = 1) {
        return ResultMessage{.type = type, .name = name, .score = score, .p = p, .country = country};
    };

    const struct {
        const char* what;
        std::string target;    // "{p}" in it stands for a fresh p
        ResultMessage message; // sent when the target is empty
        int status;
        std::string shown;     // on the page of variant 1 afterwards; empty: nothing new
    } cases[] = {
        {"unknown path", "/cgi-bin/other.pl?version&prg=brikkon", {}, 404, ""},
        {"path with a suffix", "/cgi-bin/version.pl/x?version&prg=brikkon", {}, 404, ""},
        {"query over 4 KB", "/cgi-bin/version.pl?version&prg=brikkon&" + std::string(4100, 'a'), {}, 414, ""},
        {"another program", "/cgi-bin/version.pl?version&prg=other", {}, 400, ""},
        {"no query", "/cgi-bin/version.pl", {}, 400, ""},
        {"key given twice", "/cgi-bin/version.pl?version&prg=brikkon&prg=brikkon", {}, 400, ""},
        {"extra key", "/cgi-bin/version.pl?version&prg=brikkon&x=1", {}, 400, ""},
        {"page of variant 7", "/cgi-bin/version.pl?prg=Brikkon&show&type=7", {}, 400, ""},
        {"page of variant -1", "/cgi-bin/version.pl?prg=Brikkon&show&type=-1", {}, 400, ""},
        {"lower-case letters", "/cgi-bin/version.pl?hs&prg=Brikkon&inf=vtp8hs2w", {}, 400, ""},
        {"letter outside the alphabet", "/cgi-bin/version.pl?hs&prg=Brikkon&inf=OOOOOOOO", {}, 400, ""},
        {"percent-escaped text", "/cgi-bin/version.pl?hs&prg=Brikkon&inf=%56TP8HS2W", {}, 400, ""},
        {"length no encoding gives", "/cgi-bin/version.pl?hs&prg=Brikkon&inf=VTP", {}, 400, ""},
        {"decodes to no result", "/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + EncodeBase32("hello"), {}, 400, ""},
        {"reused p", "", result("replayer", "5", used), 409, ""},
        {"expired p", "", result("late", "5", expired), 403, ""},
        {"forged p", "", result("forger", "5", forged), 403, ""},
        {"no p", "", result("nobody", "5", ""), 403, ""},
        {"negative score", "", result("neg", "-5", "{p}"), 400, ""},
        {"score over 32 bits", "", result("huge", "4294967296", "{p}"), 400, ""},
        {"score of 11 digits", "", result("long", "00000000001", "{p}"), 400, ""},
        {"variant 7", "", result("seven", "5", "{p}", "", 7), 400, ""},
        {"name of 21 characters", "", result(std::string(21, 'n'), "5", "{p}"), 400, ""},
        {"country of 41 characters", "", result("c", "5", "{p}", std::string(41, 'c')), 400, ""},
        {"control character in the name", "", result("a\tb", "5", "{p}"), 400, ""},
        {"C1 control in the country", "", result("a", "5", "{p}", "x\x81y"), 400, ""},
        {"C1 control in UTF-8", "", result("a\xC3\xB6\xC2\x85", "5", "{p}"), 400, ""},
        {"name of 21 bytes in UTF-8", "", result("a\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96", "5", "{p}"), 400, ""},
        {"largest score", "", result("max", "4294967295", "{p}"), 200, "max</td><td class=\"score\">4294967295"},
        {"name of 20 characters", "", result(std::string(20, 'n'), "6", "{p}"), 200, std::string(20, 'n') + "</td>"},
        {"SQL in the name", "", result("x');DROP TABLE t;--", "7", "{p}"), 200, "x&#39;);DROP TABLE t;--</td>"},
        {"HTML in the name and country", "", result("<b>&amp;\"", "8", "{p}", "<script>alert(1)</script>"), 200,
         "&lt;b&gt;&amp;amp;&quot;</td><td class=\"score\">8</td><td>&lt;script&gt;alert(1)&lt;/script&gt;</td>"},
    };
    for (const auto& c : cases) {
        const std::string before = Page(1);
        ResultMessage message = c.message;
        if (message.p == "{p}")
            message.p = FreshP();
        const Reply reply = Get(c.target.empty() ? Submission(message) : c.target);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        const std::string after = Page(1);
        if (c.shown.empty())
            EXPECT_EQ(after, before) << c.what;
        else
            EXPECT_NE(after.find(c.shown), std::string::npos) << c.what << "\n" << after;
    }
    EXPECT_EQ(Page(1).find("<script>"), std::string::npos);
}

TEST_F(HighscoreServiceTest, ThePageListsTheBestHundredAndLinksAllSevenVariants)
{
    for (int i = 1; i <= 101; ++i)
        ASSERT_EQ(store_->AddResult({5, "player" + std::to_string(i), static_cast<std::uint32_t>(i), "", Start},
                                    "t" + std::to_string(i), Start + 600),
                  AddOutcome::Stored);
    const Reply reply = Get("/cgi-bin/version.pl?prg=Brikkon&show&type=5");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "text/html; charset=utf-8");
    EXPECT_NE(reply.body.find(">player101</td>"), std::string::npos);
    EXPECT_NE(reply.body.find(">player2</td>"), std::string::npos);
    EXPECT_EQ(reply.body.find(">player1</td>"), std::string::npos) << "the 101st is not shown";
    EXPECT_NE(reply.body.find("<td class=\"rank\">100</td>"), std::string::npos);
    for (int type = 0; type < VariantCount; ++type)
        EXPECT_NE(reply.body.find("prg=Brikkon&amp;show&amp;type=" + std::to_string(type)), std::string::npos) << type;
    EXPECT_NE(reply.body.find("type=5\" aria-current=\"page\">Kids Tetris</a>"), std::string::npos);
    EXPECT_NE(Page(4).find("No results yet"), std::string::npos);
}

TEST_F(HighscoreServiceTest, EveryStoredAndRefusedResultLeavesALogLineWithoutSecrets)
{
    const std::string p = FreshP();
    const std::string submission = Submission({.type = 3, .name = "Anna", .score = "1234", .p = p, .country = "NZ"});
    Get(submission, "198.51.100.4");
    Get(submission, "198.51.100.4");
    Get("/cgi-bin/version.pl?hs&prg=Brikkon&inf=VTP", "198.51.100.5");
    EXPECT_EQ(logged_, (std::vector<std::string>{"2023-11-14T22:13:20Z 198.51.100.4 stored variant 3 score 1234",
                                                 "2023-11-14T22:13:20Z 198.51.100.4 refused variant 3: p already used",
                                                 "2023-11-14T22:13:20Z 198.51.100.5 refused: undecodable result"}));
    EXPECT_EQ(store_->ListResults({}).front().address, "198.51.100.4");
}

TEST_F(HighscoreServiceTest, ResultsOfABannedAddressAreRefused)
{
    store_->Ban("198.51.100.4", Start);
    const auto send = [&](const char* address) {
        return Get(Submission({.type = 1, .name = "x", .score = "9", .p = FreshP(), .country = ""}), address).status;
    };
    EXPECT_EQ(send("198.51.100.4"), 403);
    EXPECT_EQ(send("198.51.100.40"), 200);
    EXPECT_EQ(logged_.front(), "2023-11-14T22:13:20Z 198.51.100.4 refused variant 1: address banned");
    store_->Unban("198.51.100.4");
    EXPECT_EQ(send("198.51.100.4"), 200);
}

TEST_F(HighscoreServiceTest, UsedValuesAreRememberedForTheClockSkewAfterTheyExpire)
{
    // A copy whose clock is a minute behind still takes this p for a minute
    // after it expired here; pruning must not let it be used again there.
    const std::string p = FreshP();
    ASSERT_EQ(Get(Submission({.type = 1, .name = "x", .score = "9", .p = p, .country = ""})).status, 200);
    now_ += TokenSigner::Lifetime + 1;
    Get(Submission({.type = 1, .name = "y", .score = "9", .p = FreshP(), .country = ""})); // prunes
    EXPECT_EQ(store_->AddResult({1, "again", 9, "", now_}, p, Start + TokenSigner::Lifetime), AddOutcome::TokenAlreadyUsed);
}

// Two values and three results a minute, four results an hour.
class HighscoreLimitsTest : public HighscoreServiceTest {
protected:
    HighscoreLimitsTest() : HighscoreServiceTest({2, 3, 4}) {}

    int Send(const char* address)
    {
        const std::string p = TokenSigner(Secret).Issue(now_);
        return Get(Submission({.type = 0, .name = "n", .score = "1", .p = p, .country = ""}), address).status;
    }
};

TEST_F(HighscoreLimitsTest, EachAddressHasItsBucketsAndTheyRefillOverTime)
{
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 200);
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 200);
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 429);
    EXPECT_EQ(Get(ValueRequest, "192.0.2.2").status, 200) << "another address has its own bucket";
    now_ += 30;
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 200) << "one value back after half a minute";
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 429);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Send("192.0.2.1"), 200) << i;
    EXPECT_EQ(Send("192.0.2.1"), 429) << "a minute's burst";
    EXPECT_EQ(logged_.back(), "2023-11-14T22:13:50Z 192.0.2.1 refused: too many results");
    now_ += 60;
    EXPECT_EQ(Send("192.0.2.1"), 200);
    EXPECT_EQ(Send("192.0.2.1"), 429) << "the hour's four are used although the minute's bucket is full again";
    now_ += 15 * 60;
    EXPECT_EQ(Send("192.0.2.1"), 200) << "a quarter of an hour gives one result back";
    EXPECT_EQ(Send("192.0.2.3"), 200);
}

} // namespace
} // namespace brikkon::server
