#pragma once
// Small SMTP and HTTP servers on 127.0.0.1 for the mail and update tests. Each runs on a thread
// of its own with blocking sockets, so the libcurl client of the code under test (blocking on
// the test's thread) talks to it over real loopback connections. One connection at a time.
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <functional>
#include <thread>

namespace trelvanto::content_test {

class LoopbackServer {
public:
    virtual ~LoopbackServer() { stop(); }

    // Listens on a free loopback port; false when it cannot.
    bool start() {
        std::atomic<int> ready{0};
        thread_ = std::thread([this, &ready] {
            QTcpServer server;
            if (!server.listen(QHostAddress::LocalHost, 0)) {
                ready = -1;
                return;
            }
            port_ = server.serverPort();
            ready = 1;
            while (!stopping_) {
                if (!server.waitForNewConnection(50))
                    continue;
                while (QTcpSocket* socket = server.nextPendingConnection()) {
                    serve(*socket);
                    socket->disconnectFromHost();
                    if (socket->state() != QAbstractSocket::UnconnectedState)
                        socket->waitForDisconnected(1000);
                    delete socket;
                }
            }
        });
        while (ready == 0)
            std::this_thread::yield();
        return ready == 1;
    }

    void stop() {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    quint16 port() const { return port_; }

protected:
    virtual void serve(QTcpSocket& socket) = 0;

    // One line (CRLF stripped); empty on time-out or a closed connection.
    static QByteArray readLine(QTcpSocket& socket) {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(5000))
                return {};
        }
        QByteArray line = socket.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return line;
    }
    static void send(QTcpSocket& socket, const QByteArray& data) {
        socket.write(data);
        socket.waitForBytesWritten(5000);
    }

private:
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<quint16> port_{0};
};

// Takes one mail per connection; AUTH PLAIN only (no STARTTLS offered).
class SmtpServer final : public LoopbackServer {
public:
    struct Mail {
        QByteArray authUser;
        QByteArray authPassword;
        QByteArray from;
        QList<QByteArray> recipients;
        QByteArray data; // without the terminating "."
    };

    QList<Mail> mails() const {
        QMutexLocker lock(&mutex_);
        return mails_;
    }
    // Refuses every authentication (535) when set before the mail is sent.
    std::atomic<bool> refuseAuth{false};

protected:
    void serve(QTcpSocket& socket) override {
        Mail mail;
        send(socket, "220 loopback ESMTP\r\n");
        for (;;) {
            const QByteArray line = readLine(socket);
            if (line.isEmpty())
                return;
            const QByteArray upper = line.toUpper();
            if (upper.startsWith("EHLO")) {
                send(socket, "250-loopback\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
            } else if (upper.startsWith("HELO")) {
                send(socket, "250 loopback\r\n");
            } else if (upper.startsWith("AUTH PLAIN")) {
                QByteArray initial = line.mid(10).trimmed();
                if (initial.isEmpty()) {
                    send(socket, "334 \r\n");
                    initial = readLine(socket);
                }
                const QList<QByteArray> parts = QByteArray::fromBase64(initial).split('\0');
                if (parts.size() == 3) {
                    mail.authUser = parts[1];
                    mail.authPassword = parts[2];
                }
                send(socket, refuseAuth ? "535 5.7.8 refused\r\n" : "235 2.7.0 ok\r\n");
            } else if (upper.startsWith("MAIL FROM:")) {
                mail.from = line.mid(10).trimmed();
                send(socket, "250 ok\r\n");
            } else if (upper.startsWith("RCPT TO:")) {
                mail.recipients.append(line.mid(8).trimmed());
                send(socket, "250 ok\r\n");
            } else if (upper == "DATA") {
                send(socket, "354 go on\r\n");
                for (;;) {
                    const QByteArray dataLine = readLine(socket);
                    if (dataLine == ".")
                        break;
                    if (socket.state() != QAbstractSocket::ConnectedState && dataLine.isEmpty())
                        return;
                    mail.data += dataLine + "\r\n";
                }
                {
                    QMutexLocker lock(&mutex_);
                    mails_.append(mail);
                }
                send(socket, "250 queued\r\n");
            } else if (upper == "QUIT") {
                send(socket, "221 bye\r\n");
                return;
            } else {
                send(socket, "250 ok\r\n");
            }
        }
    }

private:
    mutable QMutex mutex_;
    QList<Mail> mails_;
};

// Answers GET requests from a table of paths; 404 for the rest.
class HttpServer final : public LoopbackServer {
public:
    void put(const QByteArray& path, const QByteArray& body) {
        QMutexLocker lock(&mutex_);
        files_[path] = body;
    }
    void remove(const QByteArray& path) {
        QMutexLocker lock(&mutex_);
        files_.remove(path);
    }
    void clear() {
        QMutexLocker lock(&mutex_);
        files_.clear();
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
    QList<QByteArray> requested() const {
        QMutexLocker lock(&mutex_);
        return requested_;
    }

protected:
    void serve(QTcpSocket& socket) override {
        const QByteArray request = readLine(socket);
        while (!readLine(socket).isEmpty()) {
        }
        const QList<QByteArray> parts = request.split(' ');
        const QByteArray path = parts.size() > 1 ? parts[1] : QByteArray();
        QByteArray body;
        bool found = false;
        {
            QMutexLocker lock(&mutex_);
            requested_.append(path);
            found = files_.contains(path);
            body = files_.value(path);
        }
        if (found)
            send(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
        else
            send(socket, "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    }

private:
    mutable QMutex mutex_;
    QHash<QByteArray, QByteArray> files_;
    QList<QByteArray> requested_;
};

} // namespace trelvanto::content_test
