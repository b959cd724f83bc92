#include "app/OpenDocument.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <set>
#include <utility>

namespace brikkon {

namespace {

DocumentOpener& CurrentOpener()
{
    static DocumentOpener opener;
    return opener;
}

DocumentFailureHandler& CurrentFailureHandler()
{
    static DocumentFailureHandler handler;
    return handler;
}

std::set<QProcess*>& RunningOpeners()
{
    static std::set<QProcess*> openers;
    return openers;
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
    return QUrl::fromUserInput(trimmed, QDir::currentPath(), QUrl::AssumeLocalFile);
}

void OpenDocument(const QString& address)
{
    const QUrl url = DocumentUrl(address);
    if (!url.isValid())
        return;
    if (const DocumentOpener& opener = CurrentOpener())
        opener(url);
    else
        OpenWithDesktop(url);
}

DocumentOpener SetDocumentOpener(DocumentOpener opener) { return std::exchange(CurrentOpener(), std::move(opener)); }

// Qt starts xdg-open detached and reports success as soon as it runs, even
// when xdg-open then finds no browser; watching its exit status tells. The
// process is not waited for: xdg-open may stay until the browser ends. It
// belongs to no object, so that the game's end neither kills it, and with it
// the browser, nor warns about it.
void OpenWithDesktop(const QUrl& url)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            DocumentOpenFailed(url);
        return;
    }
    auto* process = new QProcess;
    RunningOpeners().insert(process);
    const auto ended = [process] {
        RunningOpeners().erase(process);
        process->deleteLater();
    };
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [url, ended](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            DocumentOpenFailed(url);
        ended();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [url, ended](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        DocumentOpenFailed(url);
        ended();
    });
    process->start(xdgOpen, {QString::fromUtf8(url.toEncoded())});
}

int RunningOpenerCount()
{
    return static_cast<int>(RunningOpeners().size());
}

DocumentFailureHandler SetDocumentFailureHandler(DocumentFailureHandler handler)
{
    return std::exchange(CurrentFailureHandler(), std::move(handler));
}

void DocumentOpenFailed(const QUrl& url)
{
    if (const DocumentFailureHandler& handler = CurrentFailureHandler())
        handler(url);
}

QString DocumentFailureText(const QString& message, const QUrl& url)
{
    const QString what = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    return message.arg(what);
}

}  // namespace brikkon
