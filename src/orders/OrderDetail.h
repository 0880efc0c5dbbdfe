#pragma once
// The order detail window TFrmSiparisDetay without its widgets: what it loads for one order,
// what it shows beside it, and its commands. The window binds its controls to the loaded state
// and runs the commands; every question and message goes through the Interaction port.
// GUI thread (the site connection's thread).
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"
#include "orders/OrderCommand.h"
#include "orders/OrderFigures.h"

#include <QDate>
#include <functional>
#include <optional>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::orders {

// The background of a line whose fourth discount is above 0: light red (255, 138, 138).
inline constexpr grid::Colour kFourthDiscountColour{255, 138, 138};
// The lines grid's row style: that colour when isk4 > 0; the default when it is 0 or cannot be
// read.
grid::CellStyle detailLineStyle(const db::Row& line);

// The controls of the "Netsis Bilgi Ekranı" group as the window opens.
struct TransferBoxes {
    QDate siparisTarihi; // dtSipTarih: today
    bool basim = false;  // "Basım": IsPrintCheck
    QString seriNo;      // edtSeriNo: SeriNo
};

class OrderDetail {
public:
    // The references must outlive the object.
    OrderDetail(db::Database& site, const shell::TProperties& properties,
                const shell::TProgramUser& user, Interaction& interaction, const Clock& clock);

    // On show: sets the transfer boxes and loads the order. With lines the order's branch is
    // kept, the balance and the grade are filled and the set-up goes on (delete button,
    // approval button, sales-rep choice). Without lines the load fails silently; on an error
    // the caution "Sipariş Açılamadı : " + the text is shown. False when the load failed: the
    // window stays open with what was read and without the rest of its set-up.
    bool open(int siparisNo);

    int siparisNo() const { return siparisNo_; }
    bool loaded() const { return loaded_; }
    const TransferBoxes& transferBoxes() const { return boxes_; }
    // The order record (OrderRecord.h) and its lines; empty before open or after a failure.
    const std::optional<db::Row>& order() const { return order_; }
    const db::RecordSet& lines() const { return lines_; }
    int branch() const { return branch_; } // the order's SUBE_KODU, kept on load
    // "Borç", "Alacak", "Bakiye" and "PUAN"; none / empty until a successful load.
    const std::optional<CustomerBalance>& balance() const { return balance_; }
    const QString& grade() const { return grade_; }

    // Set-up after a successful load (all false otherwise).
    bool showDeleteButton() const;    // "Siparişi Sil": not for the brand "Zorvi"
    bool showApprovalButton() const;  // "Muhasebe Onay": MuhasebeOnay
    bool showRepresentatives() const; // sales-rep combo: IsPlasiyerChange
    db::RecordSet representatives();  // its list: ap_GetPlasiyer (PLASIYER_KODU, _ACIKLAMA)
    bool lineEditAllowed() const;     // double-click opens the line editor: SiparisDegisim
    bool lineDiscountsLocked() const; // SiparisIskontoDegistiremesin

    // Posts the editable "Şube / Depo" boxes when they differ from the order; only while the
    // order is in the queue. Throws db::DbError.
    void postBranchAndWarehouse(int subeKodu, int depoKodu);

    // "Satir Sil" on a line: confirmation, delete, reload the lines and the totals; the grade is
    // recomputed afterwards in any case. Refused (with a message) once the order has left the
    // queue. Throws db::DbError.
    CommandResult deleteLine(int inckeyno);
    // After the line editor closed, whatever its outcome: the totals are recomputed, the lines
    // and the record reloaded and the grade recomputed. Throws db::DbError.
    void afterLineEdit();
    // "Muhasebe Onay": nothing when already given; with Yaslandirma `showAging` runs first; the
    // confirmation; then the approval. Done closes the window. Throws db::DbError.
    CommandResult approve(const std::function<void()>& showAging = {});
    // "Siparişi Sil": confirmation, then the deletion; refused for a transferred order. Done
    // closes the window. Throws db::DbError.
    CommandResult deleteOrder();

private:
    void reload();
    QString cariKodu() const;

    db::Database& site_;
    const shell::TProperties& properties_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    const Clock& clock_;
    int siparisNo_ = 0;
    bool loaded_ = false;
    TransferBoxes boxes_;
    std::optional<db::Row> order_;
    db::RecordSet lines_;
    int branch_ = 0;
    std::optional<CustomerBalance> balance_;
    QString grade_;
};

} // namespace trelvanto::orders
