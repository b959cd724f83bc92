/*
 * Provokes real file system failures in a temporary folder and compares the explanation given with
 * the system's own error text or with the game's message. The fixture supplies a file that is no
 * game and a folder named like one; paths through or beside them produce the different errors.
 */
#include "app/FileProblem.h"

#include "lang/MessageTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// Taking the expected text from strerror() keeps the tests independent of the platform's wording.
QString System(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class FileProblems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"noise.bks"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a game");
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.bks"_s));
    }

    QTemporaryDir dir;
    MessageTable messages;
};

TEST_F(FileProblems, AReadingProblemIsTheSystemsWhereItRefusesElseTheGamesInItsLanguage)
{
    // Only this message is replaced, so the text for a folder below still comes out in the default
    // English.
    messages.set(MessageId::DamagedFile, u"Sie ist beschädigt oder keine Datei dieser Art."_s);
    EXPECT_EQ(ReadProblem(dir.filePath(u"missing.bks"_s), messages), System(ENOENT));
    // Here a regular file stands where the path needs a folder, hence ENOTDIR and not ENOENT.
    EXPECT_EQ(ReadProblem(dir.filePath(u"noise.bks/game.bks"_s), messages), System(ENOTDIR));
    EXPECT_EQ(ReadProblem(dir.filePath(u"folder.bks"_s), messages), u"It is not a regular file."_s);
    EXPECT_EQ(ReadProblem(dir.filePath(u"noise.bks"_s), messages), u"Sie ist beschädigt oder keine Datei dieser Art."_s);
}

TEST_F(FileProblems, AWritingProblemIsTheSystemsAndNothingIsLeftBehind)
{
    EXPECT_EQ(WriteProblem(dir.filePath(u"missing/game.bks"_s)), System(ENOENT));
    EXPECT_EQ(WriteProblem(dir.filePath(u"noise.bks/game.bks"_s)), System(ENOTDIR));
    EXPECT_EQ(WriteProblem(dir.filePath(u"folder.bks"_s)), System(EISDIR));
    EXPECT_EQ(WriteProblem(dir.filePath(u"new.bks"_s)), QString()) << "a folder that takes files tells nothing";
    // Hidden entries are listed too, so neither new.bks nor any probe file can remain unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"folder.bks"_s, u"noise.bks"_s}));
}

TEST(FileErrorText, PutsTheFileAndTheReasonOnASecondLine)
{
    EXPECT_EQ(FileErrorText(u"File saving error."_s, u"/home/a b/game.bks"_s, u"Permission denied"_s),
              u"File saving error.\n'/home/a b/game.bks': Permission denied"_s);
    // With no reason to give, the colon is dropped as well.
    EXPECT_EQ(FileErrorText(u"File reading error."_s, u"game.bks"_s, QString()), u"File reading error.\n'game.bks'"_s);
}

}  // namespace
}  // namespace brikkon
