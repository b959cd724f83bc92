/*
 * Tests the About box: its two links, its translated texts and the flag that tells whether it is
 * open. The fixture replaces the application's document opener with one that records the
 * addresses, so a click opens no mail or browser program. The box is given the fixture's
 * aboutShowing flag and changes it itself, from its constructor to its closing or destruction.
 * Events are sent straight to the widgets and handled before the helper returns.
 */
#include "dialogs/TAboutBox.h"

#include "app/OpenDocument.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

class TAboutBoxTest : public testing::Test {
protected:
    // SetDocumentOpener hands back the opener that was in force. It has to be put back in the
    // destructor, because the new one captures this fixture.
    TAboutBoxTest() { previous = SetDocumentOpener([this](const QUrl& url) { opened.push_back(url); }); }
    ~TAboutBoxTest() override { SetDocumentOpener(previous); }

    static void Click(QLabel& link)
    {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, link.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        // The left button is the one that changed, but the set of buttons still held is empty, as
        // in a real release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, link.mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(&link, &press);
        QApplication::sendEvent(&link, &release);
    }

    static void Press(QWidget& box, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }

    MessageTable messages;
    bool aboutShowing = false;
    std::vector<QUrl> opened;
    DocumentOpener previous;
};

TEST_F(TAboutBoxTest, EmailAddressBecomesAMailtoWithTheProductSubject)
{
    // An address without a scheme gets mailto and a percent-encoded subject, while a web address
    // comes back unchanged.
    EXPECT_EQ(TAboutBox::LinkTarget("support@quillmark.example"),
              "mailto:support@quillmark.example?subject=Brikkon%20v4.0");
    EXPECT_EQ(TAboutBox::LinkTarget("https://www.quillmark.example/bk/"), "https://www.quillmark.example/bk/");
}

TEST_F(TAboutBoxTest, ClickingTheLinksOpensMailMessageAndWebPage)
{
    TAboutBox box(nullptr, messages, aboutShowing);
    Click(*box.findChild<QLabel*>("Label4"));
    Click(*box.findChild<QLabel*>("Label1"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[0].path(), "support@quillmark.example");
    // FullyDecoded turns the %20 back into a space before the comparison.
    EXPECT_EQ(opened[0].query(QUrl::FullyDecoded), "subject=Brikkon v4.0");
    EXPECT_EQ(opened[1], QUrl("https://www.quillmark.example/bk/"));
}

TEST_F(TAboutBoxTest, TextsComeFromTheMessageTable)
{
    messages.set(MessageId::About, "&Info");
    messages.set(MessageId::Version, "Fassung");
    messages.set(MessageId::FeedbackHint, "Schreiben Sie uns");
    messages.set(MessageId::DownloadHint, "Neueste Fassung");
    TAboutBox box(nullptr, messages, aboutShowing);
    // The ampersand marks a shortcut letter in the menu text and must not appear in the window
    // title.
    EXPECT_EQ(box.windowTitle(), "Info");
    EXPECT_EQ(box.findChild<QLabel*>("Version")->text(), "Fassung 4.12");
    EXPECT_EQ(box.findChild<QLabel*>("Label1")->toolTip(), "Neueste Fassung");
    EXPECT_EQ(box.findChild<QLabel*>("Label4")->toolTip(), "Schreiben Sie uns");
}

TEST_F(TAboutBoxTest, AboutShowingLastsFromCreationUntilClose)
{
    // Two ways to close, each tried on a new box: the Return key and the window's own close.
    const std::function<void(TAboutBox&)> closings[] = {
        [](TAboutBox& box) { Press(box, Qt::Key_Return); },
        [](TAboutBox& box) { box.close(); },
    };
    for (const auto& close : closings) {
        TAboutBox box(nullptr, messages, aboutShowing);
        EXPECT_TRUE(aboutShowing);
        box.show();
        Press(box, Qt::Key_Escape);  // the box has no Cancel button
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(aboutShowing);
        close(box);
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(aboutShowing);
    }
}

TEST_F(TAboutBoxTest, BoxDestroyedWithoutClosingClearsAboutShowing)
{
    {
        TAboutBox box(nullptr, messages, aboutShowing);
        EXPECT_TRUE(aboutShowing);
    }
    EXPECT_FALSE(aboutShowing);
}

}  // namespace
}  // namespace brikkon
