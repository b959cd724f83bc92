/*
 * Writes the queries the game sends and reads them back as a request with one argument.
 * ReadScriptQuery settles the kind of request and hands the argument on as plain text; PageVariant
 * and DownloadId then turn that text into a value, or into nothing if it does not fit. A query is
 * thus checked in two stages, and each has its own refused cases.
 */
#include "protocol/ScriptRequest.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// The game's queries as they go out, and as the server reads them back.
TEST(ScriptRequestTest, EveryQueryTheGameWritesIsReadAsItsRequestWithItsArgument)
{
    // Three spellings of the program name must be accepted. The replay's value runs on past an
    // equals sign of its own: p=Pv=42 gives Pv=42.
    const struct {
        std::string written;
        const char* query;
        ScriptRequest request;
        const char* argument;
    } cases[] = {
        {ValueQuery(), "version&prg=brikkon", ScriptRequest::Version, ""},
        {VersionQuery(), "version&prg=BRIKKON", ScriptRequest::Version, ""},
        {ResultQuery("VTP8HS2W"), "hs&prg=Brikkon&inf=VTP8HS2W", ScriptRequest::Result, "VTP8HS2W"},
        {PageQuery(Variant::KidsPentix), "prg=Brikkon&show&type=6", ScriptRequest::Page, "6"},
        {PageQuery(Variant::Tetris, true), "prg=Brikkon&show&type=0&played", ScriptRequest::PlayedPage, "0"},
        {ReplayQuery("Pv=42"), "replay&prg=Brikkon&p=Pv=42", ScriptRequest::Replay, "Pv=42"},
        {DownloadQuery(1234567890123), "prg=Brikkon&replay=1234567890123", ScriptRequest::Download, "1234567890123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.written, c.query);
        const auto read = ReadScriptQuery(c.written);
        // Asserted, because the lines after it look into the optional.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->request, c.request);
        EXPECT_EQ(read->argument, c.argument);
    }
    EXPECT_EQ(ScriptTarget(ValueQuery()), "/cgi-bin/version.pl?version&prg=brikkon");
}

TEST(ScriptRequestTest, PageAndDownloadArgumentsReadBackAsWrittenAndNothingElse)
{
    for (int number = 0; number < VariantCount; ++number) {
        const Variant variant = VariantFromNumber(number);
        EXPECT_EQ(PageVariant(ReadScriptQuery(PageQuery(variant))->argument), variant) << number;
    }
    EXPECT_EQ(DownloadId(ReadScriptQuery(DownloadQuery(1234567890123))->argument), 1234567890123);
    // The number must stand just as PageQuery writes it: 00 is refused though its value is 0, and
    // 7 is one past KidsPentix, which is written as 6.
    for (const char* argument : {"7", "-1", "", "00", "x"})
        EXPECT_FALSE(PageVariant(argument).has_value()) << argument;
    // Zero is refused like a negative number, and digits followed by a letter are not cut short to
    // 12. The last text, twenty nines, is more than 64 bits can hold.
    for (const char* argument : {"0", "-3", "12x", "", "99999999999999999999"})
        EXPECT_FALSE(DownloadId(argument).has_value()) << argument;
}

// A key that stands alone may not carry a value, and the argument's key
// must be there: otherwise the query is no request, however close.
TEST(ScriptRequestTest, AQueryOffItsRequestsShapeIsNoRequest)
{
    // The program name must match to its end, so brikkonx fails, and the empty part between two
    // ampersands is not skipped. A lone prg=Brikkon has neither show nor replay to tell what is
    // wanted.
    for (const char* query : {"version=1&prg=brikkon", "hs&prg=Brikkon", "prg=Brikkon&show=1&type=2",
                              "prg=Brikkon&show&type=2&played=1", "replay=3&prg=Brikkon&p=x", "prg=Brikkon",
                              "version&prg=brikkonx", "version&&prg=brikkon", ""}) {
        SCOPED_TRACE(query);
        EXPECT_FALSE(ReadScriptQuery(query).has_value());
    }
}

} // namespace
} // namespace brikkon
