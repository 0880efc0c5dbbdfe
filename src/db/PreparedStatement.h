#pragma once
// A statement prepared once and executed many times on one connection: for bulk work (loading
// many rows in one transaction), where Database::exec would prepare the text again per call.
//
// The text uses the same ':NAME' placeholders as Database (any letter case, may repeat). Values
// are bound exactly as Database binds them. Every failure throws DbError.
// Lifetime: a PreparedStatement must not outlive the Database it was made on; it belongs to the
// thread of that Database.
#include "db/Database.h"

#include <QStringList>
#include <memory>

class QSqlQuery;

namespace trelvanto::db {

class PreparedStatement {
public:
    // Prepares the statement now; a statement the server refuses throws DbError.
    PreparedStatement(Database& db, const QString& sqlWithNamedParams);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds by name (a missing parameter throws, extra ones are ignored) and executes.
    void exec(const Params& params);
    // As exec; returns the rows affected.
    int execAffected(const Params& params);
    // Binds one value per placeholder, in the order of names(), and executes; returns the rows
    // affected. A count that does not match throws.
    int execValues(const QVariantList& values);

    // The placeholder names in the order they occur (a repeated name occurs repeatedly).
    const QStringList& names() const { return names_; }

private:
    Database& db_;
    QString sql_;
    QStringList names_;
    std::unique_ptr<QSqlQuery> query_;
};

} // namespace trelvanto::db
