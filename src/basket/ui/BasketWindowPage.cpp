/*
 * Wires the basket into the main window. The constructor creates a single AddToBasket that serves
 * the catalogue's add requests and the basket page's add requests. It also creates the BasketPage
 * with its services, wires order placement onto the page, and lays out the quick-customer panel
 * and the page side by side in one container. install hands that container to the page host as
 * tabSepet, then adds the window actions, the shared toolbar items, the site settings and the
 * rights. The other overrides pass window events (start-up steps, settings, rights, page shown,
 * customer change, the close check) to the page, and the page-specific ones act only for tabSepet.
 */
#include "basket/ui/BasketWindowPage.h"

#include "basket/AddToBasketForm.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketPage.h"
#include "catalogue/layout/GridValues.h"
#include "catalogue/ui/SearchPage.h"
#include "common/ui/WebLinkOpener.h"
#include "customer/ui/CustomerLookupDialog.h"
#include "customer/ui/CustomerWindowPart.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "placement/ui/PlacementWiring.h"
#include "shell/DataModule.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMetaMethod>

namespace trelvanto::basket::ui {

namespace {

const QString kBasketPage = QStringLiteral("tabSepet");

} // namespace

BasketWindowPage::BasketWindowPage(shell::WindowContext& context,
                                   catalogue::ui::SearchPage& searchPage,
                                   customer::ui::CustomerWindowPart& customers)
    : context_(context), search_(searchPage), customers_(customers) {
    // Asks the context at each call rather than holding a pointer, so a replaced site connection
    // is picked up.
    auto site = [&context]() { return context.site(); };
    shell::PageHost& host = context.host;
    auto report = [&host](const std::exception& error) { host.reportError(error); };

    // The add-to-basket entry shows the prices and stores the catalogue grid shows.
    adder_ = new AddToBasket(
        {site, context.properties, context.user, context.interaction, context.stokBilgi,
         [&searchPage] { return CatalogueColumnsShown::from(searchPage.gridLayout()); }},
        host.dialogParent());
    AddToBasket* adder = adder_;
    connect(adder, &AddToBasket::errorOccurred, this, report);
    // Requests from the catalogue grid and from the basket page both end in the same adder, so
    // every list adds to the basket the same way.
    connect(&searchPage, &catalogue::ui::SearchPage::addToBasketRequested, adder,
            [adder](const QString& stokKodu, const QString& origin) {
                adder->siparisEkle(stokKodu, origin);
            });

    page_ = new BasketPage({site, context.properties, context.user, context.interaction,
                            customer::ui::rehberLookup(context.data.dbSirket, host.dialogParent()),
                            [&host] { return host.ProgramAktifMi(); }});
    BasketPage* page = page_;
    connect(page, &BasketPage::addToBasketRequested, adder,
            [adder](const QString& stokKodu, const QString& origin) {
                adder->siparisEkle(stokKodu, origin);
            });
    customer::ui::QuickCustomerPanel* panel = &customers.quickPanel();
    connect(page, &BasketPage::customerPanelReloadRequested, panel,
            &customer::ui::QuickCustomerPanel::reload);
    connect(page, &BasketPage::errorOccurred, this,
            [&host](const std::exception& error) { host.reportError(error); });
    // Only a visible page is refreshed. A hidden page reads the basket again when it is shown,
    // through BasketPage::pageShown.
    connect(adder, &AddToBasket::basketChanged, page, [page] {
        if (page->isVisible())
            page->refresh();
    });
    connect(&searchPage, &catalogue::ui::SearchPage::settingsApplied, page,
            &BasketPage::applySettingsEffects);

    placement::ui::PlacementServices placement{
        site,
        context.properties,
        context.user,
        context.interaction,
        context.properties.CompanyBr,
        [this, &host] {
            // Whether the signal has a receiver is checked at each call, so a receiver connected
            // after construction still takes over from the host's own page switch.
            if (isSignalConnected(QMetaMethod::fromSignal(&BasketWindowPage::paymentPageRequested)))
                Q_EMIT paymentPageRequested();
            else
                host.showPage(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos"), {});
        },
        [this, &interaction = context.interaction](const QUrl& address) {
            if (isSignalConnected(QMetaMethod::fromSignal(&BasketWindowPage::paymentAddressReady)))
                Q_EMIT paymentAddressReady(address);
            else
                trelvanto::ui::openWebLink(address, interaction);
        },
        report};
    placement::ui::wireOrderPlacement(*page, std::move(placement));

    // The quick-customer panel at the left of the basket.
    container_ = new QWidget;
    container_->setObjectName(QStringLiteral("pnlSepetSayfasi"));
    auto* row = new QHBoxLayout(container_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(panel);
    row->addWidget(page, 1);
}

// Puts the container on tabSepet first. The quick-customer panel is shown only when the host's
// setting asks for it. Site settings are applied only when the host has them, while the rights are
// passed even when they are empty.
void BasketWindowPage::install() {
    context_.pages.install(kBasketPage, container_);
    if (context_.host.quickCustomerPanelShown())
        customers_.quickPanel().show();
    QWidget* window = context_.host.dialogParent();
    // Added to the window rather than the page, so their shortcuts work wherever the window has
    // the focus.
    window->addActions(page_->windowActions());
    shell::MainToolbar& toolbar = context_.toolbar;
    page_->useSharedActions(
        [&toolbar](const QString& name) { return toolbar.sharedMenuItem(name); });
    toolbar.provide(shell::Command::SepetExcel);
    toolbar.provide(shell::Command::SeciliurunleriFarkliCariyeaktar);
    if (const auto& settings = context_.host.siteSettings())
        page_->applySiteSettings(*settings);
    page_->applyRights(context_.host.rights());
}

// The legend text comes from the catalogue grid's layout, so it is taken again after each start-up
// step that can change that layout.
void BasketWindowPage::showLegend() {
    page_->setStatusLegendText(
        catalogue::layout::legendPanels(search_.gridLayout(), context_.properties).statusText);
}

// Any step other than these two leaves the basket untouched.
void BasketWindowPage::runStartupStep(shell::FeatureStep step) {
    // The basket follows the catalogue's steps (the search page runs them first): its captions
    // after the grid's, the brand's columns and switches after the brand profile.
    if (step == shell::FeatureStep::GridCaptions) {
        page_->applyCaptions(search_.basketCaptions());
        showLegend();
    } else if (step == shell::FeatureStep::BrandGridAdjustments) {
        page_->applyBrandProfile(search_.profile());
        showLegend();
    }
}

void BasketWindowPage::applySiteSettings(const shell::MainWindowSettings& settings) {
    page_->applySiteSettings(settings);
}

void BasketWindowPage::applyRights(const std::optional<shell::CustomerRights>& rights) {
    page_->applyRights(rights);
}

void BasketWindowPage::showQuickCustomerPanel() {
    customers_.quickPanel().show();
}

// Returns true only when the basket page is the one in view and has been refreshed; for any other
// page it does nothing.
bool BasketWindowPage::refreshForCustomer(const QString& pageInView) {
    if (pageInView != kBasketPage)
        return false;
    page_->refresh();
    return true;
}

void BasketWindowPage::pageShown(const QString& pageName) {
    // The basket page checks the program switches, reads the basket and has a representative's
    // quick-customer panel reloaded.
    if (pageName == kBasketPage)
        page_->pageShown();
}

// basketHasItems refreshes the basket and switches to "Tüm Sepet" first, and it answers no on any
// error. So an empty basket, or one that cannot be read, returns an empty page name.
QString BasketWindowPage::unsentWorkPage() {
    return page_->basketHasItems() ? kBasketPage : QString();
}

} // namespace trelvanto::basket::ui
