#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace brikkon {

// GET requests to the highscore and version script, waited for before the
// caller goes on. The main window owns the real one; tests put in servers
// of their own or a recorder.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // The reply body as one text. Every failure (no connection, an HTTP
    // error status, a broken transfer, no answer in time) gives an empty
    // text: the callers treat all of them alike. `controls` (may be null)
    // are disabled while the request is waited for.
    virtual QString Get(const QUrl& url, QWidget* controls) = 0;
};

} // namespace brikkon
