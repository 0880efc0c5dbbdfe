/*
 * Turns client lines into presence rows. accept gives each socket a Session, read cuts its bytes
 * into lines, and handleLine records in that Session what a line asks for without touching the
 * database. The first such request starts the single-shot flush timer. flush then writes every
 * dirty session and every queued close in one store transaction, applies the results and emits
 * signals only after it commits, and falls back to flushOneByOne when it throws. drop forgets a
 * session at once but queues its row id in closing_ for the next flush.
 */
#include "presence/PresenceServer.h"

#include "common/Clock.h"
#include "db/DbError.h"
#include "presence/PresenceStore.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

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
    flush_.setSingleShot(true);
    flush_.setInterval(FlushIntervalMs);
    connect(&flush_, &QTimer::timeout, this, &PresenceServer::flush);
}

PresenceServer::~PresenceServer() {
    // Sessions end with the service: their rows go with them.
    const QList<QTcpSocket*> sockets = sessions_.keys();
    for (QTcpSocket* socket : sockets) {
        drop(socket);
    }
    flush();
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
    // Half the idle limit, kept between 10 and 10000 ms: a limit of 200000 gives 10000, 3000 gives
    // 1500, 5 gives 10.
    sweep_.setInterval(std::max(10, std::min(kSweepIntervalMs, ms / 2)));
}

void PresenceServer::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // At the limit a newcomer is aborted before it gets a Session.
        if (sessions_.size() >= maxConnections_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Session session;
        session.lastLine = clock_.now();
        sessions_.insert(socket, session);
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
    // Each complete line leaves the buffer with its '\n' and a '\r' before it; a buffer
    // "PNG\r\nab" yields "PNG" and keeps "ab" for the next readyRead.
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
    // A partial line already over the limit drops the client without waiting for its end, which
    // bounds the buffer.
    if (it->buffer.size() > MaxLineLength) {
        drop(socket);
    }
}

void PresenceServer::handleLine(QTcpSocket* socket, Session& session, const QString& line) {
    const QDateTime now = clock_.now();
    if (isKeepAlive(line)) {
        // A keep-alive needs an identity first, either written (id) or waiting (unwritten).
        if (session.id == 0 && !session.unwritten) {
            drop(socket); // keep-alives from a socket that never identified: not a client
            return;
        }
        session.lastLine = now;
        if (session.id != 0)
            session.touched = true;
        // an unwritten row is written with this keep-alive's time
        scheduleFlush();
        return;
    }
    const std::optional<Identity> identity = parseIdentity(line);
    if (!identity) {
        return; // not ours: ignored, and it does not count as a sign of life
    }
    session.lastLine = now;
    // A second identity before the row exists waits as latest, the first one starts an
    // UnwrittenIdentity with the peer address and this time, and one for a written row waits as
    // newIdentity; each later line replaces the earlier.
    if (session.unwritten) {
        session.unwritten->latest = *identity;
    } else if (session.id == 0) {
        session.unwritten =
            UnwrittenIdentity{*identity, displayAddress(socket->peerAddress()), now, {}, false};
    } else {
        session.newIdentity = *identity;
    }
    scheduleFlush();
}

void PresenceServer::scheduleFlush() {
    // A running timer is not restarted, so a steady stream of lines still flushes every
    // FlushIntervalMs.
    if (!flush_.isActive())
        flush_.start();
}

std::optional<PresenceServer::Written> PresenceServer::writeSession(const Session& session,
                                                                    QTcpSocket* socket) {
    // Both the first identity and a latest one need an issued token, else the session is refused;
    // with a latest, the row opens with the first and is then updated to the latest at the last
    // line's time.
    if (session.unwritten) {
        const UnwrittenIdentity& pending = *session.unwritten;
        if (!store_.tokenIssued(pending.identity) ||
            (pending.latest && !store_.tokenIssued(*pending.latest)))
            return Written{socket, 0, false, true};
        const qint64 id = store_.open(pending.identity, pending.address, pending.at, pending.retry);
        if (pending.latest)
            store_.reidentify(id, *pending.latest, session.lastLine);
        else if (session.lastLine > pending.at)
            store_.touch(id, session.lastLine);
        return Written{socket, id, true};
    }
    if (session.newIdentity) {
        if (!store_.tokenIssued(*session.newIdentity))
            return Written{socket, session.id, false, true};
        store_.reidentify(session.id, *session.newIdentity, session.lastLine);
        return Written{socket, session.id, true};
    }
    if (session.touched) {
        store_.touch(session.id, session.lastLine);
        return Written{socket, session.id, false};
    }
    return std::nullopt;
}

void PresenceServer::applyWritten(const Written& written) {
    const auto it = sessions_.find(written.socket);
    if (it == sessions_.end())
        return; // a slot of an earlier signal dropped it
    if (written.refused) {
        const std::optional<Identity>& refused =
            it->unwritten ? std::optional<Identity>(it->unwritten->identity) : it->newIdentity;
        const QString line = refused ? refused->line : QString();
        drop(written.socket); // an identity already written goes with its row
        Q_EMIT identityRefused(line);
        return;
    }
    it->id = written.id;
    it->unwritten.reset();
    it->newIdentity.reset();
    it->touched = false;
    if (written.opened)
        Q_EMIT sessionOpened(written.id);
    else
        Q_EMIT keepAliveRecorded(written.id);
}

void PresenceServer::flush() {
    flush_.stop();
    QList<QTcpSocket*> dirty;
    for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
        if (it->dirty())
            dirty.append(it.key());
    }
    // Taking closing_ now means ids that drop queues during applyWritten wait for the tick drop
    // schedules.
    const QList<qint64> closing = std::exchange(closing_, {});
    if (dirty.isEmpty() && closing.isEmpty())
        return;
    if (!grouped_) {
        flushOneByOne(dirty, closing);
        return;
    }
    // Results are only gathered inside the transaction and applied after it returns, so no session
    // is cleared or signalled unless the commit succeeded.
    std::vector<Written> written;
    try {
        store_.inOneTransaction([&] {
            written.clear();
            for (QTcpSocket* socket : dirty) {
                if (std::optional<Written> w = writeSession(sessions_.value(socket), socket))
                    written.push_back(*w);
            }
            for (const qint64 id : closing)
                store_.close(id);
        });
    } catch (const db::DbError& error) {
        report(error.message());
        // A commit whose answer was lost may have written the rows: look for them first.
        for (QTcpSocket* socket : dirty) {
            const auto it = sessions_.find(socket);
            if (it != sessions_.end() && it->unwritten)
                it->unwritten->retry = true;
        }
        flushOneByOne(dirty, closing);
        return;
    }
    for (const Written& w : written)
        applyWritten(w);
    for (const qint64 id : closing)
        Q_EMIT sessionClosed(id);
}

void PresenceServer::flushOneByOne(const QList<QTcpSocket*>& dirty, const QList<qint64>& closing) {
    for (QTcpSocket* socket : dirty) {
        const auto it = sessions_.find(socket); // a slot of an earlier signal may have dropped it
        if (it == sessions_.end())
            continue;
        try {
            if (std::optional<Written> w = writeSession(*it, socket))
                applyWritten(*w);
        } catch (const db::DbError& error) {
            report(error.message()); // kept: tried again on a later tick
            if (it->unwritten)
                it->unwritten->retry = true; // a lost answer may have left the row
        }
    }
    // Each delete stands alone: a failed one is reported and not signalled.
    for (const qint64 id : closing) {
        try {
            store_.close(id);
            Q_EMIT sessionClosed(id);
        } catch (const db::DbError& error) {
            report(error.message());
        }
    }
}

void PresenceServer::drop(QTcpSocket* socket) {
    const auto it = sessions_.find(socket);
    if (it == sessions_.end()) {
        return;
    }
    const qint64 id = it->id;
    sessions_.erase(it);
    // Disconnecting first keeps the abort's own signals from calling drop again; deleteLater is
    // used as drop may run inside one of the socket's signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (id == 0) {
        return;
    }
    closing_.append(id);
    scheduleFlush();
}

void PresenceServer::sweepIdle() {
    const QDateTime now = clock_.now();
    QList<QTcpSocket*> idle;
    for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
        // With the default limit, a session whose last counted line is 200001 ms old is dropped;
        // one at exactly 200000 ms stays.
        if (it->lastLine.msecsTo(now) > idleLimitMs_) {
            idle.append(it.key());
        }
    }
    for (QTcpSocket* socket : idle) {
        drop(socket);
    }
    // Identities still unwritten are tried again with the rest.
    flush();
}

} // namespace trelvanto::presence
