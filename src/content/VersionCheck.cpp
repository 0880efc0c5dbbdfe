/*
 * Reads the version the site requires from the first row of tb_ayarlar, or an empty string when
 * there is none.
 */
#include "content/VersionCheck.h"

#include "db/Database.h"

namespace trelvanto::content {

QString readRequiredVersion(db::Database& site) {
    const db::RecordSet rows = site.query(QStringLiteral("SELECT VERSIYON FROM tb_ayarlar"));
    if (rows.size() == 0)
        return {};
    return rows.row(0).text(QStringLiteral("VERSIYON"));
}

} // namespace trelvanto::content
