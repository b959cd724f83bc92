/*
 * Checks the dialog that announces a newer version: its texts, its layout, the download link and
 * the one way to close it. The version and message come from the options, as a server's reply
 * would have left them there. The fixture replaces the program's document opener with one that
 * notes addresses, so a click on the link can be checked without starting a browser.
 */
#include "online/TVersionDlg.h"

#include "app/DialogButtonRow.h"
#include "app/OpenDocument.h"
#include "app/TOptions.h"
#include "components/TBitBtnWithColor.h"
#include "lang/MessageTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

class TVersionDlgTest : public ::testing::Test {
protected:
    TVersionDlgTest()
    {
        // The opener is shared by the whole program, and this one points into the fixture. The
        // destructor must therefore put the old one back, or a later call would write to an object
        // that is gone.
        previous_ = SetDocumentOpener([this](const QUrl& url) { opened << url.toString(); });
        options.NewestVersion = QStringLiteral("4.13");
    }
    ~TVersionDlgTest() override { SetDocumentOpener(previous_); }

    TOptions options;
    MessageTable messages;
    QStringList opened;

private:
    DocumentOpener previous_;
};

TEST_F(TVersionDlgTest, ShowsTheServersVersionAndItsMessageOrTheInvitationToDownload)
{
    // The empty message of the second round must be replaced by the invitation to download from
    // the message table.
    for (const QString& message : {QStringLiteral("New features"), QString()}) {
        options.VersionMessage = message;
        TVersionDlg d(nullptr, options, messages);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Check new version"));
        EXPECT_EQ(d.size(), QSize(330, 265));
        EXPECT_EQ(d.Version->text(), QStringLiteral("Version 4.12"));
        EXPECT_EQ(d.Label1->text(), messages[MessageId::NewestVersionIs]);
        EXPECT_EQ(d.VersionStr->text(), QStringLiteral("4.13"));
        EXPECT_EQ(d.MessageStr->text(), message.isEmpty() ? messages[MessageId::DownloadNewVersion] : message);
        EXPECT_EQ(d.Label4->text(), messages[MessageId::Download]);
        EXPECT_EQ(d.Label3->text(), QStringLiteral("https://www.quillmark.example/bk/"));
        EXPECT_EQ(d.Label3->toolTip(), QStringLiteral("Download the latest version here"));
        // The window offers no close button, in keeping with OK being the only way out.
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    }
}

TEST_F(TVersionDlgTest, LayoutKeepsEveryTextVisibleAndOkAtTheBottomRight)
{
    // Long enough to need several lines, so the height check on the message below means something.
    options.VersionMessage = QStringLiteral("Version 4.13 brings a new variant, faster drops and a fresh set of blocks "
                                            "for the youngest players.");
    TVersionDlg d(nullptr, options, messages);
    d.show();
    for (const QLabel* label : {d.Version, d.Label1, d.VersionStr, d.Label4, d.Label3})
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    // The message wraps, so its height at the given width is what can run out; the one-line labels
    // above are checked by width.
    EXPECT_LE(d.MessageStr->heightForWidth(d.MessageStr->width()), d.MessageStr->height());
    const QRect ok = d.Buttons->First()->geometry().translated(d.Buttons->pos());
    EXPECT_EQ(ok.height(), 30);
    EXPECT_GT(ok.left(), d.width() / 2);
    EXPECT_LE(ok.right(), d.width() - 1);
    EXPECT_LE(ok.bottom(), d.height() - 1);
    // OK must start below the widget that holds the message, not just below the message's text.
    EXPECT_GT(ok.top(), d.MessageStr->parentWidget()->geometry().bottom());
}

TEST_F(TVersionDlgTest, ClickOnTheLinkOpensTheDownloadPage)
{
    TVersionDlg d(nullptr, options, messages);
    d.show();
    // The link acts on the release of the button, so no press is sent. The point (3, 3) lies
    // inside the label and is also given in screen coordinates, which the event needs.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), d.Label3->mapToGlobal(QPointF(3, 3)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(d.Label3, &release);
    EXPECT_EQ(opened, QStringList{"https://www.quillmark.example/bk/"});
    EXPECT_EQ(d.Label3->cursor().shape(), Qt::PointingHandCursor);
}

// Markup from the server is shown as the characters it is made of: red
// type or a picture would mean it was rendered.
TEST_F(TVersionDlgTest, ServersTextsShowAsPlainText)
{
    options.NewestVersion = QStringLiteral("<font color=\"#ff0000\">5.0</font>");
    options.VersionMessage = QStringLiteral("<h1><font color=\"#ff0000\">Big news</font></h1><img src=\":/misc/icon-32.png\">");
    TVersionDlg d(nullptr, options, messages);
    d.show();
    // Both labels are drawn into a picture because their text property holds the same characters
    // whether or not they are rendered as markup.
    for (QLabel* label : {d.VersionStr, d.MessageStr}) {
        SCOPED_TRACE(label->text().toStdString());
        const QImage picture = label->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Counts pixels close to pure red: (255, 0, 0) passes, while black fails on its
                // red part and white on its green and blue. The limits leave room for the softened
                // edges of letters.
                red += c.red() > 160 && c.green() < 90 && c.blue() < 90;
            }
        EXPECT_EQ(red, 0);
    }
    // The message must also be kept whole, with its tags neither removed nor escaped.
    EXPECT_EQ(d.MessageStr->text(), options.VersionMessage);
}

TEST_F(TVersionDlgTest, OnlyOkClosesIt)
{
    TVersionDlg d(nullptr, options, messages);
    // Starts as true so that the check at the end fails if the timer's code never ran.
    bool escapeClosed = true;
    QTimer::singleShot(0, &d, [&] {
        // Escape has to come first: Enter closes the dialog, and after that nothing could be
        // learned about Escape.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
        escapeClosed = !d.isVisible();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
    });
    // If Enter fails to close the dialog, this ends it with -1, and the comparison with mrOk
    // reports it.
    QTimer::singleShot(3000, &d, [&] { d.done(-1); });
    EXPECT_EQ(d.exec(), mrOk);
    EXPECT_FALSE(escapeClosed);
}

} // namespace
} // namespace brikkon
