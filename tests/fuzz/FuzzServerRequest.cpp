// The highscores server's handling of requests from anyone: a raw request
// target (as a GET and as a POST), a well-signed result whose fields come
// from the input, or a replay file from the input sent for a stored result
// of the score it claims. No request crashes it or gets a server error, only
// a valid result is stored, a stored text never adds markup to the page, and
// only a new game that plays to its score is taken, once, and given back as
// it was sent.
#include "core/ReplayFile.h"
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"
#include "server/HighscorePage.h"
#include "server/HighscoreService.h"
#include "server/SqliteStore.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdlib.h>

using namespace brikkon;
using namespace brikkon::server;

namespace {

// The database lives in a folder of the run's own, removed when the run ends.
const std::filesystem::path& DatabaseFolder()
{
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "brikkon-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(name.data()) != nullptr);
        return std::filesystem::path(name);
    }();
    // Registered after the path is made, so it runs before the path is gone.
    static const int removal = std::atexit([] { std::filesystem::remove_all(DatabaseFolder()); });
    (void)removal;
    return folder;
}

HighscoreService& Service()
{
    static std::unique_ptr<ResultStore> store = OpenSqliteStore((DatabaseFolder() / "results.db").string());
    static std::int64_t now = 1'800'000'000;
    // A budget that keeps each input quick.
    static HighscoreService service(*store, TokenSigner("fuzz secret"),
                                    {"4.13", "news", {0, 0, 0}, {}, {.maxEvents = 200'000, .maxCpuMilliseconds = 500}},
                                    [] { return now++; });
    return service;
}

// One address that no limit holds back.
const std::string Client = "192.0.2.1";

bool IsExpectedStatus(int status)
{
    return status == 200 || (status >= 400 && status < 500);
}

std::array<std::size_t, 4> Markup(std::string_view page)
{
    return {std::size_t(std::count(page.begin(), page.end(), '<')), std::size_t(std::count(page.begin(), page.end(), '>')),
            std::size_t(std::count(page.begin(), page.end(), '"')), std::size_t(std::count(page.begin(), page.end(), '\''))};
}

std::string Field(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    const std::string field(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

std::string FreshP(HighscoreService& service)
{
    const Reply value = service.Handle("/cgi-bin/version.pl?version&prg=brikkon", Client);
    FUZZ_CHECK(value.status == 200);
    return ReplyFields(value.body, 5).at(4);
}

void SendReplay(HighscoreService& service, std::string_view bytes, int variant)
{
    const auto replay = DecodeReplay(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ResultMessage message{.type = replay ? VariantNumber(replay->Start.Variant) : variant,
                          .name = "fuzz",
                          .score = std::to_string(replay ? replay->Result.Score : 0),
                          .p = FreshP(service),
                          .country = ""};
    FUZZ_CHECK(service.Handle("/cgi-bin/version.pl?hs&prg=brikkon&inf=" + EncodeBase32(BuildResultMessage(message)), Client)
                   .status == 200);
    const std::string target = "/cgi-bin/version.pl?replay&prg=Brikkon&p=" + message.p;
    const Reply reply = service.HandlePost(target, Client, ReplayMimeType, bytes);
    FUZZ_CHECK(IsExpectedStatus(reply.status));
    if (reply.status != 200)
        return;
    FUZZ_CHECK(replay && !replay->Start.Loaded() && CheckReplay(*replay).verdict == ReplayVerdict::Reached);
    FUZZ_CHECK(service.HandlePost(target, Client, ReplayMimeType, bytes).status == 409);
    const Reply page = service.Handle("/cgi-bin/version.pl?prg=Brikkon&show&type=" + std::to_string(message.type) + "&played", Client);
    FUZZ_CHECK(page.status == 200);
    // The page is sorted by score and kept across inputs: one of its links
    // gives these bytes back, unless better played games fill it.
    std::size_t links = 0;
    bool found = false;
    for (std::size_t link = page.body.find("replay="); link != std::string::npos && !found;
         link = page.body.find("replay=", link + 7)) {
        ++links;
        const std::string id = page.body.substr(link + 7, page.body.find('"', link) - link - 7);
        found = service.Handle("/cgi-bin/version.pl?prg=Brikkon&replay=" + id, Client).body == bytes;
    }
    FUZZ_CHECK(found || links >= std::size_t(HighscoreService::PageLength));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    HighscoreService& service = Service();
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[0] & 1) {
        FUZZ_CHECK(IsExpectedStatus(service.Handle(rest, Client).status));
        FUZZ_CHECK(IsExpectedStatus(service.HandlePost(rest, Client, ReplayMimeType, rest).status));
        return 0;
    }
    if (data[0] & 2) {
        SendReplay(service, rest, data[1] % VariantCount);
        return 0;
    }

    ResultMessage message;
    message.type = data[1] % 9 - 1;
    message.p = FreshP(service);
    message.name = Field(rest);
    message.score = Field(rest);
    message.country = Field(rest);
    const std::string target =
        "/cgi-bin/version.pl?hs&prg=brikkon&inf=" + EncodeBase32(BuildResultMessage(message));
    const Reply stored = service.Handle(target, Client);
    FUZZ_CHECK(IsExpectedStatus(stored.status));
    if (stored.status != 200)
        return 0;
    FUZZ_CHECK(message.type >= 0 && message.type < VariantCount);
    FUZZ_CHECK(message.name.size() <= HighscoreService::MaxNameLength);
    // The same p a second time is refused.
    FUZZ_CHECK(service.Handle(target, Client).status == 409);

    FUZZ_CHECK(service.Handle("/cgi-bin/version.pl?show&prg=brikkon&type=" + std::to_string(message.type), Client).status == 200);
    // Texts add no markup: the page of this result has the tags of a page
    // whose texts hold none.
    const StoredResult shown{message.type, message.name, 1, message.country, 0};
    const StoredResult plain{message.type, "x", 1, "x", 0};
    const Variant variant = VariantFromNumber(message.type);
    FUZZ_CHECK(Markup(RenderHighscorePage(variant, {shown})) == Markup(RenderHighscorePage(variant, {plain})));
    return 0;
}
