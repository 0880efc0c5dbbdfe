#pragma once
// The site's procedures, called by name with named parameters. On SQLite and PostgreSQL each
// one is a C++ function that runs inside the caller's connection (see Database::call).
#include "db/Params.h"
#include "db/RecordSet.h"

#include <QHash>
#include <QVariantHash>
#include <functional>

namespace trelvanto::db {

class Database;

struct ProcResult {
    RecordSet rows;
    QVariantHash out; // output values; keys upper-case (Database::call makes them so)
    QVariant outValue(const QString& name) const { return out.value(name.toUpper()); }
};

using ProcedureFn = std::function<ProcResult(Database&, const Params&)>;

// Filled once at start-up and then shared read-only between connections and threads.
class ProcedureRegistry {
public:
    // A later add() of the same name (any letter case) replaces the earlier one.
    void add(const QString& name, ProcedureFn fn);
    const ProcedureFn* find(const QString& name) const; // nullptr when unknown
    QStringList names() const;                          // as added, sorted

private:
    struct Entry {
        QString name;
        ProcedureFn fn;
    };
    QHash<QString, Entry> byUpperName_;
};

} // namespace trelvanto::db
