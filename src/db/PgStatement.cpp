/*
 * Runs a statement through libpq directly. The constructor rewrites '?' as $n, gives the statement
 * a unique name and prepares it on the current connection. `run` prepares again when the
 * connection handle has changed, sends every value as text and keeps the PGresult for the row
 * accessors until the next run or destruction. `preparedOn_` records which connection holds the
 * prepared statement; every failure is thrown as DbError through `fail`.
 */
#include "db/PgStatement.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QDate>
#include <QSqlDriver>
#include <atomic>
#include <libpq-fe.h>

namespace trelvanto::db {

namespace {

// A name no other statement of the connection has.
QByteArray uniqueName() {
    // One atomic counter for all statements in all threads, so names never repeat within the
    // process; the first one ends in 1.
    static std::atomic<quint64> next{0};
    return "trelvanto_hazir_" + QByteArray::number(++next);
}

// A parameter as PostgreSQL's text input; a null QByteArray stands for NULL.
QByteArray textOf(const QVariant& value) {
    // A null QByteArray becomes a null pointer in `run`, which libpq sends as SQL NULL.
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::Double:
        // 17 significant digits let a double travel without loss, e.g. 0.1 goes as
        // 0.10000000000000001.
        return QByteArray::number(value.toDouble(), 'g', 17);
    default:
        return value.toString().toUtf8();
    }
}

} // namespace

// Callers treat nullptr as "no connection": another backend, an invalid handle, or a handle
// without a driver.
pg_conn* postgresConnection(Database& db) {
    if (db.backend() != Backend::PostgreSQL || !db.handle().isValid() || !db.handle().driver()) {
        return nullptr;
    }
    const QVariant v = db.handle().driver()->handle();
    // The driver hands its connection over as a pointer to libpq's connection struct.
    if (!v.isValid() ||
        (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) {
        return nullptr;
    }
    // The QVariant holds the pointer itself, so `constData` points at a `PGconn*`, which is read
    // out here.
    return *static_cast<PGconn* const*>(v.constData());
}

// Tracks whether the scan is inside '...' or "..." text, e.g. "a = ? AND b = '?' AND c = ?"
// becomes "a = $1 AND b = '?' AND c = $2". In 'it''s' the doubled quote closes and reopens, so the
// text stays quoted.
QString dollarPlaceholders(const QString& positionalSql) {
    QString out;
    out.reserve(positionalSql.size() + 16);
    int number = 0;
    QChar quote;
    for (const QChar c : positionalSql) {
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar(); // a doubled quote closes and opens again
            }
            out.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out.append(c);
        } else if (c == u'?') {
            out.append(u'$' + QString::number(++number));
        } else {
            out.append(c);
        }
    }
    return out;
}

// `name_` and `sql_` are set before `prepare` runs, so a statement the server refuses throws from
// the constructor.
PgStatement::PgStatement(Database& db, const PositionalSql& positional, QString original)
    : db_(db), name_(uniqueName()), sql_(dollarPlaceholders(positional.sql).toUtf8()),
      original_(std::move(original)), parameters_(static_cast<int>(positional.names.size())) {
    prepare(postgresConnection(db_));
}

// DEALLOCATE is sent only on the connection that holds the statement, while it is open and idle,
// so no command goes into a running or failed transaction. Its result is discarded and nothing is
// thrown.
PgStatement::~PgStatement() {
    if (result_) {
        PQclear(result_);
    }
    PGconn* connection = postgresConnection(db_);
    if (connection && connection == preparedOn_ && PQstatus(connection) == CONNECTION_OK &&
        PQtransactionStatus(connection) == PQTRANS_IDLE) {
        const QByteArray deallocate = QByteArray("DEALLOCATE ") + name_;
        PQclear(PQexec(connection, deallocate.constData()));
    }
}

void PgStatement::fail(const QString& detail, const char* state) const {
    PGconn* connection = postgresConnection(db_);
    // The connection counts as lost when there is no handle or its status is not CONNECTION_OK; a
    // null `state` leaves the code empty.
    const bool lost = !connection || PQstatus(connection) != CONNECTION_OK;
    throw DbError(QStringLiteral("Veritabanı okunamadı."), detail, lost, original_,
                  state ? QString::fromLatin1(state) : QString());
}

void PgStatement::prepare(pg_conn* connection) {
    if (!connection) {
        fail(QStringLiteral("no PostgreSQL connection"), nullptr);
    }
    PGresult* prepared =
        PQprepare(connection, name_.constData(), sql_.constData(), parameters_, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    // The error text and SQLSTATE are copied before `PQclear`, which frees the memory they point
    // into.
    const QString error = QString::fromUtf8(PQresultErrorMessage(prepared)).trimmed();
    const QByteArray state(PQresultErrorField(prepared, PG_DIAG_SQLSTATE));
    PQclear(prepared);
    if (!ok) {
        // Cleared on failure, so the next `run` prepares again.
        preparedOn_ = nullptr;
        fail(error, state.isEmpty() ? nullptr : state.constData());
    }
    preparedOn_ = connection;
}

void PgStatement::run(const QVariantList& values) {
    // Freed first, so the accessors see no rows from an earlier run if this one throws.
    if (result_) {
        PQclear(result_);
        result_ = nullptr;
    }
    PGconn* connection = postgresConnection(db_);
    if (connection != preparedOn_) {
        // A null connection makes `prepare` throw.
        prepare(connection); // a new connection knows no statement of the old one
    }
    // `texts` owns the bytes that `pointers` point into, and both must outlive `PQexecPrepared`.
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& value : values) {
        texts.push_back(textOf(value));
    }
    for (const QByteArray& text : texts) {
        pointers.push_back(text.isNull() ? nullptr : text.constData());
    }
    // At most one retry. Null lengths and formats mean text parameters, and the final 0 asks for
    // text results.
    for (int attempt = 0;; ++attempt) {
        result_ = PQexecPrepared(connection, name_.constData(), parameters_, pointers.data(),
                                 nullptr, nullptr, 0);
        // Only a result with rows is success; a statement that returns no rows is treated as a
        // failure.
        if (PQresultStatus(result_) == PGRES_TUPLES_OK) {
            return;
        }
        const QString error = QString::fromUtf8(PQresultErrorMessage(result_)).trimmed();
        const QByteArray state(PQresultErrorField(result_, PG_DIAG_SQLSTATE));
        PQclear(result_);
        result_ = nullptr;
        // 26000: the server forgot the statement (DISCARD, a pooler): prepared again once.
        if (attempt == 0 && state == "26000" && PQtransactionStatus(connection) == PQTRANS_IDLE) {
            prepare(connection);
            continue;
        }
        // An empty result message, e.g. from a null result, falls back to the connection's own
        // message.
        if (error.isEmpty()) {
            fail(QString::fromUtf8(PQerrorMessage(connection)).trimmed(), nullptr);
        }
        fail(error, state.isEmpty() ? nullptr : state.constData());
    }
}

// 0 before the first successful run and after a failed one.
int PgStatement::rows() const {
    return result_ ? PQntuples(result_) : 0;
}

int PgStatement::columns() const {
    return result_ ? PQnfields(result_) : 0;
}

// These need a successful run and a row and column in range; neither is checked here.
bool PgStatement::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

// The view points into `result_` and is valid only until the next run or destruction.
std::string_view PgStatement::text(int row, int column) const {
    return {PQgetvalue(result_, row, column),
            static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

QByteArray PgStatement::bytes(int row, int column) const {
    std::size_t length = 0;
    // Decodes the bytea text form into libpq-owned memory, which is copied and then freed; a
    // decoding failure yields an empty array.
    unsigned char* raw = PQunescapeBytea(
        reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)), &length);
    if (!raw) {
        return {};
    }
    QByteArray out(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(length));
    PQfreemem(raw);
    return out;
}

} // namespace trelvanto::db
