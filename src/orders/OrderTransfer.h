#pragma once
// Transfer of waiting orders into the ERP as customer-order documents: the single-order
// transfer of the detail window ("Netsis'e Aktar") and the list transfer of the approval list
// ("Netsis'e Aktar ve Yazdır").
//
// Exactly once. Each order is transferred as one unit on the site connection:
//   1. a transaction begins and the order is claimed by a conditional UPDATE (onaylanmis 'H' ->
//      'E'; the list also requires kilitli 'H') that must change exactly one row: a second
//      client, a deletion or a lock of the same order waits for this unit and then finds the
//      order no longer waiting;
//   2. the order and its lines are read under the claim; an ERP document that already carries
//      this order number in its header explanation is taken over instead of written again;
//   3. otherwise the document is built and saved, and its number is stored in entegre_no;
//   4. commit. Any failure rolls everything back: the order stays waiting.
// When the ERP keeps its tables in the site database (the table-backed ERP with no company
// database of its own), its save joins the transaction, so the document and the order's new
// state commit together. When the ERP is in another database, a crash between its save and the
// commit leaves a document whose order is still waiting; the next transfer of that order finds
// the document by step 2 and takes it over, so no order ever gets a second document.
//
// GUI thread (the site connection's thread); one ERP session per order, always closed.
#include "db/RecordSet.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>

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
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::orders {

// The detail window's "Netsis Bilgi Ekranı" and reply box at the moment of the transfer.
struct SingleTransferRequest {
    QString siparisNoBox{}; // edtSiparisNo: the ERP number typed in, or empty
    QDate tarih{};          // dtSipTarih
    bool basim = false;     // "Basım"
    QString seriNo{};       // edtSeriNo: the series for a drawn number
    QString plasiyerKodu{}; // the sales-rep combo (used when IsPlasiyerChange is set)
    QString cevap{};        // "Cevap"
};

enum class TransferOutcome {
    Stopped,          // a check refused (its caution shown); the window stays open
    FocusOrderNumber, // the order-number box holds neither 0 nor 15 characters: focus it
    Declined,         // the confirmation was declined; the window closes
    NotWaiting,  // "Sipariş sisteme aktarılmış tekrar aktaramazsınız.."; the window closes
    Transferred, // transferred (or an existing ERP document taken over); the window closes
    Failed,      // "Netsis Uyari Mesajı: %s" shown, everything rolled back; window stays
    Aborted,     // the ERP kernel could not be made (message of the session); silent end
};

struct SingleTransferResult {
    TransferOutcome outcome = TransferOutcome::Stopped;
    QString siparisNoBox; // the order-number box afterwards (a drawn or saved number)
    bool closesWindow() const {
        return outcome == TransferOutcome::Declined || outcome == TransferOutcome::NotWaiting ||
               outcome == TransferOutcome::Transferred;
    }
};

struct ListTransferResult {
    bool started = false;        // false: nothing selected, or the confirmation was declined
    QList<int> transferred;      // order numbers, in selection order
    QList<int> skipped;          // locked, deleted or transferred meanwhile: skipped silently
    bool stoppedByError = false; // an order failed; later selected orders were not touched
};

// What the windows around a transfer do; each may be empty.
struct TransferPorts {
    // After a single transfer with IsIrsaliye and "Evet" to the waybill question: the waybill
    // window for the customer, its "Stokları Getir" run, shown modally.
    std::function<void(const QString& cariKodu)> waybill;
    std::function<void(bool shown)> waitWindow;    // around the list transfer's work
    std::function<void(bool on)> listRefreshTimer; // off during the list transfer, on after
};

class OrderTransfer {
public:
    // The references must outlive the object.
    OrderTransfer(db::Database& site, erp::ErpLibrary& erp, const shell::TProperties& properties,
                  const shell::TProgramUser& user, Interaction& interaction, const Clock& clock,
                  TransferPorts ports = {});

    // "Netsis'e Aktar" for the order on the detail window. The caller posts pending branch and
    // warehouse edits first (OrderDetail::postBranchAndWarehouse).
    SingleTransferResult transferOne(int siparisNo, const SingleTransferRequest& request);

    // "Netsis'e Aktar ve Yazdır" for the selected rows of the approval list, in selection order
    // (each row needs siparis_no and kilitli). Drawn numbers of the series SeriNo, today's date,
    // always printed. The caller refreshes the list afterwards.
    ListTransferResult transferList(const QList<db::Row>& selectedRows);

private:
    struct Unit;
    enum class UnitEnd { Done, NotWaiting, Aborted };
    // Steps 1 to 4 of the unit for one order; throws erp::ErpError or db::DbError after
    // rolling back.
    UnitEnd transferUnit(Unit& unit);

    db::Database& site_;
    erp::ErpLibrary& erp_;
    const shell::TProperties& properties_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    const Clock& clock_;
    TransferPorts ports_;
};

} // namespace trelvanto::orders
