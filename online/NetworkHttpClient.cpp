/*
 * Turns each GET or POST into a BoundedReply on one QNetworkAccessManager shared by all requests.
 * Get and Post hold their caller in a nested event loop until the reply is done or the waiting
 * window closes, while GetLater returns at once and leaves the rest to signals. All three go
 * through Start, so they share headers, cookies and the time limit.
 */
#include "online/NetworkHttpClient.h"

#include "online/BoundedReply.h"
#include "online/BusyScope.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>

namespace brikkon {

NetworkHttpClient::NetworkHttpClient(std::chrono::milliseconds timeout)
    : timeout_(timeout)
{
}

NetworkHttpClient::~NetworkHttpClient() = default;

BoundedReply* NetworkHttpClient::Start(const QUrl& url, const std::optional<Upload>& upload)
{
    if (!manager_) {
        // Cookies are kept by the manager's own jar; no proxy, no log-in.
        manager_ = std::make_unique<QNetworkAccessManager>();
        manager_->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, upload ? upload->contentType : QByteArrayLiteral("text/html"));
    return new BoundedReply(*manager_, request, timeout_, manager_.get(), upload);
}

QString NetworkHttpClient::Get(const QUrl& url, QWidget* controls)
{
    // Lives until Wait has returned, so input stays blocked for the whole wait.
    const BusyScope busy(controls);
    return Wait(Start(url), busy);
}

QString NetworkHttpClient::Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QWidget* controls)
{
    const BusyScope busy(controls);
    return Wait(Start(url, Upload{body, contentType}), busy);
}

// A request given up goes with its reply, unanswered.
QString NetworkHttpClient::Wait(BoundedReply* started, const BusyScope& busy)
{
    const std::unique_ptr<BoundedReply> reply(started);
    QEventLoop loop;
    QObject::connect(reply.get(), &BoundedReply::Done, &loop, &QEventLoop::quit);
    QObject::connect(&busy, &BusyScope::WindowClosed, &loop, &QEventLoop::quit);
    // A reply done before the connections were made emits no further Done to end the loop.
    if (!reply->IsDone())
        loop.exec();
    return reply->Body();
}

void NetworkHttpClient::GetLater(const QUrl& url, QObject* receiver, std::function<void(const QString&)> done)
{
    BoundedReply* reply = Start(url);
    // With receiver as the context, the callback is dropped if receiver dies first; the reply
    // still deletes itself.
    QObject::connect(reply, &BoundedReply::Done, receiver, std::move(done));
    QObject::connect(reply, &BoundedReply::Done, reply, &QObject::deleteLater);
}

} // namespace brikkon
