// The result area of the search page: legend, currency panel, the result grid with its context
// menu and row actions, and the information panel.
#include "catalogue/layout/CellHints.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/CellFormat.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::catalogue::ui {

namespace {

// Only red, green and blue are taken; the colour stays opaque.
QColor toQColor(const grid::Colour& c) {
    return QColor(c.red, c.green, c.blue);
}

// The object name lets profiles and lookups by name find the label.
QLabel* legendLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Builds pnlSonuc with three parts stacked: the legend row, the result grid and the hidden
// information panel. The grid takes the spare height, and takeResultArea can later move the whole
// widget out of the page.
void SearchPage::buildResultArea() {
    resultArea_ = new QWidget(this);
    resultArea_->setObjectName(QStringLiteral("pnlSonuc"));

    // Legend and currency panel above the grid.
    auto* legend = new QWidget(resultArea_);
    legend->setObjectName(QStringLiteral("pnlLegend"));
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(4, 2, 4, 2);
    lblKampanyaLegend_ =
        legendLabel("lblKampanyaLegend", QStringLiteral("Kampanyalı ürünler"), legend);
    paintCampaignLegend();
    lblMuadilLegend1_ = legendLabel("lblMuadilLegend1", QString(), legend);
    lblMuadilLegend1_->setPixmap(QPixmap(icons_->file(QStringLiteral("equivalent/in-stock"))));
    lblMuadilLegend1_->setToolTip(QStringLiteral("Muadili var"));
    lblMuadilLegend2_ = legendLabel("lblMuadilLegend2", QString(), legend);
    lblMuadilLegend2_->setPixmap(QPixmap(icons_->file(QStringLiteral("equivalent/out-of-stock"))));
    // The second equivalent icon starts hidden; the first shows from the start with its tooltip.
    lblMuadilLegend2_->setVisible(false);
    lblStokDurumLegend_ =
        legendLabel("lblStokDurumLegend", gridLayout().statusLegendText(), legend);
    legendRow->addWidget(lblKampanyaLegend_);
    legendRow->addWidget(lblMuadilLegend1_);
    legendRow->addWidget(lblMuadilLegend2_);
    legendRow->addWidget(lblStokDurumLegend_);
    legendRow->addStretch();
    // The currency panel starts hidden, and pnlEuro and pnlDolar start with no text.
    pnlDoviz_ = new QWidget(legend);
    pnlDoviz_->setObjectName(QStringLiteral("pnlDoviz"));
    auto* currencyRow = new QHBoxLayout(pnlDoviz_);
    currencyRow->setContentsMargins(0, 0, 0, 0);
    currencyRow->addWidget(new QLabel(QStringLiteral("€"), pnlDoviz_));
    pnlEuro_ = legendLabel("pnlEuro", QString(), pnlDoviz_);
    currencyRow->addWidget(pnlEuro_);
    currencyRow->addWidget(new QLabel(QStringLiteral("$"), pnlDoviz_));
    pnlDolar_ = legendLabel("pnlDolar", QString(), pnlDoviz_);
    currencyRow->addWidget(pnlDolar_);
    pnlDoviz_->setVisible(false);
    legendRow->addWidget(pnlDoviz_);

    grid_ = new grid::ui::GridView(resultArea_);
    grid_->setObjectName(QStringLiteral("grdArama"));
    QTableView* table = grid_->tableView();
    table->setObjectName(QStringLiteral("grdAramaView"));
    table->horizontalHeader()->setFixedHeight(35);
    table->setAlternatingRowColors(true);
    table->setTabKeyNavigation(true);
    // Base and AlternateBase colour the alternating rows from styles_, and Highlight and
    // HighlightedText the selection.
    QPalette colours = table->palette();
    colours.setColor(QPalette::Base, toQColor(styles_.firstRow));
    colours.setColor(QPalette::AlternateBase, toQColor(styles_.nextRow));
    colours.setColor(QPalette::Highlight, toQColor(styles_.selection));
    colours.setColor(QPalette::HighlightedText, toQColor(styles_.selectionText));
    table->setPalette(colours);
    table->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(235, 235, 235); }"));
    // The page filters the table's own events: focus changes switch Bul's default state and Enter
    // acts on the current row (see eventFilter).
    table->installEventFilter(this);
    grid::GridHooks hooks;
    // The style of each cell comes from the row and from the column's key in the layout, not from
    // the column's position.
    hooks.cellStyle = [this](const db::Row& row, const grid::ColumnSpec& column) {
        return layout::resultCellStyle(row, layout_.columns().keyOf(column), styles_);
    };
    // A ResultHints is built anew for each cell asked, from the site and from whether the user is
    // a representative.
    hooks.cellHint = [this](const db::Row& row, const grid::ColumnSpec& column) {
        const layout::ResultHints hints(site(), services_.user.isRepresentative());
        return hints.hint(row, layout_.columns().keyOf(column), layout_.columns());
    };
    grid_->setHooks(std::move(hooks));
    // The clicked index supplies only the field; the row handed on is the grid's current record. A
    // column past grid_->columns() is ignored.
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const std::vector<grid::ColumnSpec>& columns = grid_->columns();
        if (!index.isValid() || std::size_t(index.column()) >= columns.size())
            return;
        const QString field = columns[std::size_t(index.column())].field;
        withCurrentRow([&field](CatalogueSearch& logic, const db::Row& row) {
            logic.cellDoubleClicked(field, row);
        });
    });
    // Row changes are ignored while showResult loads rows; it updates the panel once afterwards.
    connect(grid_, &grid::ui::GridView::currentRowChanged, this, [this] {
        if (!loadingResult_)
            updateInfoPanel();
    });

    // Starts hidden; updateInfoPanel does nothing while it stays hidden.
    pnlIskonto_ = new QWidget(resultArea_);
    pnlIskonto_->setObjectName(QStringLiteral("pnlIskonto"));
    auto* info = new QVBoxLayout(pnlIskonto_);
    info->setContentsMargins(4, 2, 4, 2);
    info->addWidget(new QLabel(QStringLiteral("Ürün Bilgileri (F12)"), pnlIskonto_));
    lblBilgi_ = legendLabel("lblBilgi", QString(), pnlIskonto_);
    lblBilgi_->setWordWrap(true);
    // The product information is read, never copied: no selection, no context menu.
    lblBilgi_->setTextInteractionFlags(Qt::NoTextInteraction);
    lblBilgi_->setContextMenuPolicy(Qt::NoContextMenu);
    info->addWidget(lblBilgi_);
    pnlIskonto_->setVisible(false);

    auto* area = new QVBoxLayout(resultArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    area->addWidget(legend);
    // Stretch 1 gives the grid all height the legend and the information panel don't use.
    area->addWidget(grid_, 1);
    area->addWidget(pnlIskonto_);
}

void SearchPage::buildMenu() {
    pmArama_ = new QMenu(this);
    pmArama_->setObjectName(QStringLiteral("pmArama"));
    QTableView* table = grid_->tableView();
    // The position from customContextMenuRequested is in viewport coordinates, hence the mapping
    // through the viewport.
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
        pmArama_->popup(table->viewport()->mapToGlobal(at));
    });

    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool visible;
        std::function<void()> command;
    };
    // Each entry gives object name, caption, shortcut, initial visibility and command; Excel
    // export, stock movements and both order-balance entries start hidden.
    const Entry entries[] = {
        {menu::TakipListesi,
         "Takip Listesine Ekle",
         {},
         true,
         [this] {
             withCurrentRow([](CatalogueSearch& s, const db::Row& r) { s.addToFollowList(r); });
         }},
        {menu::AlanAyarlari, "Alan Ayarları", {}, true, [this] { openColumnSettings(); }},
        {menu::ResimGoster, "Resim Göster", QKeySequence(Qt::CTRL | Qt::Key_R), true,
         [this] {
             withCurrentRow([](CatalogueSearch& s, const db::Row& r) { s.showPictures(r); });
         }},
        {menu::MuadilleriniGoster, "Muadillerini Göster", QKeySequence(Qt::CTRL | Qt::Key_D), true,
         [this] {
             withCurrentRow([](CatalogueSearch& s, const db::Row& r) { s.showEquivalents(r); });
         }},
        {menu::AramaExcel, "Excel'e Aktar", {}, false, [this] { exportToExcel(); }},
        {menu::CariStokHareket, "Cari Bazda Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_W), true,
         [this] {
             withCurrentRow(
                 [](CatalogueSearch& s, const db::Row& r) { s.showCustomerStockMovements(r); });
         }},
        {menu::StokHareket, "Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_Q), false,
         [this] {
             withCurrentRow([](CatalogueSearch& s, const db::Row& r) { s.showStockMovements(r); });
         }},
        {menu::StokKoduKopyala, "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C), true,
         [this] { copyFocusedCell(); }},
        {menu::SiparisBakiye,
         "Stok Bazında Sipariş Bakiyelerini Göster",
         {},
         false,
         [this] {
             withCurrentRow(
                 [](CatalogueSearch& s, const db::Row& r) { s.showOrderBalancesByStock(r); });
         }},
        {menu::SiparisBakiyeCari,
         "Cari Bazında Sipariş Bakiyelerini Göster",
         {},
         false,
         [this] { run([](CatalogueSearch& s) { s.showOrderBalancesByCustomer(); }); }},
    };
    // Actions are parented to the page; setEntryShown and hideEntriesWithoutTarget tell own
    // actions from shared ones by that parent.
    for (const Entry& entry : entries) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(entry.shortcut);
        // The shortcut fires only while a widget the action is added to, or one of its children,
        // has focus, so grids on several pages don't clash.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setVisible(entry.visible);
        connect(action, &QAction::triggered, this, entry.command);
        pmArama_->addAction(action);
        table->addAction(action); // the shortcuts work while the grid has the focus
    }
}

// Entries listed here count as having a target only while their signal has a receiver. Entries not
// listed, such as column settings, Excel export and copying, count as always having one, and so do
// unknown names.
bool SearchPage::entryHasTarget(const QString& name) const {
    const std::pair<const char*, QMetaMethod> targets[] = {
        {menu::TakipListesi, QMetaMethod::fromSignal(&SearchPage::followListRequested)},
        {menu::ResimGoster, QMetaMethod::fromSignal(&SearchPage::picturesRequested)},
        {menu::MuadilleriniGoster, QMetaMethod::fromSignal(&SearchPage::equivalentsRequested)},
        {menu::CariStokHareket,
         QMetaMethod::fromSignal(&SearchPage::customerStockMovementsRequested)},
        {menu::StokHareket, QMetaMethod::fromSignal(&SearchPage::stockMovementsRequested)},
        {menu::SiparisBakiye, QMetaMethod::fromSignal(&SearchPage::orderBalancesByStockRequested)},
        {menu::SiparisBakiyeCari,
         QMetaMethod::fromSignal(&SearchPage::orderBalancesByCustomerRequested)},
    };
    for (const auto& [entry, signal] : targets) {
        if (name == QLatin1String(entry))
            return isSignalConnected(signal);
    }
    return true;
}

// Visible and enabled are set together. A missing name, or an entry replaced by a shared action,
// is left alone. For example, shown true for ResimGoster while picturesRequested has no receiver
// hides it.
void SearchPage::setEntryShown(const QString& name, bool shown) {
    QAction* entry = menuAction(name);
    // A shared entry's visibility is its owner's to decide.
    if (!entry || entry->parent() != this)
        return;
    const bool available = shown && entryHasTarget(name);
    entry->setVisible(available);
    entry->setEnabled(available);
}

// Only hides entries; nothing here shows one again.
void SearchPage::hideEntriesWithoutTarget() {
    for (QAction* entry : pmArama_->actions()) {
        if (entry->parent() == this && !entryHasTarget(entry->objectName())) {
            entry->setVisible(false);
            entry->setEnabled(false);
        }
    }
}

// The first action with that object name, or nullptr when none has it.
QAction* SearchPage::menuAction(const QString& name) const {
    for (QAction* action : pmArama_->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// A null finder leaves the menu unchanged.
void SearchPage::useSharedActions(const std::function<QAction*(const QString& name)>& find) {
    if (!find)
        return;
    // Copied first, because the loop inserts into and removes from the menu's action list.
    const QList<QAction*> own = pmArama_->actions();
    for (QAction* mine : own) {
        QAction* shared = find(mine->objectName());
        if (!shared || shared == mine)
            continue;
        // Inserting the shared action before the own one and then removing the own one keeps the
        // entry's place in the menu.
        pmArama_->insertAction(mine, shared);
        pmArama_->removeAction(mine);
        // Taken off the table as well, so only the shared action's shortcut remains and no
        // shortcut is ambiguous.
        grid_->tableView()->removeAction(mine);
        // From now on the shared action decides whether the entry is offered.
        mine->setEnabled(true);
        // The shared action serves several pages: only the page in view answers.
        connect(shared, &QAction::triggered, mine, [this, mine] {
            // QAction::trigger does nothing on a disabled action, which is why mine was enabled
            // above. Using mine as the context ends this connection when mine is destroyed.
            if (grid_->isVisible())
                mine->trigger();
        });
    }
}

// Taken out of the page's layout first, so the layout holds no item for it. With no parent, the
// page no longer deletes it, and the caller owns it.
QWidget* SearchPage::takeResultArea() {
    if (QLayout* page = layout())
        page->removeWidget(resultArea_);
    resultArea_->setParent(nullptr);
    return resultArea_;
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    // While the grid has focus Bul isn't the default, so Enter reaches the grid. With rows
    // present, Enter goes to enterPressed for the current row and is consumed; with none it passes
    // on.
    if (watched == grid_->tableView()) {
        switch (event->type()) {
        case QEvent::FocusIn:
            panel_->findButton()->setDefault(false);
            break;
        case QEvent::FocusOut:
            panel_->findButton()->setDefault(true);
            break;
        case QEvent::KeyPress: {
            const int keyCode = static_cast<QKeyEvent*>(event)->key();
            if ((keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) && grid_->rowCount() > 0) {
                withCurrentRow([](CatalogueSearch& s, const db::Row& r) { s.enterPressed(r); });
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Without a current record the command isn't run; the row is handed to run by reference.
void SearchPage::withCurrentRow(
    const std::function<void(CatalogueSearch&, const db::Row&)>& command) {
    const std::optional<db::Row> row = grid_->currentRecord();
    if (!row)
        return;
    run([&](CatalogueSearch& logic) { command(logic, *row); });
}

// A null record set empties the grid.
void SearchPage::showResult(const db::RecordSet* rows) {
    // Loading the rows moves the current row; the information panel is read once afterwards.
    loadingResult_ = true;
    if (rows)
        grid_->setRecordSet(*rows);
    else
        grid_->clear();
    loadingResult_ = false;
    updateInfoPanel();
    // keepFocus_ leaves the focus where it is. Otherwise focus goes to the grid when there are
    // rows, and to the quick search when the set is empty or null.
    if (keepFocus_)
        return;
    if (rows && !rows->isEmpty())
        grid_->tableView()->setFocus();
    else
        panel_->quickSearch()->setFocus();
}

// A hidden panel keeps its last text; with no current row the text is cleared.
void SearchPage::updateInfoPanel() {
    if (pnlIskonto_->isHidden())
        return;
    const std::optional<db::Row> row = grid_->currentRecord();
    if (!row) {
        lblBilgi_->clear();
        return;
    }
    run([&](CatalogueSearch& logic) { lblBilgi_->setText(logic.productInfo(*row)); });
}

// Copies the current cell whatever its column, not only a stock code; with no current cell nothing
// is copied.
void SearchPage::copyFocusedCell() {
    const QModelIndex current = grid_->tableView()->currentIndex();
    if (!current.isValid())
        return;
    // The cell's EditRole value is turned into text by grid::valueText.
    QApplication::clipboard()->setText(grid::valueText(current.data(Qt::EditRole)));
}

void SearchPage::exportToExcel() {
    // The grid and chooseExcelFile are handed to grid::ui::SaveToExcel, which does the export.
    grid::ui::SaveToExcel(this, *grid_, chooseExcelFile);
}

} // namespace trelvanto::catalogue::ui
