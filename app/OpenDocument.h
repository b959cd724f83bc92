#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace brikkon {

// Opens a web address, a mail address ("mailto:...") or a local file with
// the desktop's default handler. It does not wait for the handler; when
// nothing can open the address, the failure handler hears of it, possibly
// after OpenDocument has returned.
void OpenDocument(const QString& address);

// What OpenDocument hands to the opener: addresses with a scheme as they
// are, anything else as a file path (or, failing that, a web address).
QUrl DocumentUrl(const QString& address);

using DocumentOpener = std::function<void(const QUrl&)>;

// Replaces the desktop's handler, so that tests can record the addresses
// instead of starting a browser. An empty opener restores the desktop's.
// Returns the opener that was in place.
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// The desktop's handler: xdg-open where it is installed (its exit status
// tells whether anything opened the address), else whatever Qt finds.
void OpenWithDesktop(const QUrl& url);
// The xdg-open processes started and not yet ended.
int RunningOpenerCount();

// Told when an address could not be opened; the window tells the player.
// Returns the handler that was in place.
using DocumentFailureHandler = std::function<void(const QUrl&)>;
DocumentFailureHandler SetDocumentFailureHandler(DocumentFailureHandler handler);
// Openers report here that nothing opened an address.
void DocumentOpenFailed(const QUrl& url);

// What the player reads when nothing opened the address: message, the
// translated "Could not open %1.", with the file or address for %1.
QString DocumentFailureText(const QString& message, const QUrl& url);

}  // namespace brikkon
