/*
 * Checks how EnterBestScore ranks a finished game, asks for a name, stores the entry and shows the
 * table. The fixture holds the options with the score table, the last name used and a fake UI that
 * logs each call as text. A test sets scores and the fake's replies, runs the function, then
 * compares the log, the table and the name proposed next. The log keeps the order of calls, so
 * whole sequences can be compared.
 */
#include "app/BestScoreEntry.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace brikkon {
namespace {

class RecordingUi : public BestScoreUi {
public:
    explicit RecordingUi(const TScoresAll& table)
        : Table(table)
    {
    }

    void PlaySound(const QString& file) override { Calls << QStringLiteral("sound ") + file; }
    // Like the prompt: a name accepted goes in before the prompt ends, and
    // whatever ends it then (a log-out) gives back Answer.
    std::optional<QString> AskName(const QString& proposed, const FinishedGame& game, const NameEntered& entered) override
    {
        Calls << QStringLiteral("ask %1 %2").arg(proposed).arg(game.Score);
        if (Accepted) {
            entered(*Accepted);
            // A second name from the same prompt must change nothing; the tests that set Accepted
            // expect one store call, with the first name.
            entered(QStringLiteral("twice"));
            Calls << QStringLiteral("prompt ends");
        }
        return Answer;
    }
    bool StoreEntry(Variant variant, int rank) override
    {
        // Reads the name from the table at the moment of the call, so the log also proves that the
        // entry was in place before it was stored.
        Calls << QStringLiteral("store %1:%2 %3").arg(VariantNumber(variant)).arg(rank).arg(Table.Name(variant, rank));
        return true;
    }
    void ShowBestScores() override { Calls << QStringLiteral("show"); }

    // Refers to the fixture's own table, so it shows changes as they happen. Tests reset that
    // table by assigning to it, which keeps the reference valid.
    const TScoresAll& Table;
    std::optional<QString> Accepted;
    std::optional<QString> Answer = QStringLiteral("Eve");
    QStringList Calls;
};

class BestScoreEntry : public testing::Test {
protected:
    // Fills ranks from 1 with the names P1, P2 and so on; ranks beyond the list keep what they
    // had.
    void SetScores(Variant variant, std::initializer_list<std::uint32_t> scores)
    {
        int rank = 1;
        for (std::uint32_t s : scores) {
            Options.Scores.SetName(variant, rank, QStringLiteral("P%1").arg(rank));
            Options.Scores.SetScore(variant, rank++, s);
        }
    }
    QStringList Names(Variant variant) const
    {
        QStringList names;
        for (int rank = 1; rank <= 5; ++rank)
            names << QStringLiteral("%1:%2").arg(Options.Scores.Name(variant, rank)).arg(Options.Scores.Score(variant, rank));
        return names;
    }

    TOptions Options;
    QString LastName = QStringLiteral("Ann");
    // Declared after Options because it binds to Options.Scores, and members are constructed in
    // the order of declaration.
    RecordingUi Ui{Options.Scores};
};

// A score must be strictly higher to take a rank. In the case of 40 against 50, 40, 30, 20, 10, it
// passes over rank 2 and beats the 30 at rank 3, so P3 and P4 move down and P5 drops out. By the
// same rule 0 does not enter an empty table, whose scores are 0.
TEST_F(BestScoreEntry, ScoreTakesTheFirstRankItBeatsAndEqualScoresGoBelow)
{
    struct Case {
        const char* name;
        std::initializer_list<std::uint32_t> stored;
        std::uint32_t score;
        QStringList expected; // empty: the score does not enter
    };
    const Case cases[] = {
        {"score 0 on an empty table", {}, 0, {}},
        {"score 1 on an empty table", {}, 1, {"Eve:1", ":0", ":0", ":0", ":0"}},
        {"equal to rank 2", {50, 40, 30, 20, 10}, 40, {"P1:50", "P2:40", "Eve:40", "P3:30", "P4:20"}},
        {"lower than all five", {50, 40, 30, 20, 10}, 9, {}},
        {"equal to rank 5", {50, 40, 30, 20, 10}, 10, {}},
        {"above the signed range beats 2^31", {0x80000000u, 5}, 0xFFFFFFFFu,
         {"Eve:4294967295", "P1:2147483648", "P2:5", ":0", ":0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options.Scores = TScoresAll();
        Ui.Calls.clear();
        SetScores(Variant::AdvancedPentix, c.stored);
        // Kept so that a score that does not enter can be shown to leave the table as it was.
        const QStringList before = Names(Variant::AdvancedPentix);
        const bool entered = EnterBestScore({c.score, Variant::AdvancedPentix, std::nullopt}, Options, LastName, Ui);
        EXPECT_EQ(entered, !c.expected.isEmpty());
        EXPECT_EQ(Names(Variant::AdvancedPentix), entered ? c.expected : before);
        if (!entered) {
            EXPECT_TRUE(Ui.Calls.isEmpty());
        }
    }
}

TEST_F(BestScoreEntry, StepsRunInOrderWithTheLastNameProposed)
{
    Options.SndClap = QStringLiteral("/snd/clap.wav");
    EXPECT_TRUE(EnterBestScore({120, Variant::Tetris, std::nullopt}, Options, LastName, Ui));
    // In the store entry, 0 is the variant's number and 1 the rank.
    EXPECT_EQ(Ui.Calls, (QStringList{"sound /snd/clap.wav", "ask Ann 120", "store 0:1 Eve", "show"}));
    EXPECT_EQ(LastName, QStringLiteral("Eve"));
}

// A log-out while the result is sent ends the prompt without a name: the
// one accepted before the sending is the entry's, stored once at once.
TEST_F(BestScoreEntry, TheNameAcceptedIsStoredBeforeThePromptEndsAndStays)
{
    // The prompt ends once without an answer and once with the old name; neither may replace Zed,
    // already accepted.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>("Ann")}) {
        Options.Scores = TScoresAll();
        LastName = QStringLiteral("Ann");
        Ui.Calls.clear();
        Ui.Accepted = QStringLiteral("Zed");
        Ui.Answer = answer;
        EXPECT_TRUE(EnterBestScore({70, Variant::Pentix, std::nullopt}, Options, LastName, Ui));
        // The store comes before the prompt ends, and there is no second one after it.
        EXPECT_EQ(Ui.Calls, (QStringList{"sound ", "ask Ann 70", "store 2:1 Zed", "prompt ends", "show"}));
        EXPECT_EQ(Options.Scores.Name(Variant::Pentix, 1), QStringLiteral("Zed"));
        EXPECT_EQ(LastName, QStringLiteral("Zed"));
    }
}

TEST_F(BestScoreEntry, NoSoundWithTonesOrWithSoundOff)
{
    // Each pair is PCSpeaker, then NoSound. The table is not reset between the rounds, so the
    // second 5 ties with the first and enters at rank 2.
    for (auto [pcSpeaker, noSound] : {std::pair{true, false}, std::pair{false, true}}) {
        Options.PCSpeaker = pcSpeaker;
        Options.NoSound = noSound;
        Ui.Calls.clear();
        EXPECT_TRUE(EnterBestScore({5, Variant::Tetris, std::nullopt}, Options, LastName, Ui));
        EXPECT_FALSE(Ui.Calls.first().startsWith("sound"));
    }
}

TEST_F(BestScoreEntry, CancelledPromptStoresAnonymousAndProposesItNextTime)
{
    // An empty optional is a cancelled prompt. The entry is still made, and the name it got
    // becomes the next proposal.
    Ui.Answer.reset();
    EXPECT_TRUE(EnterBestScore({10, Variant::ColorTetris, std::nullopt}, Options, LastName, Ui));
    EXPECT_EQ(Options.Scores.Name(Variant::ColorTetris, 1), QStringLiteral("anonymous"));
    Ui.Answer = QStringLiteral("Bo");
    // 20 beats the 10 just stored, so the prompt opens again and the log shows which name it
    // proposed.
    EXPECT_TRUE(EnterBestScore({20, Variant::ColorTetris, std::nullopt}, Options, LastName, Ui));
    EXPECT_TRUE(Ui.Calls.contains(QStringLiteral("ask anonymous 20")));
}

TEST_F(BestScoreEntry, LongNameIsCutInTheTableButProposedWhole)
{
    const QString longName = QStringLiteral("Maximilian Alexander Z"); // 22 characters
    Ui.Answer = longName;
    EXPECT_TRUE(EnterBestScore({10, Variant::KidsPentix, std::nullopt}, Options, LastName, Ui));
    // The table keeps 20 of the 22 characters, while LastName holds all of them, as the second
    // prompt shows.
    EXPECT_EQ(Options.Scores.Name(Variant::KidsPentix, 1), longName.left(20));
    EXPECT_TRUE(EnterBestScore({20, Variant::KidsPentix, std::nullopt}, Options, LastName, Ui));
    EXPECT_TRUE(Ui.Calls.contains(QStringLiteral("ask %1 20").arg(longName)));
}

TEST_F(BestScoreEntry, MovedEntriesKeepAllTheirBytes)
{
    // 980 bytes are 35 entries of 28 bytes, five for each of seven variants. The counting pattern
    // gives neighbouring entries different bytes, so an entry moved wrongly or only in part would
    // show.
    std::vector<std::uint8_t> bytes(980);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i);
    Options.Scores.LoadFromBytes(bytes);
    // Gives ranks 1 to 5 the scores 99 to 95 and leaves the other bytes of each entry as loaded.
    for (int rank = 1; rank <= 5; ++rank)
        Options.Scores.SetScore(Variant::Tetris, rank, std::uint32_t(100 - rank));
    // A copy, so the entry made next cannot change it.
    const auto before = Options.Scores.ToBytes();
    EXPECT_TRUE(EnterBestScore({98, Variant::Tetris, std::nullopt}, Options, LastName, Ui)); // equal to rank 2: enters at 3
    const auto& after = Options.Scores.ToBytes();
    // Ranks 3 and 4 move to 4 and 5, padding and stale name bytes included.
    EXPECT_TRUE(std::equal(before.begin() + 56, before.begin() + 112, after.begin() + 84));
}

// The empty log shows that the variant is rejected before any sound or prompt.
TEST_F(BestScoreEntry, UnknownVariantEntersNothing)
{
    // Values no variant has, as a bad cast makes them.
    EXPECT_FALSE(EnterBestScore({10, static_cast<Variant>(7), std::nullopt}, Options, LastName, Ui));
    EXPECT_FALSE(EnterBestScore({10, static_cast<Variant>(-1), std::nullopt}, Options, LastName, Ui));
    EXPECT_TRUE(Ui.Calls.isEmpty());
}

} // namespace
} // namespace brikkon
