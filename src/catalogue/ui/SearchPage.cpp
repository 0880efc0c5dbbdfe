/*
 * Implements the catalogue search page: it builds the panel, the result area and the menu, and
 * forwards each panel command to a CatalogueSearch. Every command goes through run(), which gets
 * the search for the current connection, copies the panel's criteria into it, runs the command and
 * reports any std::exception. search() creates the CatalogueSearch lazily and creates it again
 * when the site connection changes, carrying over the criteria and the view. It installs hooks
 * that update the page from the search, and seams that turn row actions into signals. The start-up
 * steps each change layout_ and end in refreshColumns, so the grid's columns follow layout_.
 */
#include "catalogue/ui/SearchPage.h"

#include "catalogue/CatalogueLists.h"
#include "catalogue/layout/CellHints.h"
#include "catalogue/layout/CurrencyPanel.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "catalogue/ui/KolonAyarDialog.h"
#include "catalogue/ui/SearchPanel.h"
#include "common/Interaction.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SiteSettingsLoader.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::catalogue::ui {

// icons_ must exist before panel_, which is given *icons_. styles_ starts from the properties
// alone, with default colours, until applySiteSettings supplies RENK1..3.
SearchPage::SearchPage(SearchPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), icons_(std::make_unique<CatalogueIcons>()),
      styles_(layout::ResultStyles::from(services_.properties)) {
    setObjectName(QStringLiteral("SearchPage"));
    panel_ = new SearchPanel(*icons_, this);
    // With no connection, the loaders return empty lists instead of failing.
    panel_->loadSubCategories = [this](const QString& value) {
        db::Database* db = site();
        return db ? loadSubCategories(*db, value) : std::vector<ComboItem>{};
    };
    panel_->loadModels = [this](const QString& make) {
        db::Database* db = site();
        return db ? loadVehicleModels(*db, make) : QStringList{};
    };
    panel_->loadFailed = [this](const std::exception& error) { report(error); };
    connect(panel_, &SearchPanel::bulClicked, this, &SearchPage::bul);
    connect(panel_, &SearchPanel::temizleClicked, this, &SearchPage::temizle);
    connect(panel_, &SearchPanel::oncekiClicked, this, &SearchPage::onceki);
    connect(panel_, &SearchPanel::gorunumClicked, this, &SearchPage::toggleView);
    connect(panel_, &SearchPanel::firsatClicked, this, &SearchPage::firsat);

    buildResultArea();
    buildMenu();
    // setUpTyping connects to panel_->quickSearch(), so it needs the panel created above.
    setUpTyping();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(panel_);
    page->addWidget(resultArea_, 1);

    // F3 and F12 work wherever the focus is in the panel or in the result area (two owners that
    // never contain each other, so a key never matches twice).
    for (QWidget* owner : {static_cast<QWidget*>(panel_), resultArea_}) {
        // With WidgetWithChildrenShortcut, the key works while the focus is anywhere inside the
        // owner.
        auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), owner);
        f3->setContext(Qt::WidgetWithChildrenShortcut);
        connect(f3, &QShortcut::activated, this, &SearchPage::temizle);
        auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), owner);
        f12->setContext(Qt::WidgetWithChildrenShortcut);
        // infoShortcut_ is read when the key is pressed, so applyBrandProfile can switch F12 off
        // later without removing the shortcuts.
        connect(f12, &QShortcut::activated, this, [this] {
            if (infoShortcut_)
                toggleInfoPanel();
        });
    }
    refreshColumns();
}

SearchPage::~SearchPage() = default;

db::Database* SearchPage::site() const {
    // If no site function was given, there is never a connection.
    return services_.site ? services_.site() : nullptr;
}

CatalogueSearch* SearchPage::search() {
    db::Database* db = site();
    if (!db)
        return nullptr;
    // On the first call the criteria come from the panel; after a reconnection they come from the
    // old search, which is dropped when search_ is reassigned.
    if (!search_ || searchSite_ != db) {
        // A new connection (sign-in, reconnection): the criteria and the view go over.
        const SearchCriteria criteria = search_ ? search_->criteria() : panel_->criteria();
        search::EngineOptions engine;
        engine.cacheFolder = services_.indexCacheFolder;
        search_ = std::make_unique<CatalogueSearch>(*db, services_.user, services_.properties,
                                                    services_.interaction, services_.clock,
                                                    SearchSeams{}, SearchPageHooks{}, engine);
        searchSite_ = db;
        // The hooks capture `this` and are installed after construction, in place of the empty
        // ones passed in.
        search_->hooks() = searchHooks();
        search_->criteria() = criteria;
        search_->setView(view_);
    }
    search_->seams() = emitters();
    // The activity clock is handed over on every call, not only when the search is created.
    if (services_.activeMinutes)
        search_->setActiveMinutesSource(services_.activeMinutes);
    return search_.get();
}

// Each seam only emits a signal; the page itself opens no other window.
SearchSeams SearchPage::emitters() {
    SearchSeams seams;
    seams.siparisEkle = [this](const QString& code, const QString& from) {
        Q_EMIT addToBasketRequested(code, from);
    };
    seams.openEquivalents = [this](const QString& key) { Q_EMIT equivalentsRequested(key); };
    seams.openComplementary = [this](const QString& code) { Q_EMIT complementaryRequested(code); };
    seams.openPictures = [this](const db::Row& row) { Q_EMIT picturesRequested(row); };
    seams.addToFollowList = [this](const db::Row& row) { Q_EMIT followListRequested(row); };
    seams.openCustomerStockMovements = [this](const db::Row& row) {
        Q_EMIT customerStockMovementsRequested(row);
    };
    seams.openStockMovements = [this](const db::Row& row) { Q_EMIT stockMovementsRequested(row); };
    seams.openOrderBalancesByStock = [this](const db::Row& row) {
        Q_EMIT orderBalancesByStockRequested(row);
    };
    seams.openOrderBalancesByCustomer = [this] { Q_EMIT orderBalancesByCustomerRequested(); };
    return seams;
}

SearchPageHooks SearchPage::searchHooks() {
    SearchPageHooks hooks;
    hooks.showSearchPage = [this] {
        Q_EMIT searchPageRequested();
        panel_->quickSearch()->setFocus();
    };
    hooks.criteriaChanged = [this](const SearchCriteria& criteria) {
        panel_->setCriteria(criteria);
    };
    hooks.resultChanged = [this](const db::RecordSet* rows) { showResult(rows); };
    hooks.busyChanged = [this](bool busy) {
        // Find stays disabled while a search runs, so Bul cannot start a second search meanwhile.
        panel_->findButton()->setEnabled(!busy);
        Q_EMIT busyChanged(busy);
    };
    // Only a procedure equal to the Catalogue view's procedure selects Catalogue; any other
    // procedure maps to List.
    hooks.viewChanged = [this](const ViewSettings& settings) {
        const SearchView view = settings.procedure == viewSettings(SearchView::Catalogue).procedure
                                    ? SearchView::Catalogue
                                    : SearchView::List;
        view_ = view;
        layout_.setView(view);
        panel_->viewButton()->setText(settings.buttonCaption);
        refreshColumns();
    };
    return hooks;
}

void SearchPage::report(const std::exception& error) {
    // When a receiver is connected, only the signal is emitted and no warning is shown.
    if (isSignalConnected(QMetaMethod::fromSignal(&SearchPage::errorOccurred))) {
        Q_EMIT errorOccurred(error);
        return;
    }
    services_.interaction.inform(MessageKind::Warning,
                                 QStringLiteral("Hata : ") + QString::fromUtf8(error.what()));
}

// Without a connection the command is dropped silently; only std::exception is caught, anything
// else propagates.
void SearchPage::run(const std::function<void(CatalogueSearch&)>& command) {
    CatalogueSearch* logic = search();
    if (!logic)
        return;
    try {
        command(*logic);
    } catch (const std::exception& error) {
        report(error);
    }
}

void SearchPage::bul() {
    // Stopping both timers keeps a pending typing search or settle from running after Bul.
    stopTyping();
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.bul();
    });
}

void SearchPage::complementarySearch(const QStringList& memberCodes) {
    // memberCodes is captured by reference, which works because run calls the command before it
    // returns.
    run([this, &memberCodes](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.complementarySearch(memberCodes);
    });
}

void SearchPage::searchFor(const QString& text, const QString& brand) {
    // bul() reads the criteria back from the panel, so they must be written to the panel first.
    SearchCriteria criteria = panel_->criteria();
    criteria.hizliArama = text;
    criteria.marka = brand;
    panel_->setCriteria(criteria);
    bul();
}

void SearchPage::clearSearchBoxes() {
    SearchCriteria criteria = panel_->criteria();
    criteria.hizliArama.clear();
    criteria.marka.clear();
    panel_->setCriteria(criteria);
}

void SearchPage::temizle() {
    // The same reason as in bul: no typing search may run after the boxes are cleared.
    stopTyping();
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.temizle();
    });
}

void SearchPage::onceki() {
    // Each command first copies the panel's criteria, so the search works on what the panel shows.
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.onceki();
    });
}

void SearchPage::toggleView() {
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.toggleView();
    });
}

void SearchPage::firsat() {
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.firsat();
    });
}

void SearchPage::customerChanged() {
    run([this](CatalogueSearch& logic) {
        logic.criteria() = panel_->criteria();
        logic.customerChanged();
    });
}

void SearchPage::focusQuickSearch() {
    Q_EMIT searchPageRequested();
    panel_->quickSearch()->setFocus();
}

void SearchPage::setView(SearchView view) {
    // view_ is kept so that a search created later (in search()) starts in this view.
    view_ = view;
    if (CatalogueSearch* logic = search()) {
        logic->setView(view); // runs viewChanged
        return;
    }
    // With no connection, the page does itself what the viewChanged hook would have done.
    layout_.setView(view);
    panel_->viewButton()->setText(viewSettings(view).buttonCaption);
    refreshColumns();
}

void SearchPage::refreshColumns() {
    std::vector<grid::ColumnSpec> specs = layout_.specs();
    // The columns hold icon names; these are swapped for drawn files before the grid gets them.
    icons_->resolve(specs);
    grid_->setColumns(std::move(specs));
}

void SearchPage::applySiteSettings(const shell::MainWindowSettings& settings) {
    // Without column settings, only the role-based menu entries below change.
    if (settings.columns) {
        const shell::SiteColumnEffects& columns = *settings.columns;
        styles_ = layout::ResultStyles::from(services_.properties, columns.renk1, columns.renk2,
                                             columns.renk3);
        paintCampaignLegend();
        pnlIskonto_->setVisible(columns.pnlIskontoVisible);
        setView(columns.cataloguePictureMode ? SearchView::Catalogue : SearchView::List);
    }
    setEntryShown(QString::fromLatin1(menu::AramaExcel), settings.roles.excelMenuItemsVisible);
    for (const char* name : {menu::SiparisBakiye, menu::SiparisBakiyeCari})
        setEntryShown(QString::fromLatin1(name), settings.roles.orderBalanceMenuItemsVisible);
    // Repaints the grid, because the row styles may have changed.
    grid_->update();
}

void SearchPage::paintCampaignLegend() {
    // A campaign style without a background paints the legend white.
    const grid::Colour colour = styles_.campaign.background.value_or(grid::Colour{255, 255, 255});
    lblKampanyaLegend_->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3); padding: 2px 6px;")
            .arg(colour.red)
            .arg(colour.green)
            .arg(colour.blue));
}

void SearchPage::applyStartupCaptions() {
    // The captions and the legend need no connection; only the currency panel below does, and it
    // stays as it was when there is none.
    basketCaptions_ = layout::applyStartupCaptions(layout_, services_.properties,
                                                   services_.user.isRepresentative());
    const layout::LegendPanels legend = layout::legendPanels(layout_, services_.properties);
    // QStringList::value gives an empty string past the end, so a missing hint leaves an empty
    // tooltip; the second label shows only with two or more hints.
    lblMuadilLegend1_->setToolTip(legend.equivalentHints.value(0));
    lblMuadilLegend2_->setToolTip(legend.equivalentHints.value(1));
    lblMuadilLegend2_->setVisible(legend.equivalentHints.size() > 1);
    lblStokDurumLegend_->setText(legend.statusText);
    refreshColumns();
    db::Database* db = site();
    if (!db)
        return;
    const layout::CurrencyPanel currency = layout::currencyPanel(*db, services_.properties);
    pnlDoviz_->setVisible(currency.visible);
    pnlEuro_->setText(currency.euro);
    pnlDolar_->setText(currency.dollar);
}

void SearchPage::loadPickLists() {
    db::Database* db = site();
    if (!db)
        return;
    panel_->setMainCategories(loadMainCategories(*db));
    panel_->setBrands(loadBrands(*db));
    panel_->setVehicleMakes(loadVehicleMakes(*db));
}

void SearchPage::GetGridValues() {
    // This runs before the connection check, so "Yazarken Ara" is loaded even without a site.
    loadUserOptions();
    db::Database* db = site();
    if (!db)
        return;
    effects_ = layout::GetGridValues(*db, layout::SettingsOwner::of(services_.user), layout_,
                                     services_.properties);
    refreshColumns();
    // Emitted only when a connection was there and the settings were read.
    Q_EMIT settingsApplied(effects_);
}

void SearchPage::applyBrandProfile() {
    profile_ = layout::brandProfile(services_.properties.CompanyBr,
                                    layout::ProfileUser::of(services_.user));
    // An empty profile changes nothing, and F12 stays enabled.
    if (profile_.isEmpty())
        return;
    panel_->applyProfile(profile_);
    layout::applyToResultGrid(profile_, layout_);
    for (auto it = profile_.menuItems.cbegin(); it != profile_.menuItems.cend(); ++it)
        setEntryShown(it.key(), it.value());
    infoShortcut_ = profile_.infoPanelShortcut;
    lblStokDurumLegend_->setText(layout_.statusLegendText());
    refreshColumns();
    if (profile_.loadSecondSubCategory)
        if (db::Database* db = site())
            panel_->setSecondSubCategories(loadSecondSubCategories(*db));
}

void SearchPage::toggleInfoPanel() {
    // isHidden() is true while the panel is hidden, so each call flips its visibility.
    pnlIskonto_->setVisible(pnlIskonto_->isHidden());
    updateInfoPanel();
}

void SearchPage::openColumnSettings() {
    db::Database* db = site();
    if (!db)
        return;
    try {
        // Construction reads the database and may throw; the catch below reports that too.
        TfrmKolonAyar dialog(*db, layout::SettingsOwner::of(services_.user), services_.properties,
                             this);
        dialog.errorCapture = [this](const std::exception& error) { report(error); };
        dialog.offerSearchAsYouType(yazarkenAra_);
        // When runDialog is set, it replaces exec(), and its return value is taken as the dialog's
        // result.
        const int answer = runDialog ? runDialog(dialog) : dialog.exec();
        if (answer == QDialog::Accepted) {
            // storeUserOptions must come before GetGridValues, whose loadUserOptions would
            // otherwise reload the old stored value over the choice just made.
            setSearchAsYouType(dialog.searchAsYouType());
            storeUserOptions();
            GetGridValues();
        }
    } catch (const std::exception& error) {
        report(error);
    }
}

} // namespace trelvanto::catalogue::ui
