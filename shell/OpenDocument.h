#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace brikkon {

// Opens a web address, a mail address ("mailto:...") or a local file with
// the desktop's default handler. It does not wait for the handler and stays
// silent when nothing can open the address.
void OpenDocument(const QString& address);

// What OpenDocument hands to the opener: addresses with a scheme as they
// are, anything else as a file path (or, failing that, a web address).
QUrl DocumentUrl(const QString& address);

using DocumentOpener = std::function<void(const QUrl&)>;

// Replaces the desktop's handler, so that tests can record the addresses
// instead of starting a browser. An empty opener restores the desktop's.
// Returns the opener that was in place.
DocumentOpener SetDocumentOpener(DocumentOpener opener);

}  // namespace brikkon
