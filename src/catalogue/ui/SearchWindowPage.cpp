#include "catalogue/ui/SearchWindowPage.h"

#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/ControlState.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTableView>

namespace trelvanto::catalogue::ui {

namespace {

const QString kSearchPage = QStringLiteral("tabArama");
const QString kResultPage = QStringLiteral("tabStokListesi");
const QString kSearchButton = QStringLiteral("btnArama");

// The shared menu items of the grid and the commands they are.
struct SharedEntry {
    const char* name;
    shell::Command command;
};
const SharedEntry kSharedEntries[] = {
    {menu::StokHareket, shell::Command::StokHareket},
    {menu::MuadilleriniGoster, shell::Command::MuadilleriniGoster},
    {menu::AramaExcel, shell::Command::AramaExcel},
    {menu::SiparisBakiye, shell::Command::SiparisBakiye},
    {menu::SiparisBakiyeCari, shell::Command::SiparisBakiyeCari},
};

} // namespace

SearchWindowPage::SearchWindowPage(shell::WindowContext& context)
    : context_(context), userSettings_(shell::controlStateSettings(context.properties.CompanyBr)) {
    shell::PageHost& host = context.host;
    SearchPageServices services{[&context]() { return context.site(); }, context.properties,
                                context.user, context.interaction, context.clock,
                                context.indexCacheFolder,
                                // The search log's active time is the window's activity clock.
                                [&host] { return host.activeMinutes(); }, userSettings_.get()};
    page_ = new SearchPage(std::move(services));
    page_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(page_, &SearchPage::searchPageRequested, this,
            [&host] { host.showPage(kSearchPage, kResultPage, kSearchButton); });
    connect(page_, &SearchPage::busyChanged, this, [&host](bool busy) { host.setBusy(busy); });
    connect(page_, &SearchPage::errorOccurred, this,
            [&host](const std::exception& error) { host.reportError(error); });
}

SearchWindowPage::~SearchWindowPage() = default;

void SearchWindowPage::install() {
    shell::MainPages& pages = context_.pages;
    pages.install(kSearchPage, page_, true);
    pages.install(kSearchPage, context_.host.customerNameBar(), true);
    pages.install(kResultPage, page_->takeResultArea());
    // Entries whose window nobody offers are not shown.
    page_->hideEntriesWithoutTarget();
    shareActions();

    // ackHizliArama (Ctrl+F): the search page with the focus in the quick-search box.
    QWidget* window = context_.host.dialogParent();
    auto* quickSearch = new QAction(QStringLiteral("Hızlı Arama"), window);
    quickSearch->setObjectName(QStringLiteral("ackHizliArama"));
    quickSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    quickSearch->setShortcutContext(Qt::WindowShortcut);
    window->addAction(quickSearch);
    connect(quickSearch, &QAction::triggered, page_, &SearchPage::focusQuickSearch);

    // The column widths of the last session, kept across every replacement of the grid's
    // columns (view toggle, column settings) and rows.
    grid::ui::RecordSetModel* model = page_->grid()->model();
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &SearchWindowPage::captureColumnWidths);
    connect(model, &QAbstractItemModel::modelReset, this,
            &SearchWindowPage::scheduleColumnWidthRestore);
    restoreColumnWidths();
}

void SearchWindowPage::shareActions() {
    // The grid's menu uses the window's commands of the same names, so that role, rights and
    // profile switch them in one place. Their shortcuts go along and work while the grid has
    // the focus. A command is provided only when the page's entry has its target.
    QHash<QString, QKeySequence> shortcuts;
    QHash<QString, bool> offered;
    for (QAction* own : page_->contextMenu()->actions()) {
        shortcuts.insert(own->objectName(), own->shortcut());
        offered.insert(own->objectName(), page_->entryHasTarget(own->objectName()));
    }
    shell::MainToolbar& toolbar = context_.toolbar;
    page_->useSharedActions(
        [&toolbar](const QString& name) { return toolbar.sharedMenuItem(name); });
    for (const SharedEntry& entry : kSharedEntries) {
        if (offered.value(QString::fromLatin1(entry.name)))
            toolbar.provide(entry.command);
    }
    QTableView* table = page_->grid()->tableView();
    for (QAction* entry : page_->contextMenu()->actions()) {
        if (entry->parent() == page_ || entry->objectName().isEmpty())
            continue; // still the page's own
        if (entry->shortcut().isEmpty())
            entry->setShortcut(shortcuts.value(entry->objectName()));
        entry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        table->addAction(entry);
    }
}

void SearchWindowPage::runStartupStep(shell::FeatureStep step) {
    // Each step replaces the grid's columns; the kept widths go back at once.
    switch (step) {
    case shell::FeatureStep::GridCaptions:
        page_->applyStartupCaptions();
        restoreColumnWidths();
        break;
    case shell::FeatureStep::SearchPickLists:
        page_->loadPickLists();
        break;
    case shell::FeatureStep::ColumnSettings:
        page_->GetGridValues();
        restoreColumnWidths();
        break;
    case shell::FeatureStep::BrandGridAdjustments:
        page_->applyBrandProfile();
        applyProfile();
        restoreColumnWidths();
        break;
    default:
        break;
    }
}

void SearchWindowPage::applySiteSettings(const shell::MainWindowSettings& settings) {
    page_->applySiteSettings(settings);
    restoreColumnWidths();
}

void SearchWindowPage::applyProfile() {
    // The brand profile's tool buttons and shared menu items. The basket page's button
    // (btnSepetSil), the aging button (btnYaslandirmaHesapla) and the regional aging list's bucket
    // captions are applied by those pages from the profile.
    shell::MainToolbar& toolbar = context_.toolbar;
    const layout::BrandProfile& profile = page_->profile();
    for (auto it = profile.toolButtons.cbegin(); it != profile.toolButtons.cend(); ++it)
        toolbar.wantNamed(it.key(), it.value());
    for (auto it = profile.menuItems.cbegin(); it != profile.menuItems.cend(); ++it)
        toolbar.wantNamed(it.key(), it.value());
}

bool SearchWindowPage::refreshForCustomer(const QString& pageInView) {
    // The home page: its own page in view, or no other page refreshed.
    if (!pageInView.isEmpty() && pageInView != kSearchPage)
        return false;
    page_->customerChanged();
    return true;
}

void SearchWindowPage::pageShown(const QString& pageName) {
    if (pageName != kSearchPage || !context_.host.ProgramAktifMi())
        return;
    page_->panel()->quickSearch()->setFocus();
}

void SearchWindowPage::closing() {
    captureColumnWidths();
}

// --- column widths ---

void SearchWindowPage::captureColumnWidths() {
    // While a restore is pending the header still shows the design widths.
    if (columnWidthsPending_)
        return;
    const grid::ui::GridView* grid = page_->grid();
    const QTableView* table = grid->tableView();
    const std::vector<grid::ColumnSpec>& columns = grid->columns();
    QMap<QString, int>& widths = context_.controlState.columnWidths;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int section = static_cast<int>(c);
        const grid::ColumnSpec& column = columns[c];
        if (column.field.isEmpty() || table->isColumnHidden(section))
            continue;
        // Only widths the user changed are kept; one set back to the design width is dropped.
        const int width = table->columnWidth(section);
        if (width == grid->designWidth(section))
            widths.remove(column.field);
        else
            widths.insert(column.field, width);
    }
}

void SearchWindowPage::restoreColumnWidths() {
    columnWidthsPending_ = false;
    const grid::ui::GridView* grid = page_->grid();
    QTableView* table = grid->tableView();
    const std::vector<grid::ColumnSpec>& columns = grid->columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int width = context_.controlState.columnWidths.value(columns[c].field);
        if (!columns[c].field.isEmpty() && width > 0)
            table->setColumnWidth(static_cast<int>(c), width);
    }
}

void SearchWindowPage::scheduleColumnWidthRestore() {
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

} // namespace trelvanto::catalogue::ui
