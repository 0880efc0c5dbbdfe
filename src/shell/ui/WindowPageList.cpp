// The one list of the main window's pages, in the order the window runs their steps. A new page
// is a class with the WindowPage interface in its subsystem's ui/ folder and a line here; the
// main window itself does not change.
#include "accounts/ui/AccountsWindowPage.h"
#include "accounts/ui/CollectionsWindowPage.h"
#include "accounts/ui/DueDatesWindowPart.h"
#include "accounts/ui/StatementPage.h"
#include "analysis/ui/AnalysisWindowPage.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketPage.h"
#include "basket/ui/BasketWindowPage.h"
#include "basket/ui/TrackingWindowPage.h"
#include "catalogue/SearchLogPage.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "catalogue/ui/SearchWindowPage.h"
#include "content/ui/ErrorReportingWindowPage.h"
#include "customer/ui/CustomerWindowPart.h"
#include "equivalents/ui/EquivalentsWindowPage.h"
#include "invoices/ui/InvoicesWindowPage.h"
#include "notices/ui/NoticesWindowPage.h"
#include "orders/ui/ApprovalPage.h"
#include "orders/ui/ApprovalWindowPage.h"
#include "pages/ui/DeclaredWindowPage.h"
#include "placement/ui/ReturnsWindowPage.h"
#include "product/ProductPages.h"
#include "product/ui/ProductWindowPage.h"
#include "shell/DataModule.h"
#include "shell/ui/WindowPage.h"
#include "waybills/ui/WaybillsWindowPage.h"

namespace trelvanto::shell {

db::Database* WindowContext::site() const {
    return data.dbSirket.get();
}

void registerWindowPages(PageRegistry& registry, WindowContext& context) {
    // The search page comes first: it is the home page that refreshes for a customer change
    // when the page in view does not.
    auto& search = registry.add<catalogue::ui::SearchWindowPage>(context);
    auto& customers = registry.add<customer::ui::CustomerWindowPart>(context, search.page());
    auto& basketPart =
        registry.add<basket::ui::BasketWindowPage>(context, search.page(), customers);
    registry.add<placement::ui::ReturnsWindowPage>(context);
    registry.add<accounts::ui::DueDatesWindowPart>(context);
    auto& approval = registry.add<orders::ui::ApprovalWindowPage>(context);
    registry.add<pages::ui::DeclaredWindowPage>(context, catalogue::searchLogPage());
    // The error capture, the error report and the version check.
    auto& errors =
        registry.add<content::ui::ErrorReportingWindowPage>(context, context.programVersion);
    QObject::connect(&approval.page(), &orders::ui::ApprovalPage::errorExplanationRequested,
                     &errors, &content::ui::ErrorReportingWindowPage::showErrorExplanation);
    QObject::connect(&errors, &content::ui::ErrorReportingWindowPage::orderRetried,
                     &approval.page(), &orders::ui::ApprovalPage::reload);
    // The follow list and the order lists: "Takip Listesine Ekle" of the catalogue grid, their
    // products into the add-to-basket entry, and the basket read again when they wrote to it.
    auto& tracking = registry.add<basket::ui::TrackingWindowPage>(context, search.page());
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::followListRequested, &tracking,
                     &basket::ui::TrackingWindowPage::addRowToFollowList);
    QObject::connect(&tracking, &basket::ui::TrackingWindowPage::addToBasketRequested,
                     &basketPart.adder(), &basket::ui::AddToBasket::siparisEkle);
    QObject::connect(&tracking, &basket::ui::TrackingWindowPage::basketChanged, &basketPart.page(),
                     [page = &basketPart.page()] {
                         if (page->isVisible())
                             page->refresh();
                     });
    // The account statement, aging and cheque warning; visits and collections. The approval
    // list's aging command opens the aging report.
    auto& accountPages = registry.add<accounts::ui::AccountsWindowPage>(context);
    registry.add<accounts::ui::CollectionsWindowPage>(context);
    QObject::connect(&approval.page(), &orders::ui::ApprovalPage::agingRequested, &accountPages,
                     &accounts::ui::AccountsWindowPage::showAgingReport);
    QObject::connect(&customers, &customer::ui::CustomerWindowPart::statementClearRequested,
                     &accountPages, &accounts::ui::AccountsWindowPage::clearStatement);
    // Equivalent and complementary products: the catalogue grid, the basket's "M" column and the
    // order balances open the equivalents; the office tools of "İşlemler".
    auto& equivalentsPart =
        registry.add<equivalents::ui::EquivalentsWindowPage>(context, search.page());
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::equivalentsRequested,
                     &equivalentsPart, &equivalents::ui::EquivalentsWindowPage::openEquivalents);
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::complementaryRequested,
                     &equivalentsPart, &equivalents::ui::EquivalentsWindowPage::openComplementary);
    QObject::connect(&basketPart.page(), &basket::ui::BasketPage::equivalentsRequested,
                     &equivalentsPart, &equivalents::ui::EquivalentsWindowPage::openEquivalents);
    QObject::connect(&tracking, &basket::ui::TrackingWindowPage::equivalentsRequested,
                     &equivalentsPart, &equivalents::ui::EquivalentsWindowPage::openEquivalents);
    QObject::connect(&equivalentsPart, &equivalents::ui::EquivalentsWindowPage::basketChanged,
                     &basketPart.page(), [page = &basketPart.page()] {
                         if (page->isVisible())
                             page->refresh();
                     });
    // Banners, footer, scrolling text, announcements, the pending-order notifier and requests.
    auto& notices = registry.add<notices::ui::NoticesWindowPage>(context, approval.page());
    QObject::connect(
        &notices, &notices::ui::NoticesWindowPage::catalogueSearchRequested, &search.page(),
        [&context, page = &search.page()](const QString& text, const QString& brand) {
            context.host.showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
            page->searchFor(text, brand);
        });
    QObject::connect(&notices, &notices::ui::NoticesWindowPage::searchBoxesClearRequested,
                     &search.page(), &catalogue::ui::SearchPage::clearSearchBoxes);
    // Pictures, OEM numbers, catalogues, web catalogue, OEM prices, suppliers, shortcuts, the
    // calculator and the search-word corrections; the critical stock report.
    auto& product =
        registry.add<product::ui::ProductWindowPage>(context, search.page(), basketPart.adder());
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::picturesRequested, &product,
                     &product::ui::ProductWindowPage::showSearchRowPictures);
    QObject::connect(search.page().panel(), &catalogue::ui::SearchPanel::supplierListRequested,
                     &product, &product::ui::ProductWindowPage::showSupplierList);
    QObject::connect(&basketPart.page(), &basket::ui::BasketPage::picturesRequested, &product,
                     &product::ui::ProductWindowPage::showRowPictures);
    QObject::connect(&basketPart.adder(), &basket::ui::AddToBasket::picturesRequested, &product,
                     &product::ui::ProductWindowPage::showPictures);
    registry.add<pages::ui::DeclaredWindowPage>(context, product::criticalStockPage());
    // The analysis pages and the stock movement windows of the catalogue grid (Ctrl+Q, Ctrl+W);
    // their products into the add-to-basket entry.
    auto& analysisPart = registry.add<analysis::ui::AnalysisWindowPage>(context);
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::stockMovementsRequested,
                     &analysisPart, &analysis::ui::AnalysisWindowPage::showStockMovements);
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::customerStockMovementsRequested,
                     &analysisPart, &analysis::ui::AnalysisWindowPage::showCustomerStockMovements);
    QObject::connect(&analysisPart, &analysis::ui::AnalysisWindowPage::addToBasketRequested,
                     &basketPart.adder(), &basket::ui::AddToBasket::siparisEkle);
    // Waybills from orders, closing orders and balance requests: the waybill question after a
    // single transfer, "Sevke Hazır" and the catalogue grid's order-balance dialogs.
    auto& waybillsPart = registry.add<waybills::ui::WaybillsWindowPage>(context, tracking);
    QObject::connect(&approval.page(), &orders::ui::ApprovalPage::waybillRequested, &waybillsPart,
                     &waybills::ui::WaybillsWindowPage::openWaybillFor);
    QObject::connect(&analysisPart, &analysis::ui::AnalysisWindowPage::waybillRequested,
                     &waybillsPart, &waybills::ui::WaybillsWindowPage::openWaybillFor);
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::orderBalancesByStockRequested,
                     &waybillsPart, &waybills::ui::WaybillsWindowPage::showOrderBalancesByStock);
    QObject::connect(&search.page(), &catalogue::ui::SearchPage::orderBalancesByCustomerRequested,
                     &waybillsPart, &waybills::ui::WaybillsWindowPage::showOrderBalancesByCustomer);
    // Invoices, waybills, BA/BS, bank accounts and the virtual-POS area; the statement's invoice
    // movements open the invoice detail.
    auto& invoicesPart = registry.add<invoices::ui::InvoicesWindowPage>(context);
    QObject::connect(&accountPages.statementPage(),
                     &accounts::ui::StatementPage::invoiceDetailRequested, &invoicesPart,
                     &invoices::ui::InvoicesWindowPage::showInvoiceDetail);
    // Order placement's payment redirect shows the POS page without a second payment request.
    QObject::connect(&basketPart, &basket::ui::BasketWindowPage::paymentPageRequested,
                     &invoicesPart, [page = &invoicesPart] { page->showPaymentPage(QUrl()); });
    QObject::connect(&basketPart, &basket::ui::BasketWindowPage::paymentAddressReady, &invoicesPart,
                     &invoices::ui::InvoicesWindowPage::openPaymentAddress);

    // The product actions of the analysis pages and of the equivalents dialog.
    QObject::connect(&analysisPart, &analysis::ui::AnalysisWindowPage::picturesRequested, &product,
                     &product::ui::ProductWindowPage::showRowPictures);
    QObject::connect(&analysisPart, &analysis::ui::AnalysisWindowPage::equivalentsRequested,
                     &equivalentsPart, &equivalents::ui::EquivalentsWindowPage::openEquivalents);
    QObject::connect(&analysisPart, &analysis::ui::AnalysisWindowPage::invoiceDetailRequested,
                     &invoicesPart, &invoices::ui::InvoicesWindowPage::openInvoiceDetail);
    QObject::connect(&equivalentsPart, &equivalents::ui::EquivalentsWindowPage::picturesRequested,
                     &product, &product::ui::ProductWindowPage::showRowPictures);
    QObject::connect(&equivalentsPart,
                     &equivalents::ui::EquivalentsWindowPage::stockMovementsRequested,
                     &analysisPart, &analysis::ui::AnalysisWindowPage::showStockMovements);
    QObject::connect(&equivalentsPart,
                     &equivalents::ui::EquivalentsWindowPage::customerStockMovementsRequested,
                     &analysisPart, &analysis::ui::AnalysisWindowPage::showCustomerStockMovements);
}

} // namespace trelvanto::shell
