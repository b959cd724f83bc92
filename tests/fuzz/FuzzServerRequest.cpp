// The highscores server's handling of requests from anyone: a raw request
// target, or a well-signed result whose fields come from the input. No
// request crashes it or gets a server error, only a valid result is
// stored, and a stored text never adds markup to the page.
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
    static HighscoreService service(*store, TokenSigner("fuzz secret"), {"4.13", "news", {0, 0, 0}, {}}, [] { return now++; });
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    HighscoreService& service = Service();
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[0] & 1) {
        FUZZ_CHECK(IsExpectedStatus(service.Handle(rest, Client).status));
        return 0;
    }

    const Reply value = service.Handle("/cgi-bin/version.pl?version&prg=brikkon", Client);
    FUZZ_CHECK(value.status == 200);
    ResultMessage message;
    message.type = data[1] % 9 - 1;
    message.p = ReplyFields(value.body, 5).at(4);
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
    FUZZ_CHECK(Markup(RenderHighscorePage(message.type, {shown})) == Markup(RenderHighscorePage(message.type, {plain})));
    return 0;
}
