#pragma once

#include "online/BoundedReply.h"
#include "online/HttpClient.h"

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace brikkon {

class BusyScope;

// Requests through Qt's network access, with the headers the server script
// has always been sent, each reply read within the bounds of BoundedReply.
// While Get waits, the windows keep painting but take no input, but for the
// one waiting, which can give the request up (see BusyScope); GetLater
// holds nothing up.
class NetworkHttpClient final : public HttpClient {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    explicit NetworkHttpClient(std::chrono::milliseconds timeout = DefaultTimeout);
    ~NetworkHttpClient() override;

    QString Get(const QUrl& url, QWidget* controls) override;
    void GetLater(const QUrl& url, QObject* receiver, std::function<void(const QString&)> done) override;
    QString Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QWidget* controls) override;

private:
    // A new request, owned by the manager: a GET, or a POST of `upload`.
    BoundedReply* Start(const QUrl& url, const std::optional<Upload>& upload = std::nullopt);
    // Waits for the reply of a request just started and lets it go; the
    // closing of the window that waits gives it up.
    static QString Wait(BoundedReply* started, const BusyScope& busy);

    std::chrono::milliseconds timeout_;
    // Made on the first request, so that start-up does not pay for it. It
    // owns the requests under way.
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace brikkon
