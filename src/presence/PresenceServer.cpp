#include "presence/PresenceServer.h"

#include "common/Clock.h"
#include "db/DbError.h"
#include "presence/PresenceStore.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>

namespace trelvanto::presence {

namespace {

constexpr int kSweepIntervalMs = 10000;

void report(const QString& text) {
    std::fprintf(stderr, "trelvanto-presence: %s\n", text.toLocal8Bit().constData());
}

} // namespace

QString displayAddress(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4).toString() : address.toString();
}

PresenceServer::PresenceServer(PresenceStore& store, const Clock& clock, QObject* parent)
    : QObject(parent), store_(store), clock_(clock), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &PresenceServer::accept);
    sweep_.setInterval(kSweepIntervalMs);
    connect(&sweep_, &QTimer::timeout, this, &PresenceServer::sweepIdle);
}

PresenceServer::~PresenceServer() {
    // Sessions end with the service: their rows go with them.
    const QList<QTcpSocket*> sockets = sessions_.keys();
    for (QTcpSocket* socket : sockets) {
        drop(socket);
    }
}

bool PresenceServer::listen(const QHostAddress& address, quint16 port) {
    if (!server_->listen(address, port)) {
        return false;
    }
    sweep_.start();
    return true;
}

quint16 PresenceServer::port() const {
    return server_->serverPort();
}

QString PresenceServer::errorString() const {
    return server_->errorString();
}

void PresenceServer::setIdleLimitMs(int ms) {
    idleLimitMs_ = ms;
    sweep_.setInterval(std::max(10, std::min(kSweepIntervalMs, ms / 2)));
}

void PresenceServer::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        sessions_.insert(socket, Session{0, {}, clock_.now()});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError) { drop(socket); });
    }
}

void PresenceServer::read(QTcpSocket* socket) {
    auto it = sessions_.find(socket);
    if (it == sessions_.end()) {
        return;
    }
    it->buffer += socket->readAll();
    qsizetype end;
    while ((end = it->buffer.indexOf('\n')) >= 0) {
        QByteArray raw = it->buffer.left(end);
        it->buffer.remove(0, end + 1);
        if (raw.endsWith('\r')) {
            raw.chop(1);
        }
        if (raw.size() > MaxLineLength) {
            drop(socket);
            return;
        }
        handleLine(socket, *it, QString::fromUtf8(raw).trimmed());
        it = sessions_.find(socket); // handleLine may have dropped the socket
        if (it == sessions_.end()) {
            return;
        }
    }
    if (it->buffer.size() > MaxLineLength) {
        drop(socket);
    }
}

void PresenceServer::handleLine(QTcpSocket* socket, Session& session, const QString& line) {
    const QDateTime now = clock_.now();
    try {
        if (isKeepAlive(line)) {
            session.lastLine = now;
            if (session.id != 0) {
                store_.touch(session.id, now);
                Q_EMIT keepAliveRecorded(session.id);
            }
            return;
        }
        const std::optional<Identity> identity = parseIdentity(line);
        if (!identity) {
            return; // not ours: ignored, and it does not count as a sign of life
        }
        session.lastLine = now;
        if (session.id == 0) {
            session.id = store_.open(*identity, displayAddress(socket->peerAddress()), now);
        } else {
            store_.reidentify(session.id, *identity, now);
        }
        Q_EMIT sessionOpened(session.id);
    } catch (const db::DbError& error) {
        report(error.message());
    }
}

void PresenceServer::drop(QTcpSocket* socket) {
    const auto it = sessions_.find(socket);
    if (it == sessions_.end()) {
        return;
    }
    const qint64 id = it->id;
    sessions_.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (id == 0) {
        return;
    }
    try {
        store_.close(id);
        Q_EMIT sessionClosed(id);
    } catch (const db::DbError& error) {
        report(error.message());
    }
}

void PresenceServer::sweepIdle() {
    const QDateTime now = clock_.now();
    QList<QTcpSocket*> idle;
    for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
        if (it->lastLine.msecsTo(now) > idleLimitMs_) {
            idle.append(it.key());
        }
    }
    for (QTcpSocket* socket : idle) {
        drop(socket);
    }
}

} // namespace trelvanto::presence
