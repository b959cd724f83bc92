/*
 * Checks how address strings become URLs without launching anything. The fixture swaps in an
 * opener that collects the URLs, and OpenDocument's results are read from that list.
 */
#include "shell/OpenDocument.h"

#include <QDir>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

class OpenDocumentTest : public testing::Test {
protected:
    // The opener captures this, so the destructor has to put the previous one back before the list
    // goes away.
    OpenDocumentTest() { previous = SetDocumentOpener([this](const QUrl& url) { opened.push_back(url); }); }
    ~OpenDocumentTest() override { SetDocumentOpener(previous); }

    std::vector<QUrl> opened;
    DocumentOpener previous;
};

TEST_F(OpenDocumentTest, WebAndMailAddressesReachTheOpenerAsTheyAre)
{
    OpenDocument("https://www.quillmark.example/index.php?id=products");
    OpenDocument("mailto:bugs@quillmark.example?subject=Bug(Brikkon_v4.0)");
    OpenDocument("mailto:support@quillmark.example?subject=Brikkon%20v4.0");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].toString(), "https://www.quillmark.example/index.php?id=products");
    EXPECT_EQ(opened[1].toString(), "mailto:bugs@quillmark.example?subject=Bug(Brikkon_v4.0)");
    // Compared fully encoded, because toString() by default shows %20 as a space.
    EXPECT_EQ(opened[2].toString(QUrl::FullyEncoded), "mailto:support@quillmark.example?subject=Brikkon%20v4.0");
}

TEST_F(OpenDocumentTest, PathsBecomeFileAddresses)
{
    OpenDocument("/tmp/some folder/readme.txt");
    OpenDocument("file:///tmp/bk.html#Topic130");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), "/tmp/some folder/readme.txt");
    // The part after # is split off as the fragment and does not end up in the file name.
    EXPECT_EQ(opened[1].toLocalFile(), "/tmp/bk.html");
    EXPECT_EQ(opened[1].fragment(), "Topic130");
}

TEST_F(OpenDocumentTest, EmptyAddressOpensNothing)
{
    OpenDocument("");
    // Blanks alone count as empty.
    OpenDocument("   ");
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenDocumentTest, ReplacingTheOpenerHandsBackThePreviousOne)
{
    int calls = 0;
    const DocumentOpener mine = SetDocumentOpener([&](const QUrl&) { ++calls; });
    OpenDocument("https://www.quillmark.example/bk/");
    // Puts the fixture's opener back, so the second call lands in opened and calls stays at 1.
    SetDocumentOpener(mine);
    OpenDocument("https://www.quillmark.example/bk/");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace brikkon
