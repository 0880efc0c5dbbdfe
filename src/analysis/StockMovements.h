#pragma once
// The stock movement views of one product for a chosen year: "Cari Bazda Stok Hareket" (the
// movements with one customer account) and "Stok Hareket" (every movement). Both can query the
// product's previous code instead; representatives open a movement's detail. Logic only: the
// windows in analysis/ui bind their controls to this. GUI thread (the site connection's thread).
#include "db/Params.h"
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::analysis {

enum class MovementScope {
    Customer, // ap_GetCariStokHareket: the chosen customer account
    All,      // ap_GetStokHareket: every account
};

// A year of movement data: SIRKET goes to the procedures, YIL is shown.
struct YearChoice {
    QString sirket;
    QString yil;
};

// "SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC". Throws db::DbError.
std::vector<YearChoice> movementYears(db::Database& site);
// The card's previous code (ONCEKI_KOD), empty when it has none. Throws db::DbError.
QString previousCode(db::Database& site, const QString& stokKodu);
// The accounts the customer window offers: the accounts sharing the user's AyniCari key, or the
// customer acted for alone when none do. Throws db::DbError.
QStringList customerAccounts(db::Database& site, const shell::TProgramUser& user);

// The state of one window: which code is queried ("Önceki kodu ile sorgula" toggles it).
class StockMovementQuery {
public:
    StockMovementQuery(MovementScope scope, QString stokKodu, QString oncekiKod);

    MovementScope scope() const { return scope_; }
    const QString& stokKodu() const { return stokKodu_; }
    const QString& oncekiKod() const { return oncekiKod_; }
    // fGercekKod: true while the current code is queried.
    bool gercekKod() const { return gercekKod_; }
    // The code queried now.
    QString queriedCode() const { return gercekKod_ ? stokKodu_ : oncekiKod_; }
    // "Önceki kodu ile sorgula": false (nothing changes) without a previous code; otherwise the
    // other code is queried from now on.
    bool togglePreviousCode();

    // The procedure and its parameters for a year (SIRKET) and, in the customer scope, the
    // account; PLASIYERKODU is the user's CariPlasiyerKodu or NULL.
    QString procedure() const;
    db::Params parameters(const QString& yil, const QString& cariKod,
                          const shell::TProgramUser& user) const;
    // Runs it. Throws db::DbError.
    db::RecordSet run(db::Database& site, const QString& yil, const QString& cariKod,
                      const shell::TProgramUser& user) const;

private:
    MovementScope scope_;
    QString stokKodu_;
    QString oncekiKod_;
    bool gercekKod_ = true;
};

// The movement grid's columns; the all-movements window adds "Açıklama" and the hidden in/out
// code. `hideCurrencyColumns` (brand "Zorvi", customer window) hides "Kdv'li Fiyat", "Döviz Tipi"
// and "Döviz Fiyat".
std::vector<grid::ColumnSpec> movementColumns(MovementScope scope, bool hideCurrencyColumns);
// The customer window's footer sums of tutar, iskonto_yapilmis_tutar and kdv_tutar.
std::vector<grid::FooterSummary> movementFooters(MovementScope scope);
// Row colours of the all-movements window: incoming ("G") light red, the rest light green.
grid::CellStyle movementRowStyle(const db::Row& row);
// Whether a double-click opens the detail: representatives only, and only with rows.
bool opensMovementDetail(const shell::TProgramUser& user, int rowCount);

// A field of the detail window: caption and the movement's field.
struct DetailField {
    QString caption;
    QString field;
};
const std::vector<DetailField>& movementDetailFields();

} // namespace trelvanto::analysis
