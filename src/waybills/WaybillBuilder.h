#pragma once
// "İrsaliye Oluştur": the selected open ERP order lines become one ERP waybill (document kind
// 2) with every header and line value, in one command:
//   checks (focus, selection, something to deliver) → confirmation → a transaction on the site
//   connection → ERP kernel and company for the branch → the number (drawn from the series when
//   the box is empty and the site draws numbers) → header → one line per selected row with
//   something to deliver, in selection order, each deleting its tb_siparis_temp row and closing
//   its "SEVK" request when the lines came from the requests → save → commit → print.
// An ERP or database error from the kernel to the commit rolls the site back and shows
// "Netsis Uyari Mesajı: %s"; the window is reset then as after success. GUI thread only.
#include "db/RecordSet.h"

#include <QDate>
#include <QList>
#include <optional>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::erp {
class ErpLibrary;
}
namespace trelvanto::shell {
class TProgramUser;
class TProperties;
} // namespace trelvanto::shell

namespace trelvanto::waybills {

// How a saved waybill is printed (the window's part): the control sheet of this system, or the
// ERP's own print. Errors are thrown; the maker reports them.
class WaybillPrinting {
public:
    virtual ~WaybillPrinting() = default;
    // "S İ P A R İ Ş  K O N T R O L  F İ Ş İ" for the waybill.
    virtual void controlSheet(const QString& number, const QString& customer) = 0;
};

// The window's state at the press of the button.
struct WaybillRequest {
    bool listed = false;                 // the lines query is open
    db::RecordSet rows;                  // what it shows
    QList<int> selected;                 // rows of `rows`, in selection order
    QString customer;                    // the customer box
    QString number;                      // the waybill-number box
    QString series;                      // the series box
    QDate date;                          // the date box
    bool print = false;                  // "Basım"
    int branch = 0;                      // the branch combo
    bool fromRequests = false;           // "Sipariş Bakiye İşlemlerindekini getir"
    std::optional<db::Row> card;         // the customer card read when the customer box was left
    std::optional<db::Row> explanations; // the ACIK1..ACIK14 read after the listing
};

enum class WaybillOutcome {
    FocusOrderNumber, // the listing is empty
    FocusCustomer,    // no customer
    FocusNumber,      // a waybill number of 1 to 14 characters
    Refused,          // a caution was shown (no selection, nothing to deliver)
    Declined,         // "Hayır" to the confirmation
    Aborted,          // the ERP kernel could not be made (its caution was shown)
    Failed,           // the ERP or the database failed: rolled back, warning shown, reset
    Saved,            // saved, committed (and printed): reset
};

struct WaybillResult {
    WaybillOutcome outcome = WaybillOutcome::Refused;
    QString number; // the saved waybill's number
    // Whether the window is reset (boxes emptied, date today, listing closed).
    bool resets() const {
        return outcome == WaybillOutcome::Saved || outcome == WaybillOutcome::Failed;
    }
};

// The quantity a row carries: KESILECEKMIK, or 0 when it is not above 0.
double deliverable(const db::Row& row);

class WaybillMaker {
public:
    // Everything must outlive the maker; `printing` is used when "Basım" is set and the site
    // prints its own control sheet (IrsaliyeOzelBasim).
    WaybillMaker(db::Database& site, erp::ErpLibrary& erp, const shell::TProperties& properties,
                 const shell::TProgramUser& user, Interaction& interaction, const Clock& clock,
                 WaybillPrinting& printing);

    WaybillResult make(const WaybillRequest& request);

private:
    db::Database& site_;
    erp::ErpLibrary& erp_;
    const shell::TProperties& properties_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    const Clock& clock_;
    WaybillPrinting& printing_;
};

// Closes one balance request: durum 'K', the closing user and the server's time.
void closeBalanceRequest(db::Database& site, qlonglong incKeyNo, const QString& plasiyerKodu);

} // namespace trelvanto::waybills
