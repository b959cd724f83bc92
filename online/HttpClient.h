#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QWidget;

namespace brikkon {

// GET requests to the highscore and version script, and the POST of a
// replay. The main window owns
// the real one; tests put in servers of their own or a recorder.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // The reply body as one text, waited for before the caller goes on.
    // Every failure (no connection, an HTTP error status, a broken transfer,
    // a body that is too long, no answer in time) gives an empty text: the
    // callers treat all of them alike. `controls` (may be null) are disabled
    // while the request is waited for; other windows take no input, the
    // one that holds them does, and its closing gives the request up (an
    // empty text too).
    virtual QString Get(const QUrl& url, QWidget* controls) = 0;

    // The same request in the background: it returns at once, nothing waits
    // and nothing is disabled. `done` gets the body (empty on every failure)
    // later from the event loop, unless `receiver` is gone by then.
    virtual void GetLater(const QUrl& url, QObject* receiver, std::function<void(const QString&)> done) = 0;

    // Sends `body` as `contentType` and waits for the reply like Get, with
    // the same failures.
    virtual QString Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QWidget* controls) = 0;
};

} // namespace brikkon
