#pragma once
// The "Cari Hareket" page's logic: loading the movements with their totals and the monthly
// debts, the balance box, the due cheque and note warning, and what a double-click on a
// movement opens. No widgets; the page binds these to its controls. GUI thread only (the site
// connection belongs to it).
#include "db/RecordSet.h"

#include <QString>
#include <QUrl>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class LocalSettings;
} // namespace trelvanto::shell

namespace trelvanto::accounts {

// "Borç Bakiye" / "Alacak Bakiye"
QString debitBalanceCaption();
QString creditBalanceCaption();
// "Müşterinin borcu bulunmamaktadır."
QString noDebtMessage();
// "Önceki seneden cari hareketi bulunmamaktadır."
QString noPreviousYearMessage();
// "Hata : " followed by the error text.
QString errorMessage(const QString& text);

// The balance box: d = debit - credit; d > 0 shows d as "Borç Bakiye", otherwise -d as
// "Alacak Bakiye" (so equal totals show 0 there).
struct BalanceBox {
    double amount = 0;
    QString caption;
};
BalanceBox balanceBox(double debit, double credit);

struct StatementView {
    db::RecordSet rows;
    double debit = 0;
    double credit = 0;
    BalanceBox balance = balanceBox(0, 0);
    bool monthlyShown = false; // AylikBorcGoster
    db::RecordSet monthly;     // SURE, BORCT
};

// "Cari Hesap Getir": ap_CariHareket for the customer; no rows give an empty grid and zero
// totals. An error while reading the outputs is shown as the caution "Hata : " + text and the
// rest goes on with what was read. With AylikBorcGoster the monthly debts are loaded too.
// Throws db::DbError for other database errors.
StatementView CariHesapGetir(db::Database& site, const shell::TProperties& properties,
                             const QString& cariKod, Interaction& interaction);

// The due cheque and note warning text for the first row's EVRAK_TIPI.
QString chequeWarningText(const QString& evrakTipi);
// CekSenetUyari: when CekSenetBugunUyari is set, runs ap_CekSenet_BuGun for the customer and
// shows the caution when rows come back. Returns whether it warned. Throws db::DbError.
bool CekSenetUyari(db::Database& site, const shell::TProperties& properties, const QString& cariKod,
                   Interaction& interaction);

// What a double-click on a movement opens.
enum class MovementTarget {
    Nothing,
    EDocument,     // the e-document viewer address
    Cargo,         // the row's KARGOHTML
    InvoiceDetail, // the invoice detail window of BELGE_NO
};
// `field` is the column double-clicked (its field name), `column` its place among the grid's
// columns (0-based).
MovementTarget movementTarget(const db::Row& row, const QString& field, int column);

// The installation settings of the addresses, in Ayarlar.ini: [EBelge] Adres, the e-document
// web service's base address, and [Kargo] Adres, put in front of a tracking address that is not
// a whole address of its own.
QString eDocumentBase(const shell::LocalSettings& settings);
QString cargoBase(const shell::LocalSettings& settings);

// base + "/home/index?MusteriId=" + musteriId + "&uuid=" + uuid + "&Tip=" + tip, the values
// percent-encoded. An invalid URL when the base is empty.
QUrl eDocumentAddress(const QString& base, const QString& musteriId, const QString& uuid,
                      const QString& tip);
// The row's tracking address; a relative one is resolved against `base`.
QUrl cargoAddress(const QString& base, const QString& kargoHtml);
// "E-Belge adresi tanımlı değil..." for an installation without the base address.
QString eDocumentBaseMissingMessage();

} // namespace trelvanto::accounts
