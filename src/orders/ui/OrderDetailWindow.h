#pragma once
// The order detail window TFrmSiparisDetay ("Sipariş Detay"), opened modally by the approval
// list for one order. It binds its controls to orders/OrderDetail.h and runs the transfer of
// orders/OrderTransfer.h; no rule lives here.
//
// Controls: grpSiparisBilgileri "Sipariş Bilgileri" (read-only: edtSipNo, edtCariKodu,
// edtCariIsim, edtTarih, edtPlasiyermi, edtPlasiyerKodu, edtSiparisNot, cmbSevkTipi,
// edtSevkFirma); edtSubeKodu and edtDepoKodu ("Şube / Depo "); grpFinans "Finans" (edtBorc,
// edtAlacak, edtBakiye, edtPuan, btnYaslandirma with the hint "Borç Yaşlandırma Listesi"); the
// lines grid grdSiparisDetay with its popup pmSiparisDetay (mmSatirSil "Satir Sil");
// grpAltToplamlar "Alt Toplamlar" (edtBrutTutar, edtIskonto, edtAraToplam, edtKdv,
// edtGenelToplam); grpNetsisBilgi "Netsis Bilgi Ekranı" (edtSiparisNo, dtSipTarih, chkBasim,
// edtSeriNo, cmbPlasiyer with lblPlasiyer); edtCevap "Cevap"; btnNetsiseAktar, btnSiparisSil,
// btnMuhasebeOnay. GUI thread only.
#include "orders/OrderDetail.h"
#include "orders/OrderTransfer.h"
#include "orders/ui/ErrorReport.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::orders::ui {

// What the window works with. The references must outlive the window.
struct OrderWindowServices {
    db::Database& site;
    const shell::TProperties& properties;
    const shell::TProgramUser& user;
    Interaction& interaction;
    const Clock& clock;
};

// What the host gives the window beyond the services; each may be empty.
struct OrderDetailSeams {
    // The ERP for "Netsis'e Aktar"; null: the command does nothing.
    erp::ErpLibrary* erp = nullptr;
    // The windows around a transfer (the waybill question's window).
    TransferPorts transferPorts;
    // The customer's aging report (the finance button, and before an accounting approval when
    // the site asks for it); empty: nothing is shown.
    std::function<void(const QString& cariKodu)> showAging;
    // Runs the line editor; empty: exec().
    std::function<int(QDialog&)> runDialog;
    // Errors of the line, approval and deletion statements.
    ErrorCapture errorCapture;
};

class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    TFrmSiparisDetay(OrderWindowServices services, OrderDetailSeams seams, int siparisNo,
                     QWidget* parent = nullptr);
    ~TFrmSiparisDetay() override;

    // The set-up on show (runs once; showing the window runs it when it has not run yet): the
    // transfer boxes, the order with its lines, totals, balance and grade, then the buttons and
    // the sales-rep choice. False when the load failed: the window shows what was read and
    // skips the rest of its set-up.
    bool load();

    // --- commands ---
    void netsiseAktar();    // "Netsis'e Aktar"
    void siparisSil();      // "Siparişi Sil"
    void muhasebeOnay();    // "Muhasebe Onay"
    void satirSil();        // "Satir Sil" on the focused line
    void editFocusedLine(); // a double-click on a line, when line edits are allowed
    void yaslandirma();     // the finance button

    const OrderDetail& detail() const { return detail_; }
    grid::ui::GridView* grid() const { return grid_; }
    QMenu* contextMenu() const { return popup_; }
    // How the last "Netsis'e Aktar" ended; none before the first.
    std::optional<TransferOutcome> transferOutcome() const { return transferOutcome_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QVBoxLayout* page);
    void buildLines(QVBoxLayout* page);
    void buildTransferBoxes(QVBoxLayout* page);
    void bindOrder();
    void bindFigures();
    void report(const std::exception& error);
    QString cariKodu() const;

    OrderWindowServices services_;
    OrderDetailSeams seams_;
    OrderDetail detail_;
    int siparisNo_;
    bool setUpDone_ = false;
    std::optional<TransferOutcome> transferOutcome_;

    QHash<QString, QLineEdit*> fields_; // read-only boxes by the order column they show
    QComboBox* sevkTipi_ = nullptr;
    QSpinBox* sube_ = nullptr;
    QSpinBox* depo_ = nullptr;
    QLineEdit* borc_ = nullptr;
    QLineEdit* alacak_ = nullptr;
    QLineEdit* bakiye_ = nullptr;
    QLineEdit* puan_ = nullptr;
    grid::ui::GridView* grid_ = nullptr;
    QMenu* popup_ = nullptr;
    QLineEdit* siparisNoBox_ = nullptr;
    QDateEdit* tarih_ = nullptr;
    QCheckBox* basim_ = nullptr;
    QLineEdit* seriNo_ = nullptr;
    QComboBox* plasiyer_ = nullptr;
    QWidget* plasiyerLabel_ = nullptr;
    QLineEdit* cevap_ = nullptr;
    QPushButton* aktar_ = nullptr;
    QPushButton* sil_ = nullptr;
    QPushButton* onay_ = nullptr;
};

} // namespace trelvanto::orders::ui
