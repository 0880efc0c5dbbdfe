/*
 * Lists the distinct non-empty brands and finds the first one a typed key leads to.
 */
#include "product/Suppliers.h"

#include "db/Database.h"

#include <Qt>

namespace trelvanto::product {

QStringList supplierBrands(db::Database& db) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT MARKA FROM VW_LISTE WHERE COALESCE(MARKA, '') <> '' "
                                "GROUP BY MARKA ORDER BY MARKA"));
    QStringList brands;
    for (const db::Row row : rows)
        brands.append(row.text(QStringLiteral("MARKA")));
    return brands;
}

QChar keyCodeCharacter(int qtKey) {
    // Qt's key codes for A..Z and 0..9 equal the ASCII codes of the capital letters and digits, so
    // the code converts directly.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return QChar(qtKey);
    return {};
}

int firstBrandStartingWith(const QStringList& brands, QChar key) {
    if (key.isNull())
        return -1;
    for (int i = 0; i < brands.size(); ++i) {
        // The match is case-sensitive, so the key 'B' skips a brand written "bosch".
        if (brands.at(i).startsWith(key, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

} // namespace trelvanto::product
