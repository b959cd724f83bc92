/*
 * Drives a HighscoreService through its request handlers, against a database file in a scratch
 * folder and a clock the tests set by hand. A result's life runs through the cases: a version
 * request hands out a signed p, a submission spends it and stores the result, a replay posted with
 * the same p marks that result as played, and the pages show what is stored. Later fixtures derive
 * from the first and change the limits, the checking budget or the listing. Requests within a test
 * share the store, the clock and the log, so their order matters.
 */
#include "server/HighscoreService.h"

#include "ServerTestSupport.h"
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/SavedGameFile.h"
#include "server/HighscorePage.h"
#include "server/bench/RecordedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>

namespace brikkon::server {
namespace {

// The log lines expected below spell out this second as UTC, so changing it means changing them
// too.
constexpr std::int64_t Start = 1'700'000'000;

// Each test gets a fresh store, clock and log. The service is given callbacks that read now_ and
// append to logged_, so a test moves time by adding to now_ and can read the latest log line at
// once.
class HighscoreServiceTest : public testing::Test {
protected:
    // Without limits per address unless a case is about them.
    explicit HighscoreServiceTest(AddressLimits limits = {0, 0, 0}, ReplayBudget budget = {},
                                  Listing pages = Listing::All)
        : store_(OpenResultStore("sqlite:" + (folder_.Path() / "h.db").string())),
          service_(*store_, TokenSigner(Secret),
                   {"4.13", "New features", limits, [this](const std::string& line) { logged_.push_back(line); },
                    budget, pages},
                   [this] { return now_; })
    {
    }

    // Limits, bans and log lines go by the address; tests that do not care about it share the
    // default one.
    Reply Get(const std::string& target, const std::string& address = "192.0.2.1")
    {
        return service_.Handle(target, address);
    }

    static constexpr const char* Secret = "the secret of this test";

    // Asks the service for a p as a game would and takes the fifth field of the reply. Where
    // limits apply, each call also counts as a value request from 192.0.2.1.
    std::string FreshP() { return ReplyFields(Get(ValueRequest).body, 5)[4]; }

    // The whole message is encoded in Base32, so its fields may hold bytes that would not pass in
    // a query as they are, such as quotes or UTF-8.
    static std::string Submission(const ResultMessage& message)
    {
        return "/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + EncodeBase32(BuildResultMessage(message));
    }

    std::string Page(int type) { return Get("/cgi-bin/version.pl?prg=Brikkon&show&type=" + std::to_string(type)).body; }

    static constexpr const char* ValueRequest = "/cgi-bin/version.pl?version&prg=brikkon";

    // The order of these members counts: store_ opens a file inside folder_, and service_ is given
    // the store and the callbacks. Destruction runs in reverse, so the service goes first and the
    // folder last.
    test::ScratchFolder folder_;
    std::int64_t now_ = Start;
    std::unique_ptr<ResultStore> store_;
    std::vector<std::string> logged_;
    HighscoreService service_;
};

TEST_F(HighscoreServiceTest, VersionReplyCarriesTheNewestVersionASignedPAndTheText)
{
    // Both spellings of the program's name have to work, so the service must compare it without
    // regard to case.
    for (const char* target : {ValueRequest, "/cgi-bin/version.pl?version&prg=BRIKKON"}) {
        const Reply reply = Get(target);
        EXPECT_EQ(reply.status, 200);
        const auto fields = ReplyFields(reply.body, 8);
        EXPECT_EQ(fields[0], "OK");
        EXPECT_EQ(fields[3], "4.13");
        // Holds only if p was signed with this test's secret and is still current at Start.
        EXPECT_TRUE(TokenSigner(Secret).Verify(fields[4], Start)) << fields[4];
        EXPECT_EQ(fields[5], "New features");
        EXPECT_EQ(fields[6], "bkr1") << "replays are played here";
        EXPECT_EQ(fields[7], "") << "nothing after that";
    }
}

TEST_F(HighscoreServiceTest, ASentResultAppearsOnItsVariantsPageOnly)
{
    // The result is looked for on its own page and then on its neighbour's, so a page that ignored
    // the type would fail here.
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
    // The first name cannot be UTF-8, since F6 starts no character there, so it is read as
    // Windows-1252 and F6 becomes C3 B6. The lone 80 likewise turns into the euro sign, E2 82 AC.
    // The third row is valid UTF-8 and comes through unchanged.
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
    // Three values of p that must fail, each in its own way: this one is exactly a Lifetime old
    // when it is sent, which is already too old; used is spent on the result named first; forged
    // carries the current time but another secret's signature.
    const std::string expired = FreshP();
    now_ += TokenSigner::Lifetime;
    const std::string used = FreshP();
    ASSERT_EQ(Get(Submission({.type = 1, .name = "first", .score = "1", .p = used, .country = ""})).status, 200);
    const std::string forged = TokenSigner("someone else's secret").Issue(now_);
    const auto result = [](const std::string& name, const std::string& score, const std::string& p,
                           const std::string& country = "", int type = 1) {
        return ResultMessage{.type = type, .name = name, .score = score, .p = p, .country = country};
    };

    // Several rows sit on a limit or just past it. 4294967296 is 2^32 and refused, 4294967295 is
    // stored; 00000000001 is only 1 but has 11 digits. For UTF-8 text the name limit counts bytes:
    // one letter and ten two-byte characters make 21 bytes, though just 11 characters. C2 85 is a
    // control character written in UTF-8.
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
        // Accepted rows leave their results on the page, so a refused one is compared with the
        // page as it was just before.
        const std::string before = Page(1);
        ResultMessage message = c.message;
        // The p is fetched right before use. Each is good for one result, so a shared one would
        // turn the later rows into 409.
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
    // One look at the whole page, which by now lists everything the table stored.
    EXPECT_EQ(Page(1).find("<script>"), std::string::npos);
}

TEST_F(HighscoreServiceTest, ThePageListsTheBestHundredAndLinksAllSevenVariants)
{
    // Scores 1 to 101 go straight into the store, each with a token of its own because a repeated
    // one is not stored. The name player1 has the lowest score and drops off the page.
    for (int i = 1; i <= 101; ++i)
        ASSERT_EQ(store_->AddResult({5, "player" + std::to_string(i), static_cast<std::uint32_t>(i), "", Start},
                                    "t" + std::to_string(i), Start + 600),
                  AddOutcome::Stored);
    const Reply reply = Get("/cgi-bin/version.pl?prg=Brikkon&show&type=5");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "text/html; charset=utf-8");
    // The bracket before the name and the tag after it make the match exact; without them player1
    // would be found inside player10 and player101.
    EXPECT_NE(reply.body.find(">player101</td>"), std::string::npos);
    EXPECT_NE(reply.body.find(">player2</td>"), std::string::npos);
    EXPECT_EQ(reply.body.find(">player1</td>"), std::string::npos) << "the 101st is not shown";
    EXPECT_NE(reply.body.find("<td class=\"rank\">100</td>"), std::string::npos);
    for (int type = 0; type < VariantCount; ++type)
        EXPECT_NE(reply.body.find("prg=Brikkon&amp;show&amp;type=" + std::to_string(type)), std::string::npos) << type;
    EXPECT_NE(reply.body.find("type=5\" aria-current=\"page\">Kids Tetris</a>"), std::string::npos);
    // Variant 4 got no results in this test, so its page falls back to the notice.
    EXPECT_NE(Page(4).find("No results yet"), std::string::npos);
}

TEST_F(HighscoreServiceTest, EveryStoredAndRefusedResultLeavesALogLineWithoutSecrets)
{
    const std::string p = FreshP();
    const std::string submission = Submission({.type = 3, .name = "Anna", .score = "1234", .p = p, .country = "NZ"});
    // Sending the same text twice stores it once and then meets the spent p. The third text cannot
    // be decoded, so its line has no variant to name. Comparing the whole log also shows that
    // fetching p wrote nothing and that neither p nor the player's name appears in it.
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
    // The p is fetched from the default address, so the ban is met by the submission alone.
    const auto send = [&](const char* address) {
        return Get(Submission({.type = 1, .name = "x", .score = "9", .p = FreshP(), .country = ""}), address).status;
    };
    EXPECT_EQ(send("198.51.100.4"), 403);
    // A ban covers the exact address: this one begins with the same characters and still passes.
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
    // The store is asked directly, since through the service its age alone would refuse this p.
    // The request above came one second after the expiry, and the used p must still be on record
    // after the pruning.
    EXPECT_EQ(store_->AddResult({1, "again", 9, "", now_}, p, Start + TokenSigner::Lifetime), AddOutcome::TokenAlreadyUsed);
}

// Two values and three results a minute, four results an hour.
class HighscoreLimitsTest : public HighscoreServiceTest {
protected:
    HighscoreLimitsTest() : HighscoreServiceTest({2, 3, 4}) {}

    // Signs p with the test's secret instead of asking for one, so that sending a result does not
    // use up the address's two values a minute.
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
    // At two a minute, 30 seconds return exactly one value, so the next request passes and the one
    // after it does not.
    now_ += 30;
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 200) << "one value back after half a minute";
    EXPECT_EQ(Get(ValueRequest, "192.0.2.1").status, 429);

    // Three results empty the minute's bucket and leave one of the hour's four. The refused fourth
    // must not take that one, or the send a minute later would fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Send("192.0.2.1"), 200) << i;
    EXPECT_EQ(Send("192.0.2.1"), 429) << "a minute's burst";
    EXPECT_EQ(logged_.back(), "2023-11-14T22:13:50Z 192.0.2.1 refused: too many results");
    // A minute refills all three of the minute's results but adds only 4/60 of a result to the
    // hour's bucket. That makes about 1.07 there, enough for a single send.
    now_ += 60;
    EXPECT_EQ(Send("192.0.2.1"), 200);
    EXPECT_EQ(Send("192.0.2.1"), 429) << "the hour's four are used although the minute's bucket is full again";
    now_ += 15 * 60;
    EXPECT_EQ(Send("192.0.2.1"), 200) << "a quarter of an hour gives one result back";
    EXPECT_EQ(Send("192.0.2.3"), 200);
}

TEST_F(HighscoreLimitsTest, TwoCopiesOnOneDatabaseAllowTheAddressItsResultsInTotal)
{
    // A second service on the same store, secret, clock and log, but with a limiter of its own.
    // The two take turns: after three results the first copy has counted two and the other one,
    // yet the store holds three for this address, which is the minute's limit.
    HighscoreService otherCopy(*store_, TokenSigner(Secret),
                               {"4.13", "", {2, 3, 4}, [this](const std::string& line) { logged_.push_back(line); }},
                               [this] { return now_; });
    const auto sendToOther = [&] {
        const std::string p = TokenSigner(Secret).Issue(now_);
        return otherCopy.Handle(Submission({.type = 0, .name = "n", .score = "1", .p = p, .country = ""}), "192.0.2.1").status;
    };
    EXPECT_EQ(Send("192.0.2.1"), 200);
    EXPECT_EQ(sendToOther(), 200);
    EXPECT_EQ(Send("192.0.2.1"), 200);
    EXPECT_EQ(sendToOther(), 429) << "each copy's own limiter has room, the shared count has not";
    // This line names the variant, unlike the one from a copy's own limiter, which tells the two
    // refusals apart.
    EXPECT_EQ(logged_.back(), "2023-11-14T22:13:20Z 192.0.2.1 refused variant 0: too many results");
}

// Request and reply bodies are strings, so the encoded bytes are copied into one. Zero bytes
// survive, because the length comes from the range and not from a terminator.
std::string Bytes(const Replay& replay)
{
    const auto bytes = EncodeReplay(replay);
    return std::string(bytes.begin(), bytes.end());
}

// The file's closing CRC-32 made right again after a change, as a forger
// would.
std::string Resealed(std::string bytes)
{
    // The checksum covers everything but the last four bytes, which then receive it lowest byte
    // first: 0x12345678 is written as 78 56 34 12. The input must therefore be at least four bytes
    // long.
    const std::uint32_t crc = ReplayCrc32(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()).first(bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + std::size_t(i)] = static_cast<char>(crc >> (8 * i));
    return bytes;
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string Noise(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Adds the replay half of the exchange. The p that StoreResult returns is the link: Upload names
// it in the query, and the service finds the stored result by it. Limits are off, so a test may
// send as many results as it needs.
class ReplayUploadTest : public HighscoreServiceTest {
protected:
    explicit ReplayUploadTest(ReplayBudget budget = {}, Listing pages = Listing::All)
        : HighscoreServiceTest({0, 0, 0}, budget, pages)
    {
    }

    // A Tetris game of some eighty figures with a score above 0.
    static const Replay& Game()
    {
        // Played once, on first use, and then shared by the tests; one that wants a variation has
        // to work on a copy.
        static const Replay game = PlayRecordedGame(Variant::Tetris, 42, 80);
        return game;
    }

    // Sends a result as the game does and gives its p.
    std::string StoreResult(int type, std::uint32_t score, const std::string& name = "Anna")
    {
        const std::string p = FreshP();
        EXPECT_EQ(Get(Submission({.type = type, .name = name, .score = std::to_string(score), .p = p, .country = "NZ"})).status, 200);
        return p;
    }

    // The p travels in the query and the replay as the raw body. The type is a parameter so that a
    // wrong one can be sent too.
    Reply Upload(const std::string& p, const std::string& bytes, std::string_view type = ReplayMimeType)
    {
        return service_.HandlePost("/cgi-bin/version.pl?replay&prg=Brikkon&p=" + p, "192.0.2.1", type, bytes);
    }

    bool Played(const std::string& p)
    {
        // A p with no stored result counts as not played, which the table with an unknown p relies
        // on.
        const auto result = store_->ResultOfToken(p);
        return result && result->played;
    }

    std::string PlayedPage(int type)
    {
        return Get("/cgi-bin/version.pl?prg=Brikkon&show&type=" + std::to_string(type) + "&played").body;
    }

    static std::size_t Count(std::string_view text, std::string_view part)
    {
        std::size_t count = 0;
        // The search moves on by one character after each match, so overlapping matches would be
        // counted as well.
        for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

TEST_F(ReplayUploadTest, AReplayThatReachesTheStoredScoreMarksItsResultPlayedOnceAndIsOfferedForDownload)
{
    // With a score of 0 the comparison would prove little, so the test stops here if the game
    // earned no points.
    const std::uint32_t score = Game().Result.Score;
    ASSERT_GT(score, 0u);
    const std::string p = StoreResult(0, score);
    const std::string bytes = Bytes(Game());

    const Reply played = Upload(p, bytes);
    EXPECT_EQ(played.status, 200);
    EXPECT_EQ(played.body, "OK|played|");
    EXPECT_TRUE(Played(p));
    EXPECT_EQ(logged_.back(), "2023-11-14T22:13:20Z 192.0.2.1 played variant 0 score " + std::to_string(score));
    // The same upload again meets a result that already has its replay, so it gets 409 and not a
    // second success.
    const Reply again = Upload(p, bytes);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body, "ERROR|replay already stored|");

    const std::int64_t id = store_->ResultOfToken(p)->id;
    const Reply download = Get("/cgi-bin/version.pl?prg=Brikkon&replay=" + std::to_string(id));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.contentType, "application/x-brikkon-replay");
    // The uploaded file comes back byte for byte. EXPECT_TRUE keeps the binary data out of a
    // failure message.
    EXPECT_TRUE(download.body == bytes);
    EXPECT_EQ(download.headers, (std::vector<std::pair<std::string, std::string>>{
                                    {"Content-Disposition", "attachment; filename=\"brikkon-0-" + std::to_string(score) + ".bkr\""}}));
    EXPECT_NE(Page(0).find("replay=" + std::to_string(id) + "\""), std::string::npos);

    // The first id belongs to a stored result without a replay, the others to no result; the last
    // is larger than 64 bits can hold. All of them end in the same 404.
    const std::string unplayed = StoreResult(0, 5);
    for (const std::string& id : {std::to_string(store_->ResultOfToken(unplayed)->id), std::string("0"), std::string("-1"),
                                 std::string("x"), std::string(""), std::string("99999999999999999999")})
        EXPECT_EQ(Get("/cgi-bin/version.pl?prg=Brikkon&replay=" + id).status, 404) << id;
    EXPECT_EQ(Get("/cgi-bin/version.pl?replay&prg=Brikkon&p=" + p).status, 405) << "a replay is sent with POST";
}

// Each is refused with a 4xx answer and leaves its result unplayed.
TEST_F(ReplayUploadTest, HostileReplaysAreRefusedAndStoreNothing)
{
    const Replay& game = Game();
    const std::uint32_t score = game.Result.Score;
    const std::string good = Bytes(game);
    // Works on a copy, so the shared game stays as it is, and encodes it afresh. The checksum is
    // therefore right, and such a row is refused for its content with 422 and not as an unreadable
    // file with 400.
    const auto changed = [&](auto change) {
        Replay replay = game;
        change(replay);
        return Bytes(replay);
    };
    // The event stream's length sits before the stream and the CRC.
    std::string inflated = good;
    // Without events the file ends in the stream's length and the CRC, four bytes each, so its
    // size less 8 is where the length begins. The offset holds in the full file too, since what
    // stands before it has not changed size.
    const std::size_t lengthAt = changed([](Replay& r) { r.Events.clear(); }).size() - 8;
    // The length now promises more than follows. Resealed in the table makes sure that the
    // checksum is not what gives the change away.
    inflated[lengthAt + 1] = static_cast<char>(inflated[lengthAt + 1] + 4);
    // Supplies the snapshot for the row about a continued game: a replay that starts from a saved
    // game is refused even though the file itself can be read.
    HeadlessGame saved(GameSettings{}, Variant::Tetris, 10, 20, [] { return 5; });
    saved.Glass().NewGame();
    const auto savedGame = EncodeGame(saved.Glass().TakeSnapshot());

    enum class P { Stored, Unknown };
    // The stored type and score describe the result sent beforehand, so a row can disagree with it
    // or match it on purpose. In the row with a score one higher, the stored score is raised as
    // well: claim and result agree, and only playing the game shows the difference. 262144 bytes
    // is still an allowed size and fails as unreadable, while 262145 is refused for its size.
    const struct {
        const char* what;
        std::string bytes;
        int storedType;
        std::uint32_t storedScore;
        P p;
        int status;
        std::string_view type = ReplayMimeType;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), 0, score, P::Stored, 400},
        {"cut by its last event", Resealed(good.substr(0, good.size() - 5) + good.substr(good.size() - 4)), 0, score, P::Stored, 400},
        {"inflated event stream length", Resealed(inflated), 0, score, P::Stored, 400},
        {"inflated figure count", changed([](Replay& r) { r.Result.Figures += 5; }), 0, score, P::Stored, 422},
        {"a score one higher", changed([](Replay& r) { ++r.Result.Score; }), 0, score + 1, P::Stored, 422},
        {"claims another score than stored", good, 0, score + 1, P::Stored, 422},
        {"seed changed", changed([](Replay& r) { r.Start.Seed ^= 1; }), 0, score, P::Stored, 422},
        {"events after the end", changed([](Replay& r) {
             // Five ticks after the game is over, each placed 10 past the duration. The claimed
             // result is left alone, so these extra events are the whole difference.
             for (int i = 0; i < 5; ++i)
                 r.Events.push_back({r.Duration() + 10, ReplayEventKind::FallTick});
         }), 0, score, P::Stored, 422},
        {"events cut off before the end", changed([](Replay& r) { r.Events.resize(r.Events.size() / 2); }), 0, score,
         P::Stored, 422},
        {"256 KB of noise", Noise(262144), 0, score, P::Stored, 400},
        {"one byte over 256 KB", Noise(262145), 0, score, P::Stored, 413},
        {"empty", "", 0, score, P::Stored, 400},
        {"a continued saved game", changed([&](Replay& r) { r.Start.SavedGame = savedGame; }), 0, score, P::Stored, 422},
        {"another variant than stored", good, 2, score, P::Stored, 422},
        {"other point units", changed([](Replay& r) { r.Start.Settings.PointUnit = 20; }), 0, score, P::Stored, 422},
        {"other line units", changed([](Replay& r) { r.Start.Settings.LineUnit = 60; }), 0, score, P::Stored, 422},
        {"a p without a result", good, 0, score, P::Unknown, 404},
        {"another content type", good, 0, score, P::Stored, 415, "application/octet-stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unknown p is properly signed but no result was sent with it, so its 404 is about the
        // missing result and not about the signature.
        const std::string p = c.p == P::Stored ? StoreResult(c.storedType, c.storedScore) : FreshP();
        const Reply reply = Upload(p, c.bytes, c.type);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_TRUE(reply.body.starts_with("ERROR|")) << reply.body;
        EXPECT_FALSE(Played(p));
    }
    EXPECT_NE(PlayedPage(0).find("No played results yet"), std::string::npos);
    // One refusal is logged for each row; storing the results beforehand logs lines of another
    // kind.
    EXPECT_EQ(std::count_if(logged_.begin(), logged_.end(), [](const std::string& line) { return line.find(" refused") != std::string::npos; }),
              std::ssize(cases));

    // The good replay, too late or with someone else's p.
    const std::string late = StoreResult(0, score);
    // Here the replay is good and only p is at fault: the first is a second past its lifetime, the
    // other is current but signed with another secret.
    now_ += TokenSigner::Lifetime + 1;
    EXPECT_EQ(Upload(late, good).status, 403);
    EXPECT_EQ(Upload(TokenSigner("someone else's secret").Issue(now_), good).status, 403);
    EXPECT_FALSE(Played(late));
}

// A player's second game of Advanced Tetris after one stopped with a filler
// or an eraser in play: its first figure is drawn with that special mark,
// which the replay carries.
TEST_F(ReplayUploadTest, AGameBegunAfterASpecialFigureIsPlayedToItsScore)
{
    std::uint64_t seed = 80;
    HeadlessGame game(GameSettings{}, Variant::AdvancedTetris, 10, 20, [&seed] { return seed++; });
    game.Glass().NewGame();
    // Plays unrecorded until a special figure is current. The loop also ends when the game is
    // lost, which the assertion after it rules out.
    while (game.Glass().Playing() && !game.Glass().CurrentSpecial())
        AutoPlayer::PlaceFigure(game);
    ASSERT_TRUE(game.Glass().Playing());
    game.Glass().EndGame();
    // Recording is switched on between the two games and before NewGame, so that the replay holds
    // the second game from its very start.
    game.Record();
    game.Glass().NewGame();
    for (int i = 0; i < 30 && AutoPlayer::PlaceFigure(game); ++i) {
    }
    game.Glass().EndGame();
    // The finished replay is read after EndGame, when the game has its final score.
    const Replay& second = *game.Record().Finished();
    // If the second game did not begin with the mark, the upload could succeed without touching
    // the case this test is for.
    ASSERT_TRUE(second.Start.CurrentSpecial);
    ASSERT_GT(second.Result.Score, 0u);

    const std::string p = StoreResult(VariantNumber(Variant::AdvancedTetris), second.Result.Score);
    const Reply reply = Upload(p, Bytes(second));
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_TRUE(Played(p));
}

// Turns the other way are events of their own: the server plays them as the
// game made them and reaches the score.
TEST_F(ReplayUploadTest, AGameWithTurnsBackIsPlayedToItsScore)
{
    HeadlessGame game(GameSettings{}, Variant::Tetris, 10, 20, [] { return std::uint64_t(42); });
    game.Record();
    game.Glass().NewGame();
    for (int i = 0; i < 60 && game.Glass().Playing(); ++i) {
        // Every figure is turned back before the player places it, so these events are spread over
        // the whole game and influence where figures land.
        game.Apply(PieceAction::RotateBack);
        AutoPlayer::PlaceFigure(game);
    }
    game.Glass().EndGame();
    const Replay& replay = *game.Record().Finished();
    // Makes sure the turns really are in the recording: of the 60 rounds at most, more than 10
    // have to have left one.
    ASSERT_GT(std::count_if(replay.Events.begin(), replay.Events.end(),
                            [](const ReplayEvent& e) { return e.kind == ReplayEventKind::RotateBack; }),
              10);
    ASSERT_GT(replay.Result.Score, 0u);

    const std::string p = StoreResult(0, replay.Result.Score);
    const Reply reply = Upload(p, Bytes(replay));
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_TRUE(Played(p));
    const std::string other = StoreResult(0, replay.Result.Score + 1);
    EXPECT_EQ(Upload(other, Bytes(replay)).status, 422) << "the turns back reach only their own score";
}

class ReplayBudgetTest : public ReplayUploadTest {
protected:
    ReplayBudgetTest() : ReplayUploadTest({.maxEvents = 50}) {}
};

TEST_F(ReplayBudgetTest, AReplayBeyondTheBudgetIsRefused)
{
    // The same game is accepted under the default budget, so the refusal here comes from its
    // having more than 50 events. The result stays stored and unplayed.
    ASSERT_GT(Game().Events.size(), 50u);
    const std::string p = StoreResult(0, Game().Result.Score);
    const Reply reply = Upload(p, Bytes(Game()));
    EXPECT_EQ(reply.status, 422);
    EXPECT_EQ(reply.body, "ERROR|replay over the checking budget|");
    EXPECT_FALSE(Played(p));
}

TEST_F(ReplayUploadTest, PlayedResultsHaveTheirMarkAndAViewOfTheirOwn)
{
    // The unplayed result has the higher score, so the view of played results has to leave out the
    // top row and not merely the last.
    StoreResult(0, Game().Result.Score + 100, "Typed");
    ASSERT_EQ(Upload(StoreResult(0, Game().Result.Score, "Played"), Bytes(Game())).status, 200);

    const std::string all = Page(0);
    EXPECT_NE(all.find("<td class=\"name\">Typed</td>"), std::string::npos);
    EXPECT_NE(all.find("<td class=\"name\">Played</td>"), std::string::npos);
    // The mark is counted together with its closing tags, so a check mark elsewhere on the page
    // would not be mistaken for one beside a score.
    EXPECT_EQ(Count(all, "&#10003;</span></td>"), 1u) << "one mark beside a score";
    EXPECT_EQ(Count(all, ">Replay</a>"), 1u);
    EXPECT_NE(all.find("title=\"Played: the server replayed this game to its score\""), std::string::npos);
    EXPECT_NE(all.find("type=0&amp;played\">Only played results</a>"), std::string::npos);

    const std::string played = PlayedPage(0);
    EXPECT_EQ(played.find("Typed"), std::string::npos);
    EXPECT_NE(played.find("<td class=\"name\">Played</td>"), std::string::npos);
    EXPECT_NE(played.find("type=0\">All results</a>"), std::string::npos);
    EXPECT_NE(played.find("type=3&amp;played\">Advanced Pentix</a>"), std::string::npos) << "the other variants in the same view";
    // The key stands alone in the query; given a value, the request is refused as a whole.
    EXPECT_EQ(Get("/cgi-bin/version.pl?prg=Brikkon&show&type=0&played=1").status, 400);
}

class PlayedOnlyServerTest : public ReplayUploadTest {
protected:
    PlayedOnlyServerTest() : ReplayUploadTest({}, Listing::PlayedOnly) {}
};

TEST_F(PlayedOnlyServerTest, EveryPageListsOnlyPlayedResults)
{
    StoreResult(0, Game().Result.Score + 100, "Typed");
    ASSERT_EQ(Upload(StoreResult(0, Game().Result.Score, "Played"), Bytes(Game())).status, 200);
    // Both targets must give the restricted view, with or without the extra key, and neither
    // offers a link to all results. The pages in the list live until the loop ends, so the
    // reference stays valid.
    for (const std::string& page : {Page(0), PlayedPage(0)}) {
        EXPECT_EQ(page.find("Typed"), std::string::npos);
        EXPECT_NE(page.find("<td class=\"name\">Played</td>"), std::string::npos);
        EXPECT_EQ(page.find("All results</a>"), std::string::npos);
        EXPECT_NE(page.find("Only results the server has seen played are listed."), std::string::npos);
    }
}

} // namespace
} // namespace brikkon::server
