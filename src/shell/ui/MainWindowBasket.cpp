// The main window's basket part: the add-to-basket entry every list uses (the catalogue grid's
// double-click and Enter, the basket page's lines), the basket page in the area beside the
// quick-customer panel with its settings, captions and close question, "Sipariş Gönder", the
// return request of the page "İade", the overdue-debt warning and the average due-date
// calculator.
#include "shell/ui/MainWindow.h"

#include "accounts/VadeKontrol.h"
#include "accounts/ui/DueDateDialog.h"
#include "basket/AddToBasketForm.h"
#include "basket/StokBilgi.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketPage.h"
#include "catalogue/layout/GridValues.h"
#include "catalogue/ui/SearchPage.h"
#include "customer/ui/CustomerLookupDialog.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "placement/ReturnRequest.h"
#include "placement/ui/PlacementWiring.h"
#include "shell/DataModule.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QDesktopServices>
#include <QLayout>

namespace trelvanto::shell {

void TfrmListeMain::buildBasket() {
    auto site = [this]() -> db::Database* { return data_ ? data_->dbSirket.get() : nullptr; };
    catalogue::ui::SearchPage* search = searchPage_;

    // The add-to-basket entry shows the prices and stores the catalogue grid shows.
    adder_ =
        new basket::ui::AddToBasket({site, properties_, user_, *interaction_, *stokBilgi_}, this);
    basket::ui::AddToBasket* adder = adder_;
    adder->catalogueColumns = [search] {
        return basket::CatalogueColumnsShown::from(search->gridLayout());
    };
    adder->errorCapture = [this](const std::exception& error) { reportError(error); };
    search->seams().siparisEkle = [adder](const QString& stokKodu, const QString& origin) {
        adder->siparisEkle(stokKodu, origin);
    };

    auto* page = new basket::ui::BasketPage({site, properties_, user_, *interaction_});
    basketPage_ = page;
    basketArea_->layout()->addWidget(page);
    addActions(page->windowActions());
    page->useSharedActions([this](const QString& name) { return toolbar_->action(name); });
    page->siparisEkle = [adder](const QString& stokKodu, const QString& origin) {
        adder->siparisEkle(stokKodu, origin);
    };
    page->lookup = customer::ui::rehberLookup(data_->dbSirket, this);
    page->programAktifMi = [this] { return ProgramAktifMi(); };
    page->reloadCustomerPanel = [this] {
        if (quickPanel_)
            quickPanel_->reload();
    };
    page->errorCapture = [this](const std::exception& error) { reportError(error); };
    connect(adder, &basket::ui::AddToBasket::basketChanged, page, [page] {
        if (page->isVisible())
            page->refresh();
    });

    hooks_.basketHasItems = [page] { return page->basketHasItems(); };
    hooks_.refreshBasketPage = [page] { page->refresh(); };

    // The basket page follows the catalogue's start-up steps: its captions after the grid's,
    // the brand's columns and switches after the brand profile, the user's column settings
    // whenever they are applied.
    auto gridCaptions = startupHooks_.gridCaptions;
    auto legend = [this, page, search] {
        page->setStatusLegendText(
            catalogue::layout::legendPanels(search->gridLayout(), properties_).statusText);
    };
    startupHooks_.gridCaptions = [gridCaptions, page, search, legend] {
        if (gridCaptions)
            gridCaptions();
        page->applyCaptions(search->basketCaptions());
        legend();
    };
    auto brandAdjustments = startupHooks_.brandGridAdjustments;
    startupHooks_.brandGridAdjustments = [brandAdjustments, page, search, legend] {
        if (brandAdjustments)
            brandAdjustments();
        page->applyBrandProfile(search->profile());
        legend();
    };
    search->settingsApplied = [page](const catalogue::layout::SettingsEffects& effects) {
        page->applySettingsEffects(effects);
    };
    if (siteSettings_)
        page->applySiteSettings(*siteSettings_);
    page->applyRights(rights_);

    placement::ui::PlacementServices placement{
        site,
        properties_,
        user_,
        *interaction_,
        properties_.CompanyBr,
        [this] { showPage(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos"), {}); },
        [this](const std::exception& error) { reportError(error); }};
    placement::ui::wireOrderPlacement(*page, std::move(placement));

    // Every showing of the returns page records a return request and opens the returns web
    // page in the system's browser for it.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (!session_.GirisYapildi || !data_ || !data_->dbSirket ||
            pages_->currentPageName() != QLatin1String("TabIade"))
            return;
        try {
            QDesktopServices::openUrl(
                placement::iadeIstekKaydet(*data_->dbSirket, properties_, user_));
        } catch (const std::exception& error) {
            reportError(error);
        }
    });

    wireDueDates();
}

void TfrmListeMain::wireDueDates() {
    // The overdue-debt warning only informs; the start-up and the customer choice go on.
    startupHooks_.dueDateWarning = [this] {
        if (data_ && data_->dbSirket)
            accounts::VadeKontrol(*data_->dbSirket, properties_, user_, *interaction_);
    };
    connect(toolbar_->action(QStringLiteral("actOrtalamaVade")), &QAction::triggered, this,
            [this] { accounts::ui::TFrmVade::run(*clock_, this); });
}

} // namespace trelvanto::shell
