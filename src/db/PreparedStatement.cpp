/*
 * Wraps a QSqlQuery prepared once. The constructor rewrites ':NAME' placeholders to positional
 * ones and records their names in order. `exec` and `execAffected` collect one value per name and
 * pass them to `execValues`, which checks the count and the connection, binds by position using
 * the backend's binding rules, and executes. The query is forward-only, and `finish` after each
 * run frees the result but keeps the preparation.
 */
#include "db/PreparedStatement.h"

#include "db/Binding.h"
#include "db/SqlText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trelvanto::db {

PreparedStatement::PreparedStatement(Database& db, const QString& sqlWithNamedParams)
    : db_(db), sql_(sqlWithNamedParams) {
    if (!db_.handle().isOpen()) {
        // A closed connection is reported with connectionLost set.
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), {}, true, sql_);
    }
    const PositionalSql positional =
        toPositional(sql_, db_.backend() == Backend::PostgreSQL ? QuoteStyle::PlainQuotes
                                                                : QuoteStyle::AsWritten);
    names_ = positional.names;
    query_ = std::make_unique<QSqlQuery>(db_.handle());
    // Must be set before `prepare`.
    query_->setForwardOnly(true);
    if (!query_->prepare(positional.sql)) {
        throw DbError::fromSqlError(query_->lastError(), db_.backend(), sql_);
    }
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::exec(const Params& params) {
    execAffected(params);
}

// A repeated name is looked up at each occurrence: for ":A ... :B ... :A" with {A: 1, B: 2} the
// values are [1, 2, 1]. Names not in the statement are never read.
int PreparedStatement::execAffected(const Params& params) {
    QVariantList values;
    values.reserve(names_.size());
    for (const QString& name : names_) {
        if (!params.contains(name)) {
            throw DbError(QStringLiteral("Sorgudaki :%1 parametresine değer verilmedi.").arg(name),
                          {}, false, sql_);
        }
        values.append(params.value(name));
    }
    return execValues(values);
}

int PreparedStatement::execValues(const QVariantList& values) {
    // The count is checked before the connection, so a mismatch throws even while the connection
    // is closed.
    if (values.size() != names_.size()) {
        throw DbError(QStringLiteral("Sorgu %1 değer bekliyor, %2 değer verildi.")
                          .arg(names_.size())
                          .arg(values.size()),
                      {}, false, sql_);
    }
    if (!db_.handle().isOpen()) {
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), {}, true, sql_);
    }
    const Backend backend = db_.backend();
    for (int i = 0; i < values.size(); ++i) {
        query_->bindValue(i, bindableValue(values.at(i), backend));
    }
    if (!query_->exec()) {
        throw DbError::fromSqlError(query_->lastError(), backend, sql_);
    }
    // Read before `finish`, which releases the result it comes from.
    const int affected = query_->numRowsAffected();
    query_->finish(); // keeps the prepared statement, releases the result
    return affected;
}

} // namespace trelvanto::db
