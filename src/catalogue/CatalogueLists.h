#pragma once
// The lists of the search panel and the search log page, read from the site's procedures.
// Each call runs on the given connection and throws db::DbError.
#include "catalogue/SearchCriteria.h"
#include "db/RecordSet.h"

#include <QDate>
#include <QStringList>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::catalogue {

// FillImageCombo: value = first column as text, description = second column as text, every row
// in order. (A query with one column gives empty descriptions.)
std::vector<ComboItem> comboItems(const db::RecordSet& rows);
// FillCombo over the first column (or the named one), after one empty first item when asked.
QStringList comboTexts(const db::RecordSet& rows, bool emptyFirst, const QString& column = {});

// cmbAna: "EXEC ap_AnaKategori"; the page appends these after its design-time empty item.
std::vector<ComboItem> loadMainCategories(db::Database& db);
// cmbAlt1: "EXEC ap_AltKategori :KOD" with KOD = the main category's value followed by "%".
std::vector<ComboItem> loadSubCategories(db::Database& db, const QString& mainCategoryValue);
// cmbAlt2: "EXEC ap_AltKategori2" (only where a profile asks for it).
std::vector<ComboItem> loadSecondSubCategories(db::Database& db);
// cmbMarka: "EXEC ap_Marka", column MARKA, after one empty first item.
QStringList loadBrands(db::Database& db);
// cmbAracMarka: "EXEC ap_AracMarka", first column, after one empty first item.
QStringList loadVehicleMakes(db::Database& db);
// cmbModel: "EXEC ap_AracModel :MARKA" with the make text, first column, no empty first item;
// an empty make gives an empty list without a query.
QStringList loadVehicleModels(db::Database& db, const QString& make);

} // namespace trelvanto::catalogue
