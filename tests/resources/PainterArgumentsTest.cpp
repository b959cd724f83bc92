/*
 * Runs ReadPainterArguments over whole command lines and compares its decision, its exit status
 * and the text it prints. Either it returns what to paint and prints nothing, or it leaves paint
 * empty and prints one answer: help or version to out with status 0, the usage after a mistake to
 * err with status 2.
 */
#include "tools/artwork/PainterArguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Written(std::FILE* file)
{
    // Reading after writing on the same stream needs a repositioning in between, and the text is
    // wanted from its start.
    std::rewind(file);
    std::string text;
    // An int tells the byte 0xFF from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    return text;
}

TEST(PainterArguments, OptionsAreAnsweredAndNeverTakenForTheFolder)
{
    struct Case {
        QStringList args;
        const char* output;  // nullptr: nothing is painted
        const char* sheet;
        int status;
        const char* out;
        const char* err;
    };
    // The first argument is the program itself. The folder must come before --sheet, and --sheet
    // needs a value.
    const Case cases[] = {
        {{"p", "res"}, "res", "", 0, "", ""},
        {{"p", "res", "--sheet", "s.png"}, "res", "s.png", 0, "", ""},
        {{"p", "--help"}, nullptr, "", 0, "usage: p DIR\n", ""},
        {{"p", "--version"}, nullptr, "", 0, "p (Brikkon) 1\n", ""},
        {{"p", "-x"}, nullptr, "", 2, "", "usage: p DIR\n"},
        {{"p", "--sheet", "s.png", "res"}, nullptr, "", 2, "", "usage: p DIR\n"},
        {{"p"}, nullptr, "", 2, "", "usage: p DIR\n"},
        {{"p", "res", "--sheet"}, nullptr, "", 2, "", "usage: p DIR\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // Fresh files for each case keep earlier output out of the comparison.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        const PainterCommand command = ReadPainterArguments(c.args, "p DIR", "p (Brikkon) 1", out, err);
        EXPECT_EQ(command.paint.has_value(), c.output != nullptr);
        // A failed EXPECT does not stop the test, so both sides are checked before they are used.
        if (command.paint && c.output) {
            EXPECT_EQ(command.paint->output, QString::fromUtf8(c.output));
            EXPECT_EQ(command.paint->sheet, QString::fromUtf8(c.sheet));
        }
        EXPECT_EQ(command.status, c.status);
        EXPECT_EQ(Written(out), c.out);
        EXPECT_EQ(Written(err), c.err);
        std::fclose(out);
        std::fclose(err);
    }
}

}  // namespace
