#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace brikkon::testing {

// A misbehaving web server on 127.0.0.1 for the client's failures. It runs
// in the test's own thread: the client waits in a local event loop, which
// serves the server too.
class FakeServer {
public:
    enum class Mode {
        Answer,  // sends `response` and closes
        Silent,  // reads the request and never answers
        HangUp,  // closes the connection without a word
    };

    explicit FakeServer(Mode mode, QByteArray response = {})
        : FakeServer(mode, [response = std::move(response)](const QByteArray&) { return response; })
    {
    }

    // Answers each request with what `answer` makes of its head.
    using Answer = std::function<QByteArray(const QByteArray& head)>;
    explicit FakeServer(Answer answer)
        : FakeServer(Mode::Answer, std::move(answer))
    {
    }

    static QByteArray Http(int status, const QByteArray& body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/html\r\nContent-Length: "
               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    QList<QByteArray> requests; // the head of every request received

private:
    void Accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            if (socket->bytesAvailable() > 0)
                Read(socket);
        }
    }

    void Read(QTcpSocket* socket)
    {
        QByteArray& head = pending_[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        requests << head;
        switch (mode_) {
        case Mode::Answer:
            socket->write(answer_(head));
            socket->disconnectFromHost();
            break;
        case Mode::Silent:
            break;
        case Mode::HangUp:
            socket->abort();
            break;
        }
    }

    FakeServer(Mode mode, Answer answer)
        : mode_(mode)
        , answer_(std::move(answer))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
    }

    Mode mode_;
    Answer answer_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

} // namespace brikkon::testing
