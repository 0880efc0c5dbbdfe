#pragma once
// The presence rows in TB_ONLINEKULLANICI: one row per connected client session with the code,
// terminal, version and address of the identity line, the start time (UTIME) and the time of the
// last line received (SON_ZAMAN). The row goes when the session ends.
//
// The store owns its own connection; when that connection is lost it is opened again once per
// call. Every method throws db::DbError when the database refuses. Threads: the creating thread.
#include "db/ConnectionSettings.h"
#include "presence/IdentityLine.h"

#include <QDateTime>
#include <memory>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::presence {

class PresenceStore {
public:
    explicit PresenceStore(db::ConnectionSettings settings);
    ~PresenceStore();

    // Removes the rows an earlier run of the service left behind (its sessions are gone).
    void clearAll();
    // A new session starting `at`; returns its INCKEYNO. `retry` says that an earlier call for
    // this same session (same identity, address and `at`) failed: that call may still have
    // written its row before the error reached us (a connection lost after the insert), so the
    // row is looked for first and taken instead of writing a second one. A connection lost
    // during this call is treated the same way before the insert is sent again.
    qint64 open(const Identity& identity, const QString& address, const QDateTime& at,
                bool retry = false);
    // A second identity line on the same connection replaces the session's values.
    void reidentify(qint64 id, const Identity& identity, const QDateTime& at);
    // Whether the identity's token is one the site issued at a sign-in (TB_OTURUMANAHTAR) for its
    // terminal and its code (or an account linked to the signed-in one by AYNICARI).
    bool tokenIssued(const Identity& identity);
    // A keep-alive: SON_ZAMAN = at.
    void touch(qint64 id, const QDateTime& at);
    void close(qint64 id);

    // Runs `work` (calls of the methods above) in one transaction on the store's connection:
    // all of it is written or, when anything throws, none of it. No reconnection happens
    // inside; a lost connection throws and the next call opens it again.
    template <class Work> void inOneTransaction(Work work);

private:
    void begin();
    void commit();
    void rollback();

    template <class Work> auto withConnection(Work work);

    db::ConnectionSettings settings_;
    std::unique_ptr<db::Database> db_;
    bool inTransaction_ = false;
};

template <class Work> void PresenceStore::inOneTransaction(Work work) {
    begin();
    try {
        work();
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace trelvanto::presence
