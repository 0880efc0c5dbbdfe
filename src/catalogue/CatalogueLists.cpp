/*
 * Fills the search page's combo boxes by running a site procedure on the given connection and
 * turning its record set into value/description pairs (comboItems) or plain texts (comboTexts).
 * The load functions differ only in the procedure, its parameters, the column read and whether an
 * empty first entry is added. Errors from db.call reach the caller unchanged.
 */
#include "catalogue/CatalogueLists.h"

#include "db/Database.h"

namespace trelvanto::catalogue {

std::vector<ComboItem> comboItems(const db::RecordSet& rows) {
    std::vector<ComboItem> items;
    // rows.size() is an int, so it is cast for reserve.
    items.reserve(static_cast<std::size_t>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        items.push_back({rows.at(r, 0).toString(),
                         rows.columnCount() > 1 ? rows.at(r, 1).toString() : QString()});
    }
    return items;
}

QStringList comboTexts(const db::RecordSet& rows, bool emptyFirst, const QString& column) {
    QStringList texts;
    if (emptyFirst) {
        texts.append(QString());
    }
    // An empty column name means column 0; a name the set lacks gives a negative index, and then
    // only the optional empty entry is returned.
    const int index = column.isEmpty() ? 0 : rows.columnIndex(column);
    // The column count check keeps at(r, 0) from reading a set with no columns.
    if (index < 0 || rows.columnCount() == 0) {
        return texts;
    }
    for (int r = 0; r < rows.size(); ++r) {
        texts.append(rows.at(r, index).toString());
    }
    return texts;
}

std::vector<ComboItem> loadMainCategories(db::Database& db) {
    return comboItems(db.call(QStringLiteral("ap_AnaKategori")).rows);
}

std::vector<ComboItem> loadSubCategories(db::Database& db, const QString& mainCategoryValue) {
    // The value is sent with "%" appended, e.g. a main category value of 12 is sent as "12%".
    return comboItems(db.call(QStringLiteral("ap_AltKategori"),
                              {{QStringLiteral("KOD"), mainCategoryValue + QLatin1Char('%')}})
                          .rows);
}

std::vector<ComboItem> loadSecondSubCategories(db::Database& db) {
    return comboItems(db.call(QStringLiteral("ap_AltKategori2")).rows);
}

QStringList loadBrands(db::Database& db) {
    return comboTexts(db.call(QStringLiteral("ap_Marka")).rows, true, QStringLiteral("MARKA"));
}

QStringList loadVehicleMakes(db::Database& db) {
    return comboTexts(db.call(QStringLiteral("ap_AracMarka")).rows, true);
}

QStringList loadVehicleModels(db::Database& db, const QString& make) {
    if (make.isEmpty()) {
        return {};
    }
    return comboTexts(
        db.call(QStringLiteral("ap_AracModel"), {{QStringLiteral("MARKA"), make}}).rows, false);
}

} // namespace trelvanto::catalogue
