// The one list of the main window's pages, in the order the window runs their steps. A new page
// is a class with the WindowPage interface in its subsystem's ui/ folder and a line here; the
// main window itself does not change.
#include "accounts/ui/AccountsWindowPage.h"
#include "accounts/ui/CollectionsWindowPage.h"
#include "accounts/ui/DueDatesWindowPart.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketPage.h"
#include "basket/ui/BasketWindowPage.h"
#include "basket/ui/TrackingWindowPage.h"
#include "catalogue/SearchLogPage.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchWindowPage.h"
#include "content/ui/ErrorReportingWindowPage.h"
#include "customer/ui/CustomerWindowPart.h"
#include "orders/ui/ApprovalPage.h"
#include "orders/ui/ApprovalWindowPage.h"
#include "pages/ui/DeclaredWindowPage.h"
#include "placement/ui/ReturnsWindowPage.h"
#include "shell/DataModule.h"
#include "shell/ui/WindowPage.h"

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
}

} // namespace trelvanto::shell
