#pragma once
// The presence service: listens on a TCP port (10255 by default), reads the identity line and
// "PNG" keep-alives of each client and keeps its row in TB_ONLINEKULLANICI (PresenceStore).
// It never sends anything. Bad lines are ignored; a line longer than MaxLineLength drops the
// client, and so does a keep-alive before the identity line (a client always identifies first);
// a client silent for longer than the idle limit is dropped too, so a vanished workstation does
// not stay on line. Connections beyond the limit are refused at once. An identity is written
// only with the token the site issued at that user's sign-in for that terminal (IdentityLine.h,
// PresenceStore::tokenIssued); checked in the tick's transaction, a line without a valid one
// writes nothing, drops its client and is reported by identityRefused.
//
// Writes are grouped: what the lines of one tick (FlushIntervalMs) ask for — new rows, changed
// identities, keep-alive times, removed rows — is written in one transaction, so a morning when
// thousands of workstations connect costs one commit per tick, not one per workstation. When
// that transaction fails, the writes are tried one by one, as single statements. Database errors
// are reported on stderr and the service goes on; an identity whose row could not be written
// is written on a later tick (a line of any client, or the sweep) instead.
// Threads: the creating thread, with an event loop.
#include "presence/IdentityLine.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace trelvanto {
class Clock;
}

namespace trelvanto::presence {

class PresenceStore;

class PresenceServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 10255;
    static constexpr int DefaultIdleLimitMs = 200000; // a little over three keep-alive periods
    static constexpr int DefaultMaxConnections = 10000;
    static constexpr int FlushIntervalMs = 50;

    // store and clock must outlive the server.
    PresenceServer(PresenceStore& store, const Clock& clock, QObject* parent = nullptr);
    ~PresenceServer() override;

    // Starts listening (port 0: any free port). False with errorString() when it cannot.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = DefaultPort);
    quint16 port() const;
    QString errorString() const;
    void setIdleLimitMs(int ms);
    // Connections held at most at once; a further one is closed as it arrives.
    void setMaxConnections(int count) { maxConnections_ = count; }
    // Whether the writes of a tick go in one transaction (the default) or one by one.
    void setGroupedWrites(bool grouped) { grouped_ = grouped; }
    int sessionCount() const { return static_cast<int>(sessions_.size()); }
    // Writes what is waiting now instead of at the end of the tick.
    void flush();

Q_SIGNALS:
    // After the row of a session was written (opened, re-identified or touched) or removed.
    void sessionOpened(qint64 id);
    void keepAliveRecorded(qint64 id);
    void sessionClosed(qint64 id);
    // An identity line came without a token the sign-in issued for it: nothing was written for
    // it and the connection was dropped.
    void identityRefused(const QString& line);

private:
    // An identity whose row is not written yet. After a failed write the same values are used
    // again, so a row the failed try may have left is taken rather than written twice.
    struct UnwrittenIdentity {
        Identity identity;
        QString address;
        QDateTime at;
        std::optional<Identity> latest; // a later identity line, applied once the row exists
        bool retry = false;             // an earlier write of it failed
    };
    struct Session {
        qint64 id = 0; // 0 until the identity's row was written
        QByteArray buffer;
        QDateTime lastLine;
        std::optional<UnwrittenIdentity> unwritten;
        // For a written row: what the next write changes.
        std::optional<Identity> newIdentity;
        bool touched = false;
        bool dirty() const { return unwritten || newIdentity || touched; }
    };
    // What one write did, reported once it is committed.
    struct Written {
        QTcpSocket* socket;
        qint64 id;
        bool opened;          // the row was written or its identity changed (else: a keep-alive)
        bool refused = false; // the identity's token was not issued for it: nothing written
    };

    void accept();
    void read(QTcpSocket* socket);
    void handleLine(QTcpSocket* socket, Session& session, const QString& line);
    void drop(QTcpSocket* socket);
    void sweepIdle();
    void scheduleFlush();
    // Writes the session's waiting changes; returns what it wrote (nullopt: nothing waited).
    // Throws db::DbError.
    std::optional<Written> writeSession(const Session& session, QTcpSocket* socket);
    void applyWritten(const Written& written);
    void flushOneByOne(const QList<QTcpSocket*>& dirty, const QList<qint64>& closing);

    PresenceStore& store_;
    const Clock& clock_;
    QTcpServer* server_;
    QTimer sweep_;
    QTimer flush_;
    int idleLimitMs_ = DefaultIdleLimitMs;
    int maxConnections_ = DefaultMaxConnections;
    bool grouped_ = true;
    QHash<QTcpSocket*, Session> sessions_;
    QList<qint64> closing_; // rows of ended sessions still to remove
};

// The address as people write it: IPv4-mapped IPv6 addresses in their IPv4 form.
QString displayAddress(const QHostAddress& address);

} // namespace trelvanto::presence
