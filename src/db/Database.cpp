#include "db/Database.h"

#include "db/Binding.h"

#include <limits>

#include "db/SqlText.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <atomic>
#include <sqlite3.h>

namespace trelvanto::db {

namespace {

// Used twice, as the driver's QSQLITE_BUSY_TIMEOUT option and again through sqlite3_busy_timeout
// once the file is open.
constexpr int kSqliteBusyTimeoutMs = 10000;

// How a column's values are brought to the common form (see RecordSet.h).
enum class ColumnKind { AsIs, Boolean, Number, Date, DateTime };

// SQLite keeps whatever was stored; the declared column type says what it was meant to be.
ColumnKind kindOfDeclaredType(const char* declared) {
    // A null declared type (an expression column, for example) leaves the value as the driver gave
    // it.
    if (!declared) {
        return ColumnKind::AsIs;
    }
    const QString type = QString::fromUtf8(declared).toUpper();
    // DATETIME and TIMESTAMP are tested before the DATE prefix, because "DATETIME" also starts
    // with "DATE".
    if (type.contains(QLatin1String("DATETIME")) || type.contains(QLatin1String("TIMESTAMP"))) {
        return ColumnKind::DateTime;
    }
    if (type.startsWith(QLatin1String("DATE"))) {
        return ColumnKind::Date;
    }
    if (type.contains(QLatin1String("BOOL"))) {
        return ColumnKind::Boolean;
    }
    // These are matched as substrings: "DECIMAL(10,2)" and "DOUBLE PRECISION" are numbers, while
    // "INTEGER" falls through to AsIs.
    static const char* const numeric[] = {"NUMERIC", "DECIMAL", "REAL", "FLOA", "DOUB", "MONEY"};
    for (const char* word : numeric) {
        if (type.contains(QLatin1String(word))) {
            return ColumnKind::Number;
        }
    }
    return ColumnKind::AsIs;
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& query) {
    const QVariant h = query.result() ? query.result()->handle() : QVariant();
    // The driver's handle arrives wrapped in a QVariant. Its type name must match before the
    // pointer inside is taken, otherwise the result is null.
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) {
        return *static_cast<sqlite3_stmt* const*>(h.constData());
    }
    return nullptr;
}

std::vector<ColumnKind> columnKinds(const QSqlQuery& query, Backend backend, int count) {
    std::vector<ColumnKind> kinds(static_cast<std::size_t>(count), ColumnKind::AsIs);
    if (backend != Backend::SQLite) {
        return kinds; // PostgreSQL values are typed already; only booleans are touched
    }
    // Without a statement handle every column stays AsIs.
    if (sqlite3_stmt* stmt = sqliteStatement(query)) {
        for (int i = 0; i < count; ++i) {
            kinds[static_cast<std::size_t>(i)] =
                kindOfDeclaredType(sqlite3_column_decltype(stmt, i));
        }
    }
    return kinds;
}

// Whole numbers come back as int when they fit in 32 bits and as qlonglong otherwise, whatever
// width the server used (SQLite always answers 64 bits, PostgreSQL by column type).
QVariant sameIntegerType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        // 42 comes back as an int, while 3000000000 stays a qlonglong.
        const qlonglong whole = value.toLongLong();
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(whole));
        return QVariant(whole);
    }
    default:
        return value;
    }
}

QVariant normalised(const QVariant& value, ColumnKind kind) {
    if (value.isNull()) {
        return value;
    }
    // Booleans become 0/1 whatever the column's kind, before the kind is looked at.
    if (value.typeId() == QMetaType::Bool) {
        return QVariant(value.toBool() ? 1 : 0);
    }
    switch (kind) {
    case ColumnKind::AsIs:
        return sameIntegerType(value);
    case ColumnKind::Boolean:
        return QVariant(variantToBool(value) ? 1 : 0);
    case ColumnKind::Number:
        // Text in a numeric column is left as text; any other value is made a double, so an
        // integer 5 in a REAL column reads as 5.0.
        return value.typeId() == QMetaType::QString ? value : QVariant(value.toDouble());
    case ColumnKind::Date: {
        const QDate d = variantToDate(value);
        // A value that does not convert to a valid date is returned unchanged rather than lost.
        return d.isValid() ? QVariant(d) : value;
    }
    case ColumnKind::DateTime: {
        const QDateTime dt = variantToDateTime(value);
        return dt.isValid() ? QVariant(dt) : value;
    }
    }
    return value;
}

// libpq keyword values: single-quoted, with backslash and quote escaped. Qt turns every ';'
// of the option string into a separator, so a ';' cannot survive inside a value.
QString libpqQuoted(QString value) {
    // For example, "a;b" is sent as 'a,b'.
    value.replace(u';', u',');
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash added
    // before each quote would be doubled too. "it's" becomes 'it\'s'.
    value.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    value.replace(QLatin1String("'"), QLatin1String("\\'"));
    return u'\'' + value + u'\'';
}

// Qt keys its connections by name; the atomic counter gives each Database its own name even when
// threads open them at once.
std::atomic<quint64> connectionCounter{0};

} // namespace

std::unique_ptr<Database> Database::open(const ConnectionSettings& settings,
                                         std::shared_ptr<const ProcedureRegistry> procedures) {
    // The constructor is private, so connections are made only here. If connect throws, the
    // unique_ptr destroys the object, and its destructor removes the Qt connection.
    std::unique_ptr<Database> db(new Database(settings, std::move(procedures)));
    db->connect(); // on failure the destructor removes the half-made connection
    return db;
}

Database::Database(ConnectionSettings settings, std::shared_ptr<const ProcedureRegistry> procedures)
    : settings_(std::move(settings)), procedures_(std::move(procedures)),
      connectionName_(QStringLiteral("trelvanto-db-%1").arg(++connectionCounter)) {}

// Teardown goes in order: cached and plain statements, then the connection, then db_ is emptied so
// no handle still uses the name when removeDatabase runs. Cleanups run last, newest first.
Database::~Database() {
    // Statements go before their connection.
    statements_.clear();
    plainQuery_.reset();
    if (db_.isValid()) {
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // a throwaway resource that cannot be removed is not worth failing for
        }
    }
}

void Database::connect() {
    const bool sqlite = settings_.backend == Backend::SQLite;
    db_ = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                    connectionName_);
    if (!db_.isValid()) {
        // The third argument marks the failure as a lost connection, which is what open documents
        // for a connection that cannot be made.
        throw DbError(QStringLiteral("Veritabanı sürücüsü yüklenemedi (%1).")
                          .arg(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL")),
                      {}, true);
    }
    if (sqlite) {
        if (settings_.sqliteFile.isEmpty()) {
            throw DbError(QStringLiteral("SQLite veritabanı dosyası belirtilmedi."), {}, true);
        }
        db_.setDatabaseName(settings_.sqliteFile);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs));
    } else {
        db_.setHostName(settings_.host);
        db_.setPort(settings_.port);
        db_.setDatabaseName(settings_.database);
        db_.setUserName(settings_.user);
        // The TLS mode is checked again here, so a bad value in the settings falls back to
        // "prefer" instead of reaching libpq. The options are joined with ';', which is why
        // libpqQuoted replaces ';' inside values.
        QStringList options{
            QStringLiteral("connect_timeout=%1").arg(settings_.connectTimeoutSeconds),
            QStringLiteral("sslmode=") +
                (ConnectionSettings::isSslMode(settings_.sslMode) ? settings_.sslMode
                                                                   : QStringLiteral("prefer"))};
        if (!settings_.applicationName.isEmpty()) {
            options << QStringLiteral("application_name=") + libpqQuoted(settings_.applicationName);
        }
        if (!settings_.extraOptions.isEmpty()) {
            options << QStringLiteral("options=") + libpqQuoted(settings_.extraOptions);
        }
        db_.setConnectOptions(options.join(u';'));
        // Numeric columns come back as doubles rather than as text.
        db_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    }
    if (!db_.open()) {
        // The server's text is kept both in the message and on its own, along with the cause's
        // code.
        const DbError cause = DbError::fromSqlError(db_.lastError(), settings_.backend);
        throw DbError(QStringLiteral("Veritabanına bağlanılamadı: ") + cause.serverText(),
                      cause.serverText(), true, {}, cause.code());
    }
    if (sqlite) {
        if (sqlite3* h = sqliteHandle()) {
            // Extended result codes give the finer SQLite error codes.
            sqlite3_extended_result_codes(h, 1);
            sqlite3_busy_timeout(h, kSqliteBusyTimeoutMs);
        }
        if (settings_.sqliteFile != QLatin1String(":memory:")) {
            query(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        runPlain(QStringLiteral("PRAGMA synchronous=FULL"));
        runPlain(QStringLiteral("PRAGMA foreign_keys=ON"));
        // The pages a search reads again and again (the upper levels of the catalogue's keys above
        // all) stay in a 16 MB cache instead of being read from the file each time. Searches on a
        // 1,000,000-product site were as fast as with 32 MB; 2 MB made them slower by a third.
        runPlain(QStringLiteral("PRAGMA cache_size=-16384"));
    }
}

// Every statement path calls this before touching db_, so a dropped connection is reported as a
// DbError that carries the statement text.
void Database::requireOpen(const QString& sql) const {
    // The PostgreSQL driver closes the connection once it has seen the server go away.
    if (!db_.isOpen()) {
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), {}, true, sql);
    }
}

namespace {
// Prepared statements kept per connection; past this many the cache starts again.
constexpr std::size_t kStatementCacheSize = 256;
} // namespace

QSqlQuery& Database::run(const QString& sql, const Params& params) {
    // The last run's query goes first: letting go of it is where the PostgreSQL driver may
    // find the server gone and close the connection, which requireOpen then reports.
    plainQuery_.reset();
    requireOpen(sql);
    // The names come back in order of appearance, repeats included. So ":A ... :B ... :A" binds
    // three values: A, B, A.
    const PositionalSql positional = toPositional(
        sql, backend() == Backend::PostgreSQL ? QuoteStyle::PlainQuotes : QuoteStyle::AsWritten);
    // A statement without placeholders is executed as text in the one-shot query and never
    // prepared.
    if (positional.names.isEmpty()) {
        plainQuery_ = std::make_unique<QSqlQuery>(db_);
        plainQuery_->setForwardOnly(true);
        if (!plainQuery_->exec(positional.sql)) {
            throw DbError::fromSqlError(plainQuery_->lastError(), backend(), sql);
        }
        return *plainQuery_;
    }
    QVariantList values;
    values.reserve(positional.names.size());
    for (const QString& name : positional.names) {
        // The check runs before anything is prepared, so a missing parameter costs no round trip.
        // The third argument false marks it as not a connection failure.
        if (!params.contains(name)) {
            throw DbError(QStringLiteral("Sorgudaki :%1 parametresine değer verilmedi.").arg(name),
                          {}, false, sql);
        }
        values.append(bindableValue(params.value(name), backend()));
    }
    if (backend() == Backend::PostgreSQL) {
        // PostgreSQL plans each statement for its own values, as sent; only SQLite keeps its
        // prepared statements.
        plainQuery_ = std::make_unique<QSqlQuery>(db_);
        plainQuery_->setForwardOnly(true);
        if (!plainQuery_->prepare(positional.sql)) {
            throw DbError::fromSqlError(plainQuery_->lastError(), backend(), sql);
        }
        for (const QVariant& v : values) {
            plainQuery_->addBindValue(v);
        }
        if (!plainQuery_->exec()) {
            throw DbError::fromSqlError(plainQuery_->lastError(), backend(), sql);
        }
        return *plainQuery_;
    }
    // The cache is keyed by the positional SQL, so statements whose text differs only in parameter
    // names share nothing.
    auto it = statements_.find(positional.sql);
    if (it == statements_.end()) {
        // The cache is cleared as a whole: the 257th distinct statement first drops all 256 cached
        // ones.
        if (statements_.size() >= kStatementCacheSize) {
            statements_.clear();
        }
        auto fresh = std::make_unique<QSqlQuery>(db_);
        fresh->setForwardOnly(true);
        if (!fresh->prepare(positional.sql)) {
            throw DbError::fromSqlError(fresh->lastError(), backend(), sql);
        }
        it = statements_.emplace(positional.sql, std::move(fresh)).first;
    }
    QSqlQuery& q = *it->second;
    // Every index is rebound on each run, so values from a previous run of the cached statement
    // never leak into this one.
    for (int i = 0; i < values.size(); ++i) {
        q.bindValue(i, values.at(i));
    }
    if (!q.exec()) {
        // The error is built before erase, because erasing destroys the query that owns lastError.
        const DbError error = DbError::fromSqlError(q.lastError(), backend(), sql);
        // A statement that failed is prepared afresh next time (the server may have dropped
        // or replanned it).
        statements_.erase(it);
        throw error;
    }
    // The returned statement stays in the cache; the caller's FinishOnExit releases its result.
    return q;
}

// Used for statements with neither parameters nor rows to read. Its query is local and goes away
// when the call returns.
void Database::runPlain(const QString& sql) {
    requireOpen(sql);
    QSqlQuery q(db_);
    if (!q.exec(sql)) {
        throw DbError::fromSqlError(q.lastError(), backend(), sql);
    }
}

RecordSet Database::materialise(QSqlQuery& q, const QString& sql) {
    // A statement that returns no rows yields an empty RecordSet without columns.
    if (!q.isSelect()) {
        return RecordSet();
    }
    const QSqlRecord record = q.record();
    const int count = static_cast<int>(record.count());
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        columns.append(record.fieldName(i));
    }
    const std::vector<ColumnKind> kinds = columnKinds(q, backend(), count);
    RecordSet rows(columns);
    while (q.next()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i) {
            values.append(normalised(q.value(i), kinds[static_cast<std::size_t>(i)]));
        }
        rows.appendRow(std::move(values));
    }
    // next() returns false both at the end and on a failure, so the error is checked after the
    // loop.
    if (q.lastError().isValid()) {
        throw DbError::fromSqlError(q.lastError(), backend(), sql);
    }
    return rows;
}

namespace {
// Lets go of a statement's result however the reading ends.
class FinishOnExit {
public:
    explicit FinishOnExit(QSqlQuery& query) : query_(query) {}
    ~FinishOnExit() { query_.finish(); }
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;

private:
    QSqlQuery& query_;
};
} // namespace

RecordSet Database::query(const QString& sql, const Params& params) {
    QSqlQuery& q = run(sql, params);
    const FinishOnExit finish(q);
    return materialise(q, sql);
}

int Database::exec(const QString& sql, const Params& params) {
    QSqlQuery& q = run(sql, params);
    const FinishOnExit finish(q);
    // The row count is read before the guard runs finish() at the end of the statement.
    return q.numRowsAffected();
}

QVariant Database::scalar(const QString& sql, const Params& params) {
    QSqlQuery& q = run(sql, params);
    const FinishOnExit finish(q);
    // Statements that return no rows give an invalid QVariant, like a query with no row.
    if (!q.isSelect()) {
        return {};
    }
    const std::vector<ColumnKind> kinds = columnKinds(q, backend(), 1);
    QVariant value;
    // Only the first row is read; finish() discards the rest.
    if (q.next()) {
        value = normalised(q.value(0), kinds.front());
    } else if (q.lastError().isValid()) {
        throw DbError::fromSqlError(q.lastError(), backend(), sql);
    }
    return value;
}

void Database::execScript(const QString& sqlScript) {
    // The dialect's tokens are translated before splitting. Each statement then runs on its own,
    // so an earlier statement stays applied when a later one fails, unless a transaction is open.
    for (const QString& statement : splitSqlScript(dialect().translate(sqlScript))) {
        runPlain(statement);
    }
}

ProcResult Database::call(const QString& procedure, const Params& params) {
    // Without a registry every procedure name is unknown.
    const ProcedureFn* fn = procedures_ ? procedures_->find(procedure) : nullptr;
    if (!fn) {
        throw DbError(QStringLiteral("\"%1\" adlı saklı yordam bu veritabanında tanımlı değil.")
                          .arg(procedure));
    }
    ProcResult result = (*fn)(*this, params);
    QVariantHash out;
    // Out keys are upper-cased, so two keys that differ only in case collapse into one.
    for (auto it = result.out.cbegin(); it != result.out.cend(); ++it) {
        out.insert(it.key().toUpper(), it.value());
    }
    result.out = std::move(out);
    return result;
}

void Database::begin() {
    if (inTransaction_) {
        throw DbError(QStringLiteral("Açık bir işlem varken yeni işlem başlatılamaz."));
    }
    runPlain(backend() == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                          : QStringLiteral("BEGIN"));
    // The flags are set only after BEGIN succeeds, so a failed BEGIN leaves no transaction
    // recorded.
    inTransaction_ = true;
    rollbackOnly_ = false;
}

void Database::markRollbackOnly() {
    if (inTransaction_)
        rollbackOnly_ = true;
}

void Database::commit() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("Onaylanacak açık bir işlem yok."));
    }
    if (rollbackOnly_) {
        // The rollback runs first, so the connection is out of the transaction before the error is
        // thrown.
        rollback();
        throw DbError(QStringLiteral("İşlemin bir bölümü geri alındığı için işlem onaylanmadı; "
                                     "hiçbir değişiklik yapılmadı."));
    }
    // The flag is cleared before COMMIT. If COMMIT fails, the ROLLBACK below ends the transaction
    // anyway, its own error is swallowed, and the COMMIT error is rethrown.
    inTransaction_ = false;
    try {
        runPlain(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A failed COMMIT leaves SQLite inside the transaction; end it either way.
        try {
            runPlain(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
        throw;
    }
}

void Database::rollback() {
    if (!inTransaction_) {
        return;
    }
    // The flags are cleared before ROLLBACK, so even a throwing ROLLBACK leaves no transaction
    // recorded.
    inTransaction_ = false;
    rollbackOnly_ = false;
    runPlain(QStringLiteral("ROLLBACK"));
}

sqlite3* Database::sqliteHandle() {
    if (backend() != Backend::SQLite || !db_.isValid() || !db_.driver()) {
        return nullptr;
    }
    QVariant v = db_.driver()->handle();
    // As with statements, the pointer is taken only when the driver's handle carries the sqlite3*
    // type name.
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3**>(v.data());
    }
    return nullptr;
}

void Database::setProcedures(std::shared_ptr<const ProcedureRegistry> procedures) {
    procedures_ = std::move(procedures);
}

void Database::addCleanup(std::function<void()> cleanup) {
    // The destructor runs these in reverse order of addition, after the connection is removed.
    cleanups_.push_back(std::move(cleanup));
}

} // namespace trelvanto::db
