#include "online/BoundedReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace brikkon {

BoundedReply::BoundedReply(QNetworkAccessManager& manager, QNetworkRequest request, std::chrono::milliseconds timeout,
                           QObject* parent, std::optional<Upload> upload)
    : QObject(parent)
    , manager_(manager)
    , request_(std::move(request))
    , upload_(std::move(upload))
    , origin_(request_.url())
{
    // Redirects are followed here, where their target can be looked at.
    request_.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &BoundedReply::Fail);
    timeout_.start(timeout);
    Send(origin_);
}

BoundedReply::~BoundedReply()
{
    // The reply goes with this object: what it says on its way out is not
    // for a half-destroyed one.
    if (reply_)
        reply_->disconnect(this);
}

void BoundedReply::Send(const QUrl& url)
{
    request_.setUrl(url);
    reply_ = upload_ ? manager_.post(request_, upload_->body) : manager_.get(request_);
    reply_->setParent(this);
    // Qt reads no further ahead than this, so a long body never piles up.
    reply_->setReadBufferSize(MaxBodySize + 1);
    connect(reply_, &QNetworkReply::readyRead, this, &BoundedReply::Read);
    connect(reply_, &QNetworkReply::finished, this, &BoundedReply::Finished);
}

void BoundedReply::Read()
{
    received_ += reply_->read(MaxBodySize + 1 - received_.size());
    if (received_.size() > MaxBodySize)
        Fail();
}

void BoundedReply::Finished()
{
    if (reply_->error() != QNetworkReply::NoError) {
        Fail();
        return;
    }
    const QVariant target = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        const QUrl to = reply_->url().resolved(target.toUrl());
        const bool sameOrigin = to.scheme().compare(origin_.scheme(), Qt::CaseInsensitive) == 0
                                && to.host().compare(origin_.host(), Qt::CaseInsensitive) == 0;
        if (!sameOrigin || redirects_ == MaxRedirects || upload_) {
            Fail();
            return;
        }
        ++redirects_;
        reply_->disconnect(this);
        reply_->deleteLater();
        received_.clear();
        Send(to);
        return;
    }
    Read();
    Finish(QString::fromUtf8(received_));
}

void BoundedReply::Fail()
{
    Finish(QString());
}

void BoundedReply::Finish(const QString& body)
{
    if (done_)
        return;
    done_ = true;
    timeout_.stop();
    body_ = body;
    received_ = QByteArray();
    // A reply that is not over yet (a failure) ends here, unheard.
    reply_->disconnect(this);
    reply_->abort();
    emit Done(body_);
}

} // namespace brikkon
