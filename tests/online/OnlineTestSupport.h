#pragma once

#include "online/HttpClient.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace brikkon::testing {

// Answers requests from a list of replies (empty once they run out) and
// records every address asked for, and what was posted there: no record, no
// network access. A request
// in the background is answered from the event loop.
struct RecordingHttp : HttpClient {
    QStringList replies;
    QList<QUrl> asked;
    QList<bool> hadControls;
    QList<QByteArray> posted;           // the body of each POST
    QList<QByteArray> postedTypes;      // and its content type
    std::function<void()> whileWaiting; // runs inside Get, before it answers

    QString Get(const QUrl& url, QWidget* controls) override
    {
        asked << url;
        hadControls << (controls != nullptr);
        if (whileWaiting)
            whileWaiting();
        return NextReply();
    }

    void GetLater(const QUrl& url, QObject* receiver, std::function<void(const QString&)> done) override
    {
        asked << url;
        hadControls << false;
        QTimer::singleShot(0, receiver, [done = std::move(done), reply = NextReply()] { done(reply); });
    }

    QString Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QWidget* controls) override
    {
        posted << body;
        postedTypes << contentType;
        return Get(url, controls);
    }

private:
    QString NextReply() { return replies.isEmpty() ? QString() : replies.takeFirst(); }
};

} // namespace brikkon::testing
