/*
 * Procedures are stored under upper-cased names, while each entry keeps the spelling it was added
 * with for `names()`.
 */
#include "db/Procedures.h"

namespace trelvanto::db {

void ProcedureRegistry::add(const QString& name, ProcedureFn fn) {
    byUpperName_.insert(name.toUpper(), Entry{name, std::move(fn)});
}

const ProcedureFn* ProcedureRegistry::find(const QString& name) const {
    const auto it = byUpperName_.constFind(name.toUpper());
    // The pointer points into the hash; a later `add` may invalidate it.
    return it == byUpperName_.constEnd() ? nullptr : &it->fn;
}

QStringList ProcedureRegistry::names() const {
    QStringList out;
    for (const Entry& e : byUpperName_) {
        out.append(e.name);
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

} // namespace trelvanto::db
