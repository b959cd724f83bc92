#pragma once

#include "online/HttpClient.h"

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace brikkon {

// Requests through Qt's network access, with the headers the server script
// has always been sent. The window keeps painting while a request runs, but
// takes no input (see BusyScope), and a request that has not finished within
// the time-out is abandoned as failed.
class NetworkHttpClient final : public HttpClient {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    explicit NetworkHttpClient(std::chrono::milliseconds timeout = DefaultTimeout);
    ~NetworkHttpClient() override;

    QString Get(const QUrl& url, QWidget* controls) override;

private:
    std::chrono::milliseconds timeout_;
    // Made on the first request, so that start-up does not pay for it.
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace brikkon
