#pragma once
// The required-version check: the site names in TB_AYARLAR.VERSIYON the version its clients
// must run; any difference from the program's own version (older or newer, an empty VERSIYON
// included) sends the client to the update.
#include <QString>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::content {

// "select VERSIYON from tb_ayarlar" read afresh; "" when the table has no row or the column is
// NULL. Throws db::DbError.
QString readRequiredVersion(db::Database& site);

// Exact text comparison.
inline bool versionDiffers(const QString& required, const QString& program) {
    return required != program;
}

} // namespace trelvanto::content
