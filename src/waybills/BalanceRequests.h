#pragma once
// Balance requests (TB_SIPARISBAKIYEISLEM): a customer or representative marks remaining order
// quantities "Sevk Et" (SEVK) or "İptal Et" (IPTAL) with an explanation; the office works them
// off on "Sipariş Bakiye İşlemleri" and closes them. GUI thread only; no transactions.
#include "db/RecordSet.h"

#include <vector>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::waybills {

// One row of the request dialog: copied from the order-balance list, the operation and the
// explanation set by the user.
struct RequestLine {
    QString fisno;
    QString stokKodu;
    double kalanMiktar = 0;
    double netTutar = 0;
    QString islem;    // "SEVK", "IPTAL" or empty
    QString aciklama; // up to 200 characters
};

// The dialog's rows from the order-balance list's rows (ap_MSiparisBak).
std::vector<RequestLine> requestLines(const db::RecordSet& balances);

// The sum of the net amounts of the rows marked "SEVK".
double shipTotal(const std::vector<RequestLine>& lines);

// "Kaydet": validates (the first row with an operation needs an explanation; some row needs an
// operation, unless there are no rows), asks, and inserts one request per row with an operation
// for the customer acted for. True when the dialog closes (saved or nothing to save).
bool saveRequests(db::Database& site, const shell::TProgramUser& user, const Clock& clock,
                  Interaction& interaction, const std::vector<RequestLine>& lines);

// What a double-click on a request opens.
enum class RequestTarget { Waybill, Closing, Nothing };
RequestTarget requestTarget(const QString& islem);

// "İşlemleri Kapat": with rows and "Evet", closes every listed request, then "İşlemler
// tamamlandı..". True when the list should be refreshed.
bool closeAllRequests(db::Database& site, const shell::TProgramUser& user, Interaction& interaction,
                      bool listed, const db::RecordSet& requests);

} // namespace trelvanto::waybills
