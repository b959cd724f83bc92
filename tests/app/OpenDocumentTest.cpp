/*
 * Tests opening of addresses at two levels. The first fixture swaps the opener for one that
 * records, which shows how text is turned into a URL without starting a program. The second runs
 * the real desktop opener against a fake xdg-open in a temporary folder that is the whole PATH,
 * and records the failures reported. Opener, failure handler and environment are global to the
 * process, so each fixture puts back what it replaced.
 */
#include "app/OpenDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

class OpenDocumentTest : public testing::Test {
protected:
    // The lambda captures this fixture, so the destructor has to restore the earlier opener before
    // the object is gone.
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
    // toString() would by default show %20 as a space; the fully encoded form proves that the
    // escape survived.
    EXPECT_EQ(opened[2].toString(QUrl::FullyEncoded), "mailto:support@quillmark.example?subject=Brikkon%20v4.0");
}

TEST_F(OpenDocumentTest, PathsBecomeFileAddresses)
{
    OpenDocument("/tmp/some folder/readme.txt");
    // An address that already has a scheme keeps its fragment, while the bare path above is turned
    // into a local file URL.
    OpenDocument("file:///tmp/bk.html#Topic130");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), "/tmp/some folder/readme.txt");
    EXPECT_EQ(opened[1].toLocalFile(), "/tmp/bk.html");
    EXPECT_EQ(opened[1].fragment(), "Topic130");
}

TEST_F(OpenDocumentTest, EmptyAddressOpensNothing)
{
    OpenDocument("");
    OpenDocument("   ");
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenDocumentTest, ReplacingTheOpenerHandsBackThePreviousOne)
{
    int calls = 0;
    // The returned opener is the fixture's recorder. Once it is put back, the second address
    // reaches it, so each opener sees exactly one call.
    const DocumentOpener mine = SetDocumentOpener([&](const QUrl&) { ++calls; });
    OpenDocument("https://www.quillmark.example/bk/");
    SetDocumentOpener(mine);
    OpenDocument("https://www.quillmark.example/bk/");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(opened.size(), 1u);
}

// The desktop's opener with a PATH that holds only what the test puts there.
class DesktopOpenerTest : public testing::Test {
protected:
    DesktopOpenerTest()
    {
        // PATH and BROWSER are saved first, since either could lead to a program installed on the
        // machine running the tests.
        path = qgetenv("PATH");
        browser = qgetenv("BROWSER");
        qputenv("PATH", bin.path().toLocal8Bit());
        qunsetenv("BROWSER");
        previous = SetDocumentFailureHandler([this](const QUrl& url) { failed.push_back(url); });
    }
    ~DesktopOpenerTest() override
    {
        SetDocumentFailureHandler(previous);
        qputenv("PATH", path);
        // An empty saved value is treated as unset, so BROWSER is then left removed.
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
    }

    // An xdg-open that notes its argument and exits with the given status.
    void InstallXdgOpen(int status)
    {
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The interpreter is named by its absolute path, so the script starts even though PATH
        // holds only the temporary folder.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                         .arg(bin.filePath("opened"))
                         .arg(status)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Until every xdg-open that was started has ended and been looked at.
    static void AwaitOpeners()
    {
        // The limit of five seconds keeps a stuck opener from hanging the test run; the checks
        // that follow then fail instead.
        QElapsedTimer waited;
        waited.start();
        while (RunningOpenerCount() > 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deleteLater() requests pending here, so they are flushed
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString Opened() const
    {
        QFile file(bin.filePath("opened"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir bin;
    QByteArray path;
    QByteArray browser;
    std::vector<QUrl> failed;
    DocumentFailureHandler previous;
};

TEST_F(DesktopOpenerTest, XdgOpenGetsTheAddressAndSuccessIsSilent)
{
    InstallXdgOpen(0);
    OpenWithDesktop(QUrl("https://www.quillmark.example/bk/"));
    AwaitOpeners();
    EXPECT_EQ(Opened(), "https://www.quillmark.example/bk/");
    EXPECT_TRUE(failed.empty());
}

TEST_F(DesktopOpenerTest, XdgOpenFindingNoHandlerIsReported)
{
    InstallXdgOpen(3);
    const QUrl help = QUrl::fromLocalFile("/opt/brikkon/bk.html");
    OpenWithDesktop(help);
    // The failure is known only from the exit status, so the process must have ended before the
    // list is examined.
    AwaitOpeners();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], help);
    // A local file is shown to the user as a plain path, without the file scheme.
    EXPECT_EQ(DocumentFailureText(QStringLiteral("Could not open %1."), help), "Could not open /opt/brikkon/bk.html.");
}

TEST_F(DesktopOpenerTest, WithoutXdgOpenOrABrowserTheFailureIsReportedAtOnce)
{
    OpenWithDesktop(QUrl("mailto:bugs@quillmark.example"));
    // No waiting is needed: nothing could be started, so the handler has already run when
    // OpenWithDesktop() returns.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], QUrl("mailto:bugs@quillmark.example"));
}

}  // namespace
}  // namespace brikkon
