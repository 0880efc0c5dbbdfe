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

#include <QMetaMethod>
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
    // Whether the session is open: showing the page reads the list again then; empty: never.
    std::function<bool()> sessionOpen;
};

class ApprovalPage : public QWidget {
    Q_OBJECT
public:
    explicit ApprovalPage(ApprovalPageServices services, QWidget* parent = nullptr);
    ~ApprovalPage() override;

    // Runs the detail window and the lock dialog; empty: exec().
    std::function<int(QDialog&)> runDialog;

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
    // "Hata  Göster": the explanation of a failed transfer for the focused row. The entry shows
    // only when something is connected.
    void errorExplanationRequested(const db::Row& row);
    // The customer's aging report (the detail window's finance button, and before an accounting
    // approval when the site asks for it). Without a receiver the button is not shown.
    void agingRequested(const QString& cariKodu);
    // After a single transfer with IsIrsaliye: the waybill window for the customer. Without a
    // receiver the waybill question is not asked.
    void waybillRequested(const QString& cariKodu);
    // The application's modal-begin and modal-end handlers: false detaches them for the whole
    // of "Sipariş Aç", true attaches them again (also after an error).
    void modalDimmingChanged(bool attached);
    // The list transfer's long work (the wait window).
    void busyChanged(bool busy);
    // The list's refresh timer: off during the list transfer, on after.
    void refreshTimerWanted(bool on);
    // A command failed; without a receiver the error shows as a warning with its text.
    void errorOccurred(const std::exception& error);

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database* site() const;
    void load(bool kilitlilerGelmesin);
    int runModal(QDialog& dialog);
    void report(const std::exception& error);
    // The transfers' ports as this page's signals; the waybill only when connected.
    TransferPorts transferPorts();
    ErrorCapture errorCapture();
    void updateEntries();
    bool connected(const QMetaMethod& signal) const { return isSignalConnected(signal); }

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
