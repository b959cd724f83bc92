/*
 * Checks that a help address is made only when the help file exists in the given folder, with the
 * topic as its fragment. It also checks that the help page in the source tree defines the anchors
 * these addresses rely on.
 */
#include "app/HelpFile.h"
#include "support/SourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

TEST(HelpFileTest, HelpAddressPointsAtTheTopicOrTheContents)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("bk.html"));
    // Opening for writing creates an empty bk.html. That is enough for an address, so the topic is
    // not looked up in the page.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QUrl topic = HelpAddress(folder.path(), "Topic130");
    EXPECT_EQ(topic.toLocalFile(), folder.filePath("bk.html"));
    EXPECT_EQ(topic.fragment(), "Topic130");
    // With no topic given, the fragment falls back to the contents anchor.
    EXPECT_EQ(HelpAddress(folder.path()).fragment(), "contents");
}

TEST(HelpFileTest, MissingHelpFileGivesNoAddress)
{
    QTemporaryDir folder;
    EXPECT_TRUE(HelpAddress(folder.path(), "Topic130").isEmpty());
}

TEST(HelpFileTest, ShippedHelpHasEveryTopicTheProgramOpens)
{
    // The sources' own copy: the build copies it beside the executable.
    QFile file(SourceTree() + QStringLiteral("/resources/help/bk.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    for (const char* anchor : {"contents", "Topic130", "Topic310", "Topic320"})
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(anchor)))) << anchor;
}

}  // namespace
}  // namespace brikkon
