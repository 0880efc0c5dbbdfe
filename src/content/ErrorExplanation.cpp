#include "content/ErrorExplanation.h"

#include "db/Database.h"

namespace trelvanto::content {

bool canExplain(const db::Row& row) {
    return row.text(QStringLiteral("ONAYLANMIS")).trimmed() == QLatin1String("X");
}

bool TekrarDene(db::Database& site, int siparisNo) {
    return site.exec(QStringLiteral("UPDATE TB_SIPARIS SET ONAYLANMIS = 'H' "
                                    "WHERE SIPARIS_NO = :SIPARIS_NO AND ONAYLANMIS = 'X'"),
                     {{QStringLiteral("SIPARIS_NO"), siparisNo}}) > 0;
}

} // namespace trelvanto::content
