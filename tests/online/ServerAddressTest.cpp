/*
 * Checks which server address wins and what script addresses are built from it. Both tests hold
 * BRIKKON_SERVER at a known value through a guard object, because a value set on the developer's
 * machine would win over the setting under test.
 */
#include "online/ServerAddress.h"

#include "app/TOptions.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// Sets BRIKKON_SERVER for one test and puts back what was there.
class ServerVariable {
public:
    // Null removes the variable, while "" sets it to an empty text; the cases below need both.
    explicit ServerVariable(const char* value)
        : had_(qEnvironmentVariableIsSet(Name))
        , old_(qgetenv(Name))
    {
        if (value)
            qputenv(Name, value);
        else
            qunsetenv(Name);
    }
    ~ServerVariable()
    {
        if (had_)
            qputenv(Name, old_);
        else
            qunsetenv(Name);
    }

private:
    static constexpr const char* Name = "BRIKKON_SERVER";
    // Kept apart from the old value because qgetenv gives an empty array both for an unset
    // variable and for an empty one.
    bool had_;
    QByteArray old_;
};

TEST(ServerAddressTest, EnvironmentWinsOverTheSettingWhichWinsOverTheMakersServer)
{
    struct Case {
        const char* variable;
        const char* setting;
        const char* address;
    };
    // An empty variable and a setting of blanks count as not given, so the choice moves on to the
    // next source.
    for (const Case c : {Case{nullptr, "", "http://www.quillmark.example"},
                         Case{"", "  ", "http://www.quillmark.example"},
                         Case{nullptr, "http://10.1.2.3:8642", "http://10.1.2.3:8642"},
                         Case{"http://127.0.0.1:8642", "http://10.1.2.3:8642", "http://127.0.0.1:8642"},
                         Case{"", "http://10.1.2.3:8642", "http://10.1.2.3:8642"}}) {
        SCOPED_TRACE(c.address);
        const ServerVariable variable(c.variable);
        TOptions options;
        options.ServerAddress = QString::fromLatin1(c.setting);
        EXPECT_EQ(ServerAddress(options), QString::fromLatin1(c.address));
    }
}

TEST(ServerAddressTest, ScriptAddressesCarryTheQueriesAsTheServerExpectsThem)
{
    const ServerVariable variable(nullptr);
    TOptions options;
    // The two slashes at the end must not reach the script address.
    options.ServerAddress = QStringLiteral("http://127.0.0.1:8642//");
    const auto url = [&](const QString& query) { return ScriptUrl(options, query).toString(); };
    const QString script = QStringLiteral("http://127.0.0.1:8642/cgi-bin/version.pl?");
    // The two version queries differ only in the case of prg, so its spelling must not be made
    // uniform.
    EXPECT_EQ(url(ScriptQuery::Value), script + "version&prg=brikkon");
    EXPECT_EQ(url(ScriptQuery::Version), script + "version&prg=BRIKKON");
    EXPECT_EQ(url(ScriptQuery::Result(QStringLiteral("AB12"))), script + "hs&prg=Brikkon&inf=AB12");
    EXPECT_EQ(url(ScriptQuery::HighscorePage(Variant::KidsPentix)), script + "prg=Brikkon&show&type=6");
}

} // namespace
} // namespace brikkon
