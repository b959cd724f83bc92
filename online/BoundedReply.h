#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace brikkon {

// The body of a POST.
struct Upload {
    QByteArray body;
    QByteArray contentType;
};

// One GET (or POST) request whose reply is trusted no further than the game
// needs:
// the body is read up to MaxBodySize bytes and a longer one fails the
// request (nothing more is kept), redirects are followed only to the same
// scheme and host and at most MaxRedirects times, and an answer that has not
// finished within the time-out fails. A POST follows no redirect. Done is
// emitted once, from the event loop, with the body, or with an empty text on
// every failure.
class BoundedReply : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxBodySize = 64 * 1024;
    static constexpr int MaxRedirects = 3;

    BoundedReply(QNetworkAccessManager& manager, QNetworkRequest request, std::chrono::milliseconds timeout,
                 QObject* parent = nullptr, std::optional<Upload> upload = std::nullopt);
    ~BoundedReply() override;

    bool IsDone() const { return done_; }
    const QString& Body() const { return body_; }

signals:
    void Done(const QString& body);

private:
    void Send(const QUrl& url);
    void Read();
    void Finished();
    void Finish(const QString& body);
    void Fail();

    QNetworkAccessManager& manager_;
    QNetworkRequest request_;
    std::optional<Upload> upload_;
    QUrl origin_;
    int redirects_ = 0;
    QPointer<QNetworkReply> reply_;
    QTimer timeout_;
    QByteArray received_;
    QString body_;
    bool done_ = false;
};

} // namespace brikkon
