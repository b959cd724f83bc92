#pragma once

#include "online/HttpClient.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace brikkon::testing {

// Answers requests from a list of replies (empty once they run out) and
// records every address asked for: no record, no network access.
struct RecordingHttp : HttpClient {
    QStringList replies;
    QList<QUrl> asked;
    QList<bool> hadControls;

    QString Get(const QUrl& url, QWidget* controls) override
    {
        asked << url;
        hadControls << (controls != nullptr);
        return replies.isEmpty() ? QString() : replies.takeFirst();
    }
};

} // namespace brikkon::testing
