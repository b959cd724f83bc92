/*
 * Builds the local address of the help page at an anchor and opens it, or reports the page as not
 * opened.
 */
#include "app/HelpFile.h"

#include "app/DataPaths.h"
#include "app/OpenDocument.h"

#include <QDir>
#include <QFileInfo>

namespace brikkon {

QUrl HelpAddress(const QString& folder, const QString& topic)
{
    const QString path = QDir(folder).filePath(QStringLiteral("bk.html"));
    if (!QFileInfo(path).isFile())
        return {};
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(topic.isEmpty() ? QStringLiteral("contents") : topic);
    return url;
}

void OpenHelp(const QString& topic)
{
    const QString folder = FindProgramFolder();
    const QUrl url = HelpAddress(folder, topic);
    // A missing file gives an empty URL, which is not valid. The path is then built again so the
    // report can name the file.
    if (url.isValid())
        OpenDocument(url.toString(QUrl::FullyEncoded));
    else
        DocumentOpenFailed(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("bk.html"))));
}

}  // namespace brikkon
