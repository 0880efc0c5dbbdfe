#pragma once
// Waybills, closing and balance operations as a part of the main window:
//  * the tab "Sipariş Bakiye İşlemleri" (tabSiparisBakiyeIslem): the open balance requests,
//    "Yenile", "İşlemleri Kapat", "Excel'e Aktar"; a double-click opens the waybill window (SEVK)
//    or the closing window (IPTAL) for the request's customer, then the list is read again;
//  * the tab "Müşteri Sipariş Bakiyeleri" (tabMusteriSiparisBakiye) of the representatives;
//  * the office page "İşlemler" (tabIslemler): "Sipariş İrsaliyeleştirme", "Sipariş Kapatma",
//    "Marka Bazında Sipariş Kapatma";
//  * the command "Sipariş İşlemleri" (TfrmSiparisBakiyeIslem over the rows of "Sipariş
//    Bakiyeleri");
//  * the slots other parts connect to: the waybill window for a customer (the waybill question
//    after a single transfer, "Sevke Hazır"), the catalogue grid's order-balance dialogs.
// GUI thread only.
#include "db/RecordSet.h"
#include "shell/ui/WindowPage.h"

#include <memory>

namespace trelvanto::basket::ui {
class TrackingWindowPage;
}
namespace trelvanto::pages::ui {
class DeclaredPage;
}
namespace trelvanto::waybills {
class ErpConnection;
}

namespace trelvanto::waybills::ui {

class ControlSheetPrinter;
struct WaybillServices;

class WaybillsWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    // `tracking` gives the rows of "Sipariş Bakiyeleri" for "Sipariş İşlemleri".
    WaybillsWindowPage(shell::WindowContext& context, basket::ui::TrackingWindowPage& tracking);
    ~WaybillsWindowPage() override;

    pages::ui::DeclaredPage& requests() const { return *requests_; }
    pages::ui::DeclaredPage& customerBalances() const { return *customerBalances_; }

    void install() override;

public Q_SLOTS:
    // The waybill window "Sipariş Birleştirme" for a customer, modal: the customer box filled
    // and checked, "Sipariş Bakiye İşlemlerindekini getir" as given, the lines listed. The
    // dimmer's modal handlers are detached while it is shown. An empty code opens it empty.
    void openWaybill(const QString& cariKodu, bool fromRequests);
    // The same for a customer's own open lines (the check box cleared): what the waybill
    // question after a single transfer and a double-click on "Sevke Hazır" open.
    void openWaybillFor(const QString& cariKodu) { openWaybill(cariKodu, false); }
    // The closing windows, modal and empty (the first pre-filled like the waybill window).
    void openClosing(const QString& cariKodu = {}, bool fromRequests = false);
    void openBrandClosing();
    // "Stok Bazında Sipariş Bakiyelerini Göster" for a catalogue row (its STOK_KODU).
    void showOrderBalancesByStock(const db::Row& row);
    // "Cari Bazında Sipariş Bakiyelerini Göster" for the customer acted for.
    void showOrderBalancesByCustomer();
    // "Sipariş İşlemleri": the request dialog over the order-balance list's rows; without rows
    // in that list, the list is brought up and read first.
    void openBalanceRequests();
    // "İşlemleri Kapat" of the request list.
    void closeRequests();

private:
    std::optional<WaybillServices> services();
    void openRequest(const db::Row& row);
    void report(const std::exception& error);

    shell::WindowContext& context_;
    basket::ui::TrackingWindowPage& tracking_;
    std::shared_ptr<erp::ErpLibrary> erp_;
    std::unique_ptr<ErpConnection> erpConnection_;
    std::unique_ptr<ControlSheetPrinter> printer_;
    QWidget* requestsTab_;
    pages::ui::DeclaredPage* requests_;
    pages::ui::DeclaredPage* customerBalances_;
    QWidget* tools_;
};

} // namespace trelvanto::waybills::ui
