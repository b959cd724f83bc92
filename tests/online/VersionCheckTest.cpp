/*
 * Checks how a server's reply to a version query becomes stored options and calls on the user
 * interface, and when an automatic check falls due. The fixture hands one set of options, one
 * message table and a recording interface to TakeVersionReply, so a test reads the outcome from
 * the options and from what was recorded. Tests that loop over replies put LastCheck and the
 * recorder back before each call, since both carry over within a test.
 */
#include "online/VersionCheck.h"

#include "app/TOptions.h"
#include "lang/MessageTable.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

struct RecordingUi : VersionCheckUi {
    QStringList cantConnect;
    int dialogs = 0;
    void CantConnect(const QString& text) override { cantConnect << text; }
    void ShowVersionDialog() override { ++dialogs; }
};

class VersionCheckTest : public ::testing::Test {
protected:
    // Counted in days, like LastCheck; a fraction would be the time of day.
    static constexpr double Today = 46000;

    void Check(bool manual, const QString& reply) { TakeVersionReply(manual, reply, options, messages, Today, ui); }

    TOptions options;
    MessageTable messages;
    RecordingUi ui;
};

TEST(VersionNumberTest, ComparisonIsNumericAndWhatDoesNotConvertIsNewer)
{
    struct Case {
        const char* server;
        bool newer;
    };
    // The whole text is read as one decimal number, not part by part: 4.2 is newer than 4.12,
    // while 4.100 is 4.1 and is not. The nan case matters because an ordered comparison with it is
    // false, yet it must count as newer.
    for (const Case c : {Case{"4.13", true}, Case{"4.2", true}, Case{"5", true}, Case{"4.12", false},
                         Case{"4.100", false}, Case{"4.1", false}, Case{"", true}, Case{"4,13", true},
                         Case{"new", true}, Case{"nan", true}, Case{"inf", true}}) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.server)), c.newer);
    }
}

TEST_F(VersionCheckTest, RepliesOfTheServerSetTheVersionAndTheMessage)
{
    struct Case {
        const char* reply;
        const char* newest;
        QString message;
        bool newer;
    };
    const MessageTable m;
    // Only a closing bar ends a field, so the second reply loses its text but keeps its version. A
    // bare OK leaves the version empty, which counts as newer. OKAY passes too, so the first field
    // need only begin with OK.
    for (const Case& c : {Case{"OK|a|b|4.13|c|New features|", "4.13", "New features", true},
                          Case{"OK|a|b|4.13|c|New features", "4.13", "", true},
                          Case{"OK|a|b|4.12|c|x|", "4.12", m[MessageId::HaveNewestVersion], false},
                          Case{"OK", "", "", true},
                          Case{"OKAY|a|b|4.13|c|News|", "4.13", "News", true}}) {
        SCOPED_TRACE(c.reply);
        for (const bool manual : {true, false}) {
            // A value other than Today shows that the reply itself moved the date.
            options.LastCheck = 100;
            ui = {};
            Check(manual, QString::fromLatin1(c.reply));
            EXPECT_EQ(options.NewestVersion, QString::fromLatin1(c.newest));
            EXPECT_EQ(options.VersionMessage, c.message);
            EXPECT_EQ(options.LastCheck, Today);
            // The automatic mode stays silent unless there is news.
            EXPECT_EQ(ui.dialogs, manual || c.newer ? 1 : 0) << manual;
            EXPECT_TRUE(ui.cantConnect.isEmpty());
        }
    }
}

TEST_F(VersionCheckTest, ReplyWithoutOkIsReportedOnlyInTheManualModeAndChangesNothing)
{
    options.NewestVersion = QStringLiteral("4.11");
    for (const char* reply : {"", "ok|a|b|4.13|c|x|", "O", "ERROR|a|b|4.13|c|x|", " OK|a|b|4.13|c|x|"}) {
        SCOPED_TRACE(reply);
        for (const bool manual : {true, false}) {
            options.LastCheck = 100;
            ui = {};
            Check(manual, QString::fromLatin1(reply));
            EXPECT_EQ(ui.cantConnect, manual ? QStringList{"Can't connect to server!"} : QStringList{});
            EXPECT_EQ(ui.dialogs, 0);
            // A failed check does not count as done, so it must not put off the next one.
            EXPECT_EQ(options.LastCheck, 100);
            EXPECT_EQ(options.NewestVersion, QStringLiteral("4.11"));
        }
    }
}

TEST_F(VersionCheckTest, AutomaticCheckIsDueOnlyWhenAllowedAndTheIntervalHasPassed)
{
    const double lastCheck = Today - 16; // day D
    options.CheckNewVersionInterval = 15;
    options.LastCheck = lastCheck;
    // Whole days count, and they must exceed the interval: at 15.75 days the fraction is dropped
    // and 15 is not more than 15, so the check is first due on day 16.
    for (int day = 0; day <= 16; ++day)
        EXPECT_EQ(AutomaticCheckDue(options, lastCheck + day + 0.75), day == 16) << day;
    options.CheckNewVersion = false;
    // With the last check 46000 days back, the interval cannot be the reason for the refusal; only
    // the switch can.
    options.LastCheck = 0;
    EXPECT_FALSE(AutomaticCheckDue(options, Today));
}

} // namespace
} // namespace brikkon
