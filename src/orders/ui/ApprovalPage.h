#pragma once
// The office's order approval page "Sipariş Onay": the buttons "Sipariş Aç", "Yenile" and
// "Kilitle / Aç", the boxes "Ses", "Mesaj" and "Kilitliler Gelmesin" (all three checked at
// start), and the read-only multi-select grid of the waiting orders with incremental search,
// its footer and its popup ("Hata  Göster", "Netsis'e Aktar ve Yazdır"). A double-click does
// what "Sipariş Aç" does. The rules are orders/ApprovalList.h, the windows it opens
// OrderDetailWindow.h and OrderLockDialog.h, the list transfer orders/OrderTransfer.h.
//
// Controls: btnSiparisAc, btnYenile, btnKilit, chkSes, chkMesaj, chkKilit,
// grdSiparisOnay; popup pmSiparisOnay with mmHataGoster and mmNetsiseAktarYazdir. GUI thread
// only.
#include "db/RecordSet.h"
#include "orders/OrderTransfer.h"
#include "orders/ui/ErrorReport.h"

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QDialog;
class QMenu;

namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::orders::ui {

struct ApprovalPageServices {
    // The site connection, asked for at each use (sign-in and reconnection replace it); null
    // while there is none.
    std::function<db::Database*()> site;
    const shell::TProperties& properties;
    const shell::TProgramUser& user;
    Interaction& interaction;
    const Clock& clock;
    // The ERP of the transfers; null: the transfers do nothing.
    std::shared_ptr<erp::ErpLibrary> erp;
};

class ApprovalPage : public QWidget {
    Q_OBJECT
public:
    explicit ApprovalPage(ApprovalPageServices services, QWidget* parent = nullptr);
    ~ApprovalPage() override;

    // --- what the host provides (empty: nothing happens, or the default named) ---
    // "Hata  Göster": the explanation of a failed transfer for the focused row.
    std::function<void(const db::Row& row)> showError;
    // The application's modal-begin and modal-end handlers: false detaches them for the whole
    // of "Sipariş Aç", true attaches them again (also after an error).
    std::function<void(bool attached)> modalHandlers;
    // The windows around the transfers: the waybill after a single transfer, the wait window
    // and the list's refresh timer around the list transfer.
    TransferPorts transferPorts;
    // The customer's aging report for the detail window.
    std::function<void(const QString& cariKodu)> showAging;
    // Runs the detail window and the lock dialog; empty: exec().
    std::function<int(QDialog&)> runDialog;
    // Errors of commands; empty: a warning with "Hata : " and the error text.
    ErrorCapture errorCapture;
    // Whether showing the page reads the list again (true once signed in); empty: never.
    std::function<bool()> reloadOnShow;

    // --- commands ---
    // "EXEC ap_BekleyenSiparis :KILIT" with the box "Kilitliler Gelmesin" (the refresh timer
    // and "Yenile"); the focused order stays focused when it is still listed.
    void reload();
    void siparisAc();     // "Sipariş Aç" and a double-click
    void kilitleAc();     // "Kilitle / Aç"
    void hataGoster();    // "Hata  Göster"
    void aktarVeYazdir(); // "Netsis'e Aktar ve Yazdır" over the selected rows

    // The rows as read (the grid shows the state column as its text).
    const db::RecordSet& rows() const { return rows_; }
    grid::ui::GridView* grid() const { return grid_; }
    QMenu* contextMenu() const { return popup_; }
    QCheckBox* soundBox() const { return ses_; }      // "Ses"
    QCheckBox* messageBox() const { return mesaj_; }  // "Mesaj"
    QCheckBox* lockedBox() const { return kilitli_; } // "Kilitliler Gelmesin"

Q_SIGNALS:
    // The list was read again.
    void reloaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database* site() const;
    void load(bool kilitlilerGelmesin);
    int runModal(QDialog& dialog);
    void report(const std::exception& error);

    ApprovalPageServices services_;
    QTemporaryDir iconDir_;
    db::RecordSet rows_;
    bool lastKilit_ = true;
    grid::ui::GridView* grid_ = nullptr;
    QMenu* popup_ = nullptr;
    QCheckBox* ses_ = nullptr;
    QCheckBox* mesaj_ = nullptr;
    QCheckBox* kilitli_ = nullptr;
};

} // namespace trelvanto::orders::ui
