/*
 * Turns address text into a URL and passes it to a replaceable opener, or to the desktop while
 * that opener is empty. Blank text gives an invalid URL, at which OpenDocument stops.
 */
#include "shell/OpenDocument.h"

#include <QDesktopServices>
#include <QDir>

#include <utility>

namespace brikkon {

namespace {

DocumentOpener& CurrentOpener()
{
    static DocumentOpener opener;
    return opener;
}

}  // namespace

QUrl DocumentUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A one-letter "scheme" is a drive letter, not a scheme.
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    // "readme.txt" has no scheme, so it gets here and is looked up from the current directory.
    return QUrl::fromUserInput(trimmed, QDir::currentPath(), QUrl::AssumeLocalFile);
}

void OpenDocument(const QString& address)
{
    const QUrl url = DocumentUrl(address);
    if (!url.isValid())
        return;
    // Calling an empty std::function would throw, hence the test.
    if (const DocumentOpener& opener = CurrentOpener())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

DocumentOpener SetDocumentOpener(DocumentOpener opener) { return std::exchange(CurrentOpener(), std::move(opener)); }

}  // namespace brikkon
