#pragma once
// The open ERP order lines the waybill and closing windows list, and the look-ups around them.
//
// The waybill window reads the lines of a customer or of an ERP order over the ERP company's
// connection (the site itself when the ERP keeps its tables there) and the lines that open
// "SEVK" balance requests ask for over the site connection; the closing windows read everything
// over the site connection. Every value is bound. Throw db::DbError.
#include "db/RecordSet.h"

#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::waybills {

// What "Stokları Getir" lists.
enum class Listing {
    ByCustomer,    // the customer's open lines
    ByOrder,       // the open lines of one ERP order (the customer box is ignored)
    ShipRequests,  // waybill: lines with an open "SEVK" request of the customer
    CancelRequests // closing: lines with an open "IPTAL" request of the customer
};

struct ListingKey {
    Listing listing = Listing::ByCustomer;
    QString customer; // CKOD1 / CKOD2
    QString order;    // FISNO
    int branch = 0;   // SUBE_KODU
};

// Which listing "Stokları Getir" runs for the boxes: a filled order-number box wins; else an
// empty customer box lists nothing (nullopt: the focus goes to it); else the check box chooses.
std::optional<Listing> chooseListing(const QString& orderBox, const QString& customerBox,
                                     bool requestsBox, bool shipping);

// The waybill window's lines: TBLSIPATRA.* with STHAR_SATISK1 (the first discount rate as a
// percentage), TIPI, KOD2, ACIKLAMA (this system's order number), STOK_ADI, TESLIMMIK,
// KESILECEKMIK (remaining capped at the stock balance), FATIRS_NO, CARI_KODU, KALANMIK, NETTUTAR,
// BAKIYE; ShipRequests adds INC_KEY_NO. Newest line first. ByCustomer and ByOrder run on `erp`,
// ShipRequests on `site`.
db::RecordSet waybillLines(db::Database& site, db::Database& erp, const ListingKey& key);

// The closing window's lines: SIPDURUM ("Açık"), TBLSIPATRA.*, STHAR_SATISK1, TIPI, KOD2,
// ACIKLAMA, STOK_ADI, TESLIMMIK, KESILECEKMIK, KALANMIK, BAKIYE; CancelRequests adds INC_KEY_NO.
// By order number and line. On the site connection.
db::RecordSet closingLines(db::Database& site, const ListingKey& key);

// The brand closing window's lines: as closingLines for the open lines of branch 0 whose stock
// card carries the brand `brand` (as typed) and the chosen branch.
db::RecordSet brandClosingLines(db::Database& site, const QString& brand, int branch);

// The fourteen header explanations ACIK1..ACIK14 of an ERP customer order; nullopt when the
// order keeps none.
std::optional<db::Row> headerExplanations(db::Database& db, const QString& orderNumber,
                                          const QString& customer);

// The customer card: ISKOSUL (a condition code is set), CARI_KOD, PLASIYER_KODU; nullopt when
// there is no such customer.
std::optional<db::Row> customerCard(db::Database& site, const QString& customer);

// The customer of an ERP customer order whose number matches `orderNumber` (a LIKE pattern, as
// typed); empty when there is none.
QString orderCustomer(db::Database& db, const QString& orderNumber);

// Whether the customer exists (closing window's check of the customer box).
bool customerExists(db::Database& site, const QString& customer);

// Whether the brand exists in VW_MARKA; the typed brand is compared in the ERP's legacy
// letters (ToLegacyTurkish).
bool brandExists(db::Database& site, const QString& brand);

// The branch combo's items: the branches of TB_SUBELER on multi-branch sites, else the site's
// own branch of TB_AYARLAR.
QStringList branchChoices(db::Database& site, bool multiBranch);

} // namespace trelvanto::waybills
