#pragma once
// "Siparişleri Kapat" of the closing windows: each selected open ERP order line is closed in the
// ERP through its query object (the order line gets 'K' and the closing time, the stock
// movements that deliver it get the order state 'K'), and with "Sipariş Bakiye İşlemlerindekini
// getir" set, its cancel request is closed as well. Every value is bound; a code with a quote in
// it is closed like any other. There is no transaction: lines closed before an error stay closed.
// GUI thread only.
#include "db/RecordSet.h"

#include <QList>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::erp {
class ErpLibrary;
class Query;
} // namespace trelvanto::erp
namespace trelvanto::shell {
class TProgramUser;
class TProperties;
} // namespace trelvanto::shell

namespace trelvanto::waybills {

struct ClosingRequest {
    bool listed = false;
    db::RecordSet rows;
    QList<int> selected;        // in selection order
    int branch = 0;             // the branch combo
    bool closeRequests = false; // the check box (the brand window has none)
    bool byBrand = false;       // the brand closing window
};

enum class ClosingOutcome {
    FocusFirstBox, // the listing is empty: the order-number box (the brand box)
    Refused,       // no selection: caution shown
    Declined,
    Aborted, // the ERP kernel could not be made
    Failed,  // an ERP error: "Netsis Uyari Mesajı: %s" shown
    Closed,  // "Siparişler Kapatıldı" shown; the window resets
};

// The two ERP statements for one order line, run on the ERP's query object.
void closeOrderLine(erp::Query& query, const db::Row& line);

class OrderClosing {
public:
    OrderClosing(db::Database& site, erp::ErpLibrary& erp, const shell::TProperties& properties,
                 const shell::TProgramUser& user, Interaction& interaction);

    ClosingOutcome close(const ClosingRequest& request);

private:
    db::Database& site_;
    erp::ErpLibrary& erp_;
    const shell::TProperties& properties_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
};

} // namespace trelvanto::waybills
