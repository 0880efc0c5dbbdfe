/*
 * Keeps a presence connection to the service host. AppUserKontrol connects or reconnects, the
 * connected handler sends the identity line, and the timer drives keepAlive, which pings a live
 * connection or reconnects a dead one. setTarget must run first, because an empty host makes
 * AppUserKontrol return without connecting. Each line is sent as UTF-8 followed by a newline.
 */
#include "shell/PresenceClient.h"

#include <QTcpSocket>

namespace trelvanto::shell {

PresenceClient::PresenceClient(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    // identity_ is read when the connection comes up, so a setTarget call made between the attempt
    // and the connection changes the line that is announced.
    connect(socket_, &QTcpSocket::connected, this, [this] { sendLine(identity_); });
    // Errors are swallowed: the socket falls back to the unconnected state and the next
    // keep-alive tries again.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_->state() != QAbstractSocket::UnconnectedState) {
            socket_->abort();
        }
    });
    // The service never sends anything; whatever arrives is discarded.
    connect(socket_, &QTcpSocket::readyRead, this, [this] { socket_->readAll(); });
    // Only the interval is set here; no tick runs until startKeepAlive is called.
    timer_.setInterval(KeepAliveIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &PresenceClient::keepAlive);
}

PresenceClient::~PresenceClient() {
    socket_->abort();
}

void PresenceClient::setTarget(const QString& host, const QString& identityLine, quint16 port) {
    host_ = host.trimmed();
    identity_ = identityLine;
    port_ = port;
}

void PresenceClient::AppUserKontrol() {
    if (!hasTarget()) {
        return;
    }
    // Aborting first discards any earlier connection or pending attempt, so each call starts
    // exactly one fresh attempt.
    socket_->abort();
    socket_->connectToHost(host_, port_);
}

void PresenceClient::keepAlive() {
    switch (socket_->state()) {
    case QAbstractSocket::ConnectedState:
        sendLine(QStringLiteral("PNG"));
        break;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        break; // the attempt under way decides
    default:
        AppUserKontrol();
        break;
    }
}

void PresenceClient::startKeepAlive(int intervalMs) {
    timer_.setInterval(intervalMs);
    timer_.start();
}

void PresenceClient::stopKeepAlive() {
    timer_.stop();
}

bool PresenceClient::isConnected() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void PresenceClient::disconnectFromServer() {
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        // A connected socket gets an orderly close that still flushes buffered lines; a socket in
        // any other state is cut at once.
        socket_->disconnectFromHost();
    } else {
        socket_->abort();
    }
}

void PresenceClient::sendLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    // write returns -1 on failure, or less than the size when only part of the line was taken.
    // Either case drops the connection so the next keep-alive reconnects, and lineSent is not
    // emitted.
    if (socket_->write(bytes) != bytes.size()) {
        socket_->abort();
        return;
    }
    Q_EMIT lineSent(line);
}

} // namespace trelvanto::shell
