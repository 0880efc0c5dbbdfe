#pragma once
// One database connection (SQLite file or PostgreSQL server) with named-parameter statements,
// materialised results, transactions and the site's procedures.
//
// Threads: a Database belongs to the thread that opened it; background threads open their own.
// Statements: ':NAME' placeholders (any letter case, may repeat) are bound by name from Params;
// values never become part of the SQL text. A missing parameter throws; extra ones are ignored.
// Errors: every failure throws DbError (connection lost, statement error, missing parameter).
#include "db/ConnectionSettings.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Params.h"
#include "db/Procedures.h"
#include "db/RecordSet.h"

#include <QSqlDatabase>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
class QSqlQuery;

namespace trelvanto::db {

class Database {
public:
    // Opens the connection. SQLite: WAL journal (files only), synchronous=FULL, foreign keys on,
    // 10 s busy timeout. PostgreSQL: TLS when the server offers it, connect timeout and
    // application_name from the settings, password only from libpq's own sources.
    // Throws DbError (connectionLost() true) when the connection cannot be made.
    static std::unique_ptr<Database> open(const ConnectionSettings& settings,
                                          std::shared_ptr<const ProcedureRegistry> procedures = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    RecordSet query(const QString& sql, const Params& params = {});
    // Rows affected by an INSERT, UPDATE or DELETE.
    int exec(const QString& sql, const Params& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Several statements separated by ';' (see splitSqlScript), with the dialect's tokens
    // ({IDENTITY}, {NOW}, ...) translated; no parameters. Runs each statement as it comes: wrap
    // it in a Transaction to make it all-or-nothing.
    void execScript(const QString& sqlScript);
    // Runs the registered procedure inside this connection; its out keys come back upper-case.
    // An unknown name throws DbError.
    ProcResult call(const QString& procedure, const Params& params = {});

    Backend backend() const { return settings_.backend; }
    const Dialect& dialect() const { return Dialect::forBackend(settings_.backend); }

    // Transactions are tracked here: use begin/commit/rollback (or Transaction), never
    // "BEGIN" through exec() or QSqlDatabase::transaction(). SQLite begins with BEGIN IMMEDIATE,
    // so the write lock is taken up front. begin() throws when one is open already;
    // rollback() without an open transaction does nothing.
    bool inTransaction() const { return inTransaction_; }
    void begin();
    // Throws DbError (and rolls back) when a part of the transaction was given up
    // (markRollbackOnly): committing the rest would keep half of a unit of work.
    void commit();
    void rollback();
    // A joined part of the open transaction failed or was rolled back: the transaction can only
    // end in a rollback now. Does nothing without an open transaction.
    void markRollbackOnly();
    bool rollbackOnly() const { return rollbackOnly_; }

    QSqlDatabase& handle() { return db_; }
    sqlite3* sqliteHandle(); // nullptr on PostgreSQL
    const ConnectionSettings& settings() const { return settings_; }
    void setProcedures(std::shared_ptr<const ProcedureRegistry> procedures);
    const std::shared_ptr<const ProcedureRegistry>& procedures() const { return procedures_; }
    // Work to run after the connection is closed, when this object is destroyed (latest
    // first); a failing cleanup is ignored. Used for throwaway test databases.
    void addCleanup(std::function<void()> cleanup);

private:
    Database(ConnectionSettings settings, std::shared_ptr<const ProcedureRegistry> procedures);
    void connect();
    // Runs a statement; the query stays valid until the next run. The caller finishes it once
    // its rows are read, so that the statement lets go of what it holds.
    QSqlQuery& run(const QString& sql, const Params& params);
    void runPlain(const QString& sql);
    void requireOpen(const QString& sql) const;
    RecordSet materialise(QSqlQuery& query, const QString& sql);

    ConnectionSettings settings_;
    std::shared_ptr<const ProcedureRegistry> procedures_;
    QString connectionName_;
    QSqlDatabase db_;
    bool inTransaction_ = false;
    bool rollbackOnly_ = false;
    std::vector<std::function<void()>> cleanups_;
    // SQLite statements with parameters, prepared once per connection and text: a search runs
    // the same few statements again and again. The others (statements without parameters, and
    // every PostgreSQL statement) run in plainQuery_, prepared for that run only.
    std::map<QString, std::unique_ptr<QSqlQuery>> statements_;
    std::unique_ptr<QSqlQuery> plainQuery_;
};

} // namespace trelvanto::db
