/*
 * Tests whether a TCP port accepts connections, either by blocking (tcpPortOpen) or through the
 * event loop (TcpProbe), and derives the port-check dialog's two targets from TProperties.
 * TcpProbe routes its three outcomes (connected, socket error, time-out) into finish(), where the
 * running_ guard lets only the first one emit finished.
 */
#include "shell/PortCheck.h"

#include "shell/BuildConstants.h"
#include "shell/Properties.h"

#include <QTcpSocket>

namespace trelvanto::shell {

bool tcpPortOpen(const QString& host, quint16 port, int timeoutMs) {
    if (host.trimmed().isEmpty() || port == 0) {
        return false;
    }
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), port);
    const bool open = socket.waitForConnected(timeoutMs);
    // abort closes the socket at once whether or not it connected, so a successful test leaves no
    // open connection.
    socket.abort();
    return open;
}

TcpProbe::TcpProbe(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] { finish(false); });
    connect(socket_, &QTcpSocket::connected, this, [this] { finish(true); });
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { finish(false); });
}

TcpProbe::~TcpProbe() {
    running_ = false;
    socket_->abort();
}

// The earlier attempt is stopped before the new one is armed. running_ is cleared first so that
// any signal raised by abort cannot emit for the abandoned attempt. The generation number lets a
// queued early failure from an earlier start be dropped when start is called again before that
// failure runs.
void TcpProbe::start(const QString& host, quint16 port, int timeoutMs) {
    running_ = false;
    socket_->abort();
    timeout_.stop();
    running_ = true;
    const unsigned generation = ++generation_;
    if (host.trimmed().isEmpty() || port == 0) {
        // Report from the event loop, like every other outcome.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_) {
                finish(false);
            }
        });
        return;
    }
    timeout_.start(timeoutMs);
    socket_->connectToHost(host.trimmed(), port);
}

void TcpProbe::finish(bool open) {
    if (!running_) {
        return;
    }
    running_ = false;
    timeout_.stop();
    socket_->abort();
    Q_EMIT finished(open);
}

PortCheckTargets portCheckTargets(const TProperties& properties) {
    PortCheckTargets targets;
    targets.host = properties.HostName();
    targets.servicePort = build::PresencePort;
    // Port() throws SettingsError for text that is not a number or lies outside 1 to 65535; such
    // text becomes port 0, which the probes report as closed at once. An empty entry gives the
    // build's default PostgreSQL port.
    try {
        targets.sqlPort = static_cast<quint16>(properties.Port());
    } catch (const SettingsError&) {
        targets.sqlPort = 0;
    }
    return targets;
}

} // namespace trelvanto::shell
