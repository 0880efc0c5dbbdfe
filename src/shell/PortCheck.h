#pragma once
// Reachability tests: a plain TCP connect with a time-out, followed by a disconnect. Used by the
// sign-in (the service host on the database port) and by the port-check dialog "Port Kontrol".
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace trelvanto::shell {

class TProperties;

inline constexpr int DefaultTcpTimeoutMs = 5000;

// Blocks up to timeoutMs; true when the connection was made (and it is closed again).
bool tcpPortOpen(const QString& host, quint16 port, int timeoutMs = DefaultTcpTimeoutMs);

// The same test without blocking: emits finished(open) once, from the event loop.
class TcpProbe : public QObject {
    Q_OBJECT
public:
    explicit TcpProbe(QObject* parent = nullptr);
    ~TcpProbe() override;
    // Starts the test; a probe that is still running is abandoned first (no signal for it).
    void start(const QString& host, quint16 port, int timeoutMs = DefaultTcpTimeoutMs);
    bool running() const { return running_; }

Q_SIGNALS:
    void finished(bool open);

private:
    void finish(bool open);

    QTcpSocket* socket_;
    QTimer timeout_;
    bool running_ = false;
    unsigned generation_ = 0; // tells a stale queued outcome from the current one
};

// The two targets of the port-check dialog: the presence service (HostName:10255, "Servis Port")
// and the database server (HostName:Port, "SQL Port").
struct PortCheckTargets {
    QString host;
    quint16 servicePort = 10255;
    quint16 sqlPort = 0; // 0 when Ayarlar.ini holds no usable port: that test fails at once
};
PortCheckTargets portCheckTargets(const TProperties& properties);

} // namespace trelvanto::shell
