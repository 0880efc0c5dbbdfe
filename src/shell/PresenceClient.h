#pragma once
// The client side of the presence service: a TCP connection to the service host on port 10255
// that announces the session with one identity line and then keeps it alive with "PNG" lines.
// Used only when the site database is not at the maker's hosted server (MakerHost false).
//
// Nothing here ever reaches the user: connection and send errors are swallowed and the next
// keep-alive tries again. Threads: the thread that created the object (it needs an event loop).
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace trelvanto::shell {

class PresenceClient : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 10255;
    static constexpr int KeepAliveIntervalMs = 60000;

    explicit PresenceClient(QObject* parent = nullptr);
    ~PresenceClient() override;

    // Where to connect and what to announce: identityLine is applicationName(code, terminal,
    // version) without the line end; the code is the customer's own code for customers and
    // the representative code for representatives.
    void setTarget(const QString& host, const QString& identityLine, quint16 port = DefaultPort);
    bool hasTarget() const { return !host_.isEmpty(); }

    // AppUserKontrol: connects to the target (dropping any earlier connection) and sends the
    // identity line as soon as the connection is up. Returns at once.
    void AppUserKontrol();
    // One watchdog tick: sends "PNG" when connected, otherwise runs AppUserKontrol again (unless
    // a connection attempt is still under way). A failed send drops the connection.
    void keepAlive();
    // tmrKontrol: runs keepAlive every intervalMs until stopped.
    void startKeepAlive(int intervalMs = KeepAliveIntervalMs);
    void stopKeepAlive();
    bool keepAliveRunning() const { return timer_.isActive(); }

    bool isConnected() const;
    // Closes the connection (at shutdown); the keep-alive timer is left as it is.
    void disconnectFromServer();

Q_SIGNALS:
    // For observers and tests: a line was handed to the socket.
    void lineSent(const QString& line);

private:
    void sendLine(const QString& line);

    QTcpSocket* socket_;
    QTimer timer_;
    QString host_;
    QString identity_;
    quint16 port_ = DefaultPort;
};

} // namespace trelvanto::shell
