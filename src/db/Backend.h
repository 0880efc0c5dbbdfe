#pragma once
// The two database servers the client speaks to.
#include <QString>

namespace trelvanto::db {

enum class Backend { SQLite, PostgreSQL };

inline QString backendName(Backend backend) {
    return backend == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

} // namespace trelvanto::db
