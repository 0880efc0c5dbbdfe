#pragma once
// Small pieces the site procedures share.
#include "db/Procedures.h"
#include "db/RecordSet.h"

#include <QString>

namespace trelvanto::site::procedure {

// A column or parameter name written as plain ASCII text.
inline QString str(const char* name) {
    return QString::fromLatin1(name);
}

// A procedure's answer that is just these rows.
inline db::ProcResult result(db::RecordSet rows) {
    db::ProcResult r;
    r.rows = std::move(rows);
    return r;
}

} // namespace trelvanto::site::procedure
