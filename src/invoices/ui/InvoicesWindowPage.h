#pragma once
// Invoices, waybills and POS payments as a part of the main window:
//  * the lists "Bekleyen İrsaliyeler", "Sanal POS Raporu", "BA / BS", "Banka Hesapları" and
//    "Pos Makbuzları" (invoices/InvoicePages.h); the last three read their rows when they come
//    into view;
//  * the invoice detail TFrmFaturaDetay, from the pending waybills and from the account
//    statement (showInvoiceDetail, connected in the window's page list);
//  * the card receipt of "Pos Makbuzları" in the print preview;
//  * the virtual-POS area: "Sanal Pos Duyuru" (the site's POS_IMAGE), "Sanal Pos İşlem" (a
//    payment request and its payment page whenever it comes into view or on "Sayfayı Yenile"),
//    "Sanal Pos 2" (made visible by the start-up step secondPosPage when the site has the second
//    payment system) and "Pos Makbuzları"; the "Sanal Pos" button opens it on "Pos Makbuzları";
//  * TimerPos: the office's payment notifications (notification sound and desktop alert).
// GUI thread only.
#include "invoices/InvoiceDetail.h"
#include "invoices/PosPayments.h"
#include "pages/PageSpec.h"
#include "shell/ui/WindowPage.h"

#include <QUrl>
#include <memory>

class QLabel;
class QPushButton;

namespace trelvanto::pages::ui {
class DeclaredPage;
}
namespace trelvanto::web::ui {
class WebView;
}
namespace trelvanto::notices::ui {
class NotificationPlayer;
}

namespace trelvanto::invoices::ui {

class LinkOpener;
class TFrmFaturaDetay;

class InvoicesWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    // `links` receives the addresses that leave the program; null: the system's browser.
    explicit InvoicesWindowPage(shell::WindowContext& context,
                                std::shared_ptr<LinkOpener> links = {});
    ~InvoicesWindowPage() override;

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;
    void applySiteSettings(const shell::MainWindowSettings& settings) override;

    pages::ui::DeclaredPage& pendingWaybills() const { return *pendingWaybills_; }
    pages::ui::DeclaredPage& virtualPosReport() const { return *virtualPosReport_; }
    pages::ui::DeclaredPage& baBs() const { return *baBs_; }
    pages::ui::DeclaredPage& bankAccounts() const { return *bankAccounts_; }
    pages::ui::DeclaredPage& posReceipts() const { return *posReceipts_; }
    web::ui::WebView& paymentView() const { return *posView_; }

    // The detail window of a document, read and filled, not yet shown; null (the error reported)
    // when the document cannot be read or there is no connection.
    std::unique_ptr<TFrmFaturaDetay> createInvoiceDetail(const DocumentKey& key,
                                                         const QString& customerName);

public Q_SLOTS:
    // The account statement's double-click on an invoice movement: the document of the customer
    // acted for, named as the main window shows it. Modal.
    void showInvoiceDetail(const QString& belgeNo, const QDate& tarih);
    // Any opener: the document of `cariKodu` with the name `cariIsim`. Modal.
    void openInvoiceDetail(const QString& belgeNo, const QString& cariKodu, const QDate& tarih,
                           const QString& cariIsim);
    // The card receipt of a row of "Pos Makbuzları" in the print preview.
    void showReceipt(const trelvanto::db::Row& row);
    // Order placement's payment redirection: shows "Sanal Pos İşlem" marked so that it records
    // no payment request of its own, with `address` in its embedded browser (where the platform
    // and the site embed it; else the system's browser has it already).
    void showPaymentPage(const QUrl& address);
    // Order placement's payment address: the system's browser when the site sends payments
    // there, else the embedded browser of "Sanal Pos İşlem" (itself falling back to the system's
    // browser where nothing can be embedded).
    void openPaymentAddress(const QUrl& address);
    // "Sanal Pos İşlem" coming into view or "Sayfayı Yenile".
    void requestPaymentPage();
    // "Sanal Pos 2" coming into view or its "Sayfayı Yenile"; errors are ignored.
    void loadSecondPaymentPage();
    // TimerPos: one look for payments the office has not been told of; errors are ignored.
    std::optional<PaymentNotice> checkPaymentNotices();

Q_SIGNALS:
    // A payment notification was raised (after the sound and the desktop alert).
    void paymentNoticeRaised(const QString& message, const QString& count);
    // A payment page address went to the system's browser or the embedded one.
    void paymentPageOpened(const QUrl& address, bool embedded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    pages::ui::DeclaredPage* makePage(pages::PageSpec spec);
    void openPayment(const QUrl& address, web::ui::WebView& view);
    void pageCameIntoView(QObject* page);

    shell::WindowContext& context_;
    std::shared_ptr<LinkOpener> links_;
    std::shared_ptr<bool> allCustomers_;
    pages::ui::DeclaredPage* pendingWaybills_;
    pages::ui::DeclaredPage* virtualPosReport_;
    pages::ui::DeclaredPage* baBs_;
    pages::ui::DeclaredPage* salesSupportBaBs_;
    pages::ui::DeclaredPage* bankAccounts_;
    pages::ui::DeclaredPage* posReceipts_;
    QWidget* posAnnouncement_;
    QLabel* posPicture_;
    QWidget* posPage_;
    web::ui::WebView* posView_;
    QLabel* posNote_;
    QPushButton* btnPos_;
    QWidget* secondPage_;
    web::ui::WebView* secondView_;
    notices::ui::NotificationPlayer* player_ = nullptr;
    bool placementMark_ = false; // set by showPaymentPage, cleared by the next showing
};

} // namespace trelvanto::invoices::ui
