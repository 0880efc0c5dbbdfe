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
        if (sessions_.size() >= maxConnections_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
    if (isKeepAlive(line)) {
        if (session.id == 0 && !session.unwritten) {
            drop(socket); // keep-alives from a socket that never identified: not a client
            return;
        }
        session.lastLine = now;
        if (session.unwritten) {
            writeIdentity(session, true); // the row carries this keep-alive's time
        } else if (session.id != 0) {
            try {
                store_.touch(session.id, now);
                Q_EMIT keepAliveRecorded(session.id);
            } catch (const db::DbError& error) {
                report(error.message());
            }
        }
        return;
    }
    const std::optional<Identity> identity = parseIdentity(line);
    if (!identity) {
        return; // not ours: ignored, and it does not count as a sign of life
    }
    session.lastLine = now;
    if (session.unwritten) {
        // The row of the first identity may exist already: find or write it, then change it.
        session.unwritten->latest = *identity;
        writeIdentity(session, true);
    } else if (session.id == 0) {
        session.unwritten =
            UnwrittenIdentity{*identity, displayAddress(socket->peerAddress()), now, {}};
        writeIdentity(session, false);
    } else {
        try {
            store_.reidentify(session.id, *identity, now);
            Q_EMIT sessionOpened(session.id);
        } catch (const db::DbError& error) {
            report(error.message());
        }
    }
}

bool PresenceServer::writeIdentity(Session& session, bool retry) {
    const UnwrittenIdentity& pending = *session.unwritten;
    try {
        session.id = store_.open(pending.identity, pending.address, pending.at, retry);
    } catch (const db::DbError& error) {
        report(error.message()); // kept: tried again on the next keep-alive or sweep
        return false;
    }
    const std::optional<Identity> latest = pending.latest;
    const QDateTime at = pending.at;
    session.unwritten.reset();
    try {
        if (latest) {
            store_.reidentify(session.id, *latest, session.lastLine);
        } else if (session.lastLine > at) {
            store_.touch(session.id, session.lastLine);
        }
    } catch (const db::DbError& error) {
        report(error.message()); // the row is there; the next line brings it up to date
    }
    Q_EMIT sessionOpened(session.id);
    return true;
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
    // Identities still unwritten are tried again; the first refusal ends this round, the
    // database is most likely still away.
    QList<QTcpSocket*> unwritten;
    for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
        if (it->unwritten) {
            unwritten.append(it.key());
        }
    }
    for (QTcpSocket* socket : unwritten) {
        const auto it = sessions_.find(socket); // a slot of sessionOpened may have dropped it
        if (it != sessions_.end() && it->unwritten && !writeIdentity(*it, true)) {
            break;
        }
    }
}

} // namespace trelvanto::presence
