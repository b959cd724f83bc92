#pragma once

#include "online/HttpClient.h"

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace brikkon {

class BoundedReply;

// Requests through Qt's network access, with the headers the server script
// has always been sent, each reply read within the bounds of BoundedReply.
// While Get waits, the window keeps painting but takes no input (see
// BusyScope); GetLater holds nothing up.
class NetworkHttpClient final : public HttpClient {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    explicit NetworkHttpClient(std::chrono::milliseconds timeout = DefaultTimeout);
    ~NetworkHttpClient() override;

    QString Get(const QUrl& url, QWidget* controls) override;
    void GetLater(const QUrl& url, QObject* receiver, std::function<void(const QString&)> done) override;

private:
    // A new request, owned by the manager.
    BoundedReply* Start(const QUrl& url);

    std::chrono::milliseconds timeout_;
    // Made on the first request, so that start-up does not pay for it. It
    // owns the requests under way.
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace brikkon
