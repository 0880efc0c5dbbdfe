// The main window's catalogue part: the search page with its panel at the top of tabArama and
// its result area on the inner page tabStokListesi, its start-up steps, the shared menu actions
// of its grid, the brand profile's buttons and menu items, the refresh after a customer change,
// Ctrl+F, ProgramAktifMi when the page comes into view, and the column widths kept in the
// persisted control state.
#include "shell/ui/MainWindow.h"

#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "common/ui/WaitWindow.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/DataModule.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace trelvanto::shell {

namespace {

const QString kSearchPage = QStringLiteral("tabArama");
const QString kResultPage = QStringLiteral("tabStokListesi");
const QString kBasketPage = QStringLiteral("tabSepet");
const QString kSearchButton = QStringLiteral("btnArama");

} // namespace

void TfrmListeMain::buildSearchPage() {
    catalogue::ui::SearchPageServices services{
        [this]() -> db::Database* { return data_ ? data_->dbSirket.get() : nullptr; },
        properties_,
        user_,
        *interaction_,
        *clock_,
        indexCacheFolder_};
    auto* page = new catalogue::ui::SearchPage(std::move(services));
    searchPage_ = page;
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    pages_->install(kSearchPage, page, true);
    pages_->install(kResultPage, page->takeResultArea());

    page->showSearchPage = [this] {
        pages_->showPage(kResultPage);
        toolbar_->press(kSearchButton);
    };
    page->busyChanged = [this](bool busy) {
        if (!waitWindow_)
            return;
        if (busy)
            waitWindow_->beginWait();
        else
            waitWindow_->endWait();
    };
    page->errorCapture = [this](const std::exception& error) { reportError(error); };
    // The search log's active time is the window's activity clock, in whole minutes.
    page->activeMinutes = [this] { return static_cast<int>(activeSeconds_ / 60); };

    fillSearchStartupHooks();
    shareSearchActions();
    connectSearchSeams();

    hooks_.refreshPageInView = [this] { refreshPageInView(); };
    hooks_.clearSearchPage = [page] { page->temizle(); };

    // ackHizliArama (Ctrl+F): the search page with the focus in the quick-search box.
    auto* quickSearch = new QAction(QStringLiteral("Hızlı Arama"), this);
    quickSearch->setObjectName(QStringLiteral("ackHizliArama"));
    quickSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    quickSearch->setShortcutContext(Qt::WindowShortcut);
    addAction(quickSearch);
    connect(quickSearch, &QAction::triggered, page, &catalogue::ui::SearchPage::focusQuickSearch);

    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (pages_->currentPageName() == kSearchPage)
            searchPageShown();
    });

    // The column widths of the last session, kept across every replacement of the grid's
    // columns (view toggle, column settings) and rows.
    grid::ui::RecordSetModel* model = page->grid()->model();
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &TfrmListeMain::captureColumnWidths);
    connect(model, &QAbstractItemModel::modelReset, this,
            &TfrmListeMain::scheduleColumnWidthRestore);
    restoreColumnWidths();
}

void TfrmListeMain::fillSearchStartupHooks() {
    // Each step replaces the grid's columns; the kept widths go back at once.
    catalogue::ui::SearchPage* page = searchPage_;
    startupHooks_.gridCaptions = [this, page] {
        page->applyStartupCaptions();
        restoreColumnWidths();
    };
    startupHooks_.searchPickLists = [page] { page->loadPickLists(); };
    startupHooks_.columnSettings = [this, page] {
        page->GetGridValues();
        restoreColumnWidths();
    };
    startupHooks_.brandGridAdjustments = [this, page] {
        page->applyBrandProfile();
        applySearchProfile();
        restoreColumnWidths();
    };
}

void TfrmListeMain::shareSearchActions() {
    // The grid's menu uses the window's actions of the same names (mmStokHareket,
    // mmMuadilleriniGoster, mmAramaExcel, mmSiparisBakiye, mmSiparisBakiyeCari), so that role,
    // rights and profile switch them in one place. Their shortcuts go along and work while the
    // grid has the focus.
    catalogue::ui::SearchPage* page = searchPage_;
    QHash<QString, QKeySequence> shortcuts;
    for (QAction* own : page->contextMenu()->actions())
        shortcuts.insert(own->objectName(), own->shortcut());
    page->useSharedActions([this](const QString& name) { return toolbar_->action(name); });
    QTableView* table = page->grid()->tableView();
    for (QAction* entry : page->contextMenu()->actions()) {
        if (entry->parent() == page || entry->objectName().isEmpty())
            continue; // still the page's own
        if (entry->shortcut().isEmpty())
            entry->setShortcut(shortcuts.value(entry->objectName()));
        entry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        table->addAction(entry);
    }
}

void TfrmListeMain::connectSearchSeams() {
    // The search page's ways into other parts. Each is filled here when its part arrives:
    //   siparisEkle                     the add-to-basket dialog (SiparisEkle)
    //   openPictures                    the picture viewer TfrmResim
    //   openEquivalents                 the equivalents dialog TfrmMuadilSiparis
    //   openComplementary               the group list TfrmTamamlayiciUrun
    //   addToFollowList                 "Takip Listesine Ekle"
    //   openCustomerStockMovements,
    //   openStockMovements              the stock movement windows
    //   openOrderBalancesByStock,
    //   openOrderBalancesByCustomer     the order-balance views
    //   baglantiKontrol                 stays empty while the search keeps the connection it was
    //                                   made with: reconnecting replaces that connection.
    // Until then an empty seam makes its action do nothing.
    catalogue::SearchSeams& seams = searchPage_->seams();
    static_cast<void>(seams);
}

void TfrmListeMain::applySearchProfile() {
    // The brand profile's tool buttons and shared menu items that this window has. The basket
    // page's button (btnSepetSil), the aging button (btnYaslandirmaHesapla) and the regional aging
    // list's bucket captions are applied by those pages from searchPage()->profile().
    const catalogue::layout::BrandProfile& profile = searchPage_->profile();
    for (auto it = profile.toolButtons.cbegin(); it != profile.toolButtons.cend(); ++it) {
        if (toolbar_->button(it.key()))
            toolbar_->setButtonVisible(it.key(), it.value());
    }
    for (auto it = profile.menuItems.cbegin(); it != profile.menuItems.cend(); ++it) {
        if (toolbar_->action(it.key()))
            setActionShown(it.key(), it.value());
    }
}

void TfrmListeMain::searchPageShown() {
    // Page handlers do nothing before the session is open.
    if (session_.GirisYapildi && !ProgramAktifMi())
        return;
    searchPage_->panel()->quickSearch()->setFocus();
}

void TfrmListeMain::refreshPageInView() {
    if (pages_->currentPageName() == kBasketPage) {
        if (hooks_.refreshBasketPage)
            hooks_.refreshBasketPage();
        return;
    }
    searchPage_->customerChanged();
}

// --- column widths ---

void TfrmListeMain::captureColumnWidths() {
    // While a restore is pending the header still shows the design widths.
    if (columnWidthsPending_)
        return;
    const grid::ui::GridView* grid = searchPage_->grid();
    const QTableView* table = grid->tableView();
    const int defaultWidth = table->horizontalHeader()->defaultSectionSize();
    const std::vector<grid::ColumnSpec>& columns = grid->columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int section = static_cast<int>(c);
        const grid::ColumnSpec& column = columns[c];
        if (column.field.isEmpty() || table->isColumnHidden(section))
            continue;
        // Only widths the user changed are kept; one set back to the design width is dropped.
        const int width = table->columnWidth(section);
        if (width == (column.width > 0 ? column.width : defaultWidth))
            controlState_.columnWidths.remove(column.field);
        else
            controlState_.columnWidths.insert(column.field, width);
    }
}

void TfrmListeMain::restoreColumnWidths() {
    columnWidthsPending_ = false;
    const grid::ui::GridView* grid = searchPage_->grid();
    QTableView* table = grid->tableView();
    const std::vector<grid::ColumnSpec>& columns = grid->columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int width = controlState_.columnWidths.value(columns[c].field);
        if (!columns[c].field.isEmpty() && width > 0)
            table->setColumnWidth(static_cast<int>(c), width);
    }
}

void TfrmListeMain::scheduleColumnWidthRestore() {
    if (columnWidthsPending_)
        return;
    // The grid sets its design widths after the reset; the kept ones follow from the event loop.
    columnWidthsPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (columnWidthsPending_)
                restoreColumnWidths();
        },
        Qt::QueuedConnection);
}

} // namespace trelvanto::shell
