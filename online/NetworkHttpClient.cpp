#include "online/NetworkHttpClient.h"

#include "online/BusyScope.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace brikkon {

NetworkHttpClient::NetworkHttpClient(std::chrono::milliseconds timeout)
    : timeout_(timeout)
{
}

NetworkHttpClient::~NetworkHttpClient() = default;

QString NetworkHttpClient::Get(const QUrl& url, QWidget* controls)
{
    if (!manager_) {
        // Cookies are kept by the manager's own jar; no proxy, no log-in.
        manager_ = std::make_unique<QNetworkAccessManager>();
        manager_->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));

    const BusyScope busy(controls);
    QNetworkReply* reply = manager_->get(request);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeout_);
    if (!reply->isFinished())
        loop.exec();

    QString body;
    if (!reply->isFinished())
        reply->abort();
    else if (reply->error() == QNetworkReply::NoError)
        body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return body;
}

} // namespace brikkon
