#include "server/HttpServer.h"

#include "ServerTestSupport.h"
#include "online/codec/Base32.h"
#include "online/codec/ResultMessage.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

namespace brikkon::server {
namespace {

// The service behind real HTTP on a free loopback port.
class HttpServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        port_ = http_.Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { http_.Run(); });
    }
    void TearDown() override
    {
        http_.Stop();
        if (thread_.joinable())
            thread_.join();
    }

    httplib::Result Get(const std::string& target)
    {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        return client.Get(target, {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}});
    }

    test::ScratchFolder folder_;
    std::unique_ptr<ResultStore> store_ = OpenResultStore("sqlite:" + (folder_.Path() / "h.db").string());
    HighscoreService service_{*store_, TokenSigner("the secret of this test"), {"4.12", ""}};
    HttpServer http_{service_};
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpServerTest, TheGamesThreeRequestsWorkOverHttp)
{
    const auto value = Get("/cgi-bin/version.pl?version&prg=brikkon");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->status, 200);
    EXPECT_EQ(value->get_header_value("Cache-Control"), "no-store");
    const std::string p = ReplyFields(value->body, 5)[4];

    const std::string inf = EncodeBase32(BuildResultMessage({.type = 2, .name = "Zo\xEB", .score = "77", .p = p, .country = ""}));
    const auto sent = Get("/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + inf);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    EXPECT_EQ(sent->body, "OK|");

    const auto page = Get("/cgi-bin/version.pl?prg=Brikkon&show&type=2");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("Zo\xC3\xAB</td><td class=\"score\">77"), std::string::npos);
}

TEST_F(HttpServerTest, RequestsTheScriptDoesNotKnowGetClientErrors)
{
    const std::string tooLong = "/cgi-bin/version.pl?version&prg=brikkon&x=" + std::string(5000, 'a');
    for (const std::string& target : {std::string("/"), std::string("/cgi-bin/version.pl?prg=Brikkon&show&type=9"), tooLong}) {
        const auto reply = Get(target);
        ASSERT_TRUE(reply) << target;
        EXPECT_GE(reply->status, 400) << target;
        EXPECT_LT(reply->status, 500) << target;
    }
    httplib::Client client("127.0.0.1", port_);
    const auto posted = client.Post("/cgi-bin/version.pl?version&prg=brikkon", "x", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_GE(posted->status, 400);
    EXPECT_LT(posted->status, 500);
}

} // namespace
} // namespace brikkon::server
