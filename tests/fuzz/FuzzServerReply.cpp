// The game's reading of server replies: the version check in both modes,
// and the value p taken from a reply into a result that must reach the
// server as it was built (encoded, decoded and parsed back the same).
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/ServerReply.h"
#include "online/VersionCheck.h"
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"
#include "protocol/ValueReply.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace brikkon;

namespace {

class Seen : public VersionCheckUi {
public:
    int boxes = 0;
    void CantConnect(const QString&) override { ++boxes; }
    void ShowVersionDialog() override { ++boxes; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString reply = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const MessageTable messages;
    for (const bool manual : {true, false}) {
        TOptions options;
        options.LastCheck = 0;
        Seen ui;
        TakeVersionReply(manual, reply, options, messages, 50000.0, ui);
        // Only a reply that begins with "OK" is taken in.
        FUZZ_CHECK((options.LastCheck == 50000.0) == ReplyIsOk(reply));
        if (manual)
            FUZZ_CHECK(ui.boxes == 1);
    }

    ResultMessage sent;
    sent.type = int(size % 7);
    sent.name = "Anna|score=1";
    sent.score = std::to_string(size);
    sent.p = ReadValueReply(reply.toStdString()).p;
    sent.country = "Nowhere|z=";
    const auto decoded = DecodeBase32(EncodeBase32(BuildResultMessage(sent)));
    FUZZ_CHECK(decoded.has_value());
    const auto parsed = ParseResultMessage(*decoded);
    FUZZ_CHECK(parsed.has_value());
    FUZZ_CHECK(parsed->type == sent.type && parsed->name == sent.name && parsed->score == sent.score &&
               parsed->p == sent.p && parsed->country == sent.country);
    return 0;
}
