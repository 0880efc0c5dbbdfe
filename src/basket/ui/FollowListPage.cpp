/*
 * Shows the follow list of the customer acted for in a grid and turns grid actions into
 * follow-list operations. The constructor builds the columns, the context menu and the
 * double-click handler. reload queries followList for services_.user.CariKodu and replaces the
 * grid's rows; satirSil deletes the focused row through deleteFollowRow and then calls reload. A
 * double-click does no database work and only emits addToBasketRequested with the row's stock
 * code. Each database step first needs services_.site(); without it the call does nothing.
 */
#include "basket/ui/FollowListPage.h"

#include "basket/FollowList.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "grid/ColumnSpec.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

// Builds the six columns in display order; the state column is built first so its icon map can be
// filled, and it is appended last.
std::vector<grid::ColumnSpec> followColumns() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    ColumnSpec state(QStringLiteral("STOK_DURUM"), QStringLiteral("Stok Durumu"), 80, {},
                     DisplayKind::IconByValue);
    // Each listed state code maps to the icon key "status/" plus the same code, e.g. "1VAR" to
    // "status/1VAR"; a value not in this list gets no map entry.
    for (const char* code : {"1VAR", "5YOK", "2KRT", "3YOL", "4SU", "3ARA", "3MAL"})
        state.icons.insert(QString::fromLatin1(code),
                           QStringLiteral("status/") + QString::fromLatin1(code));
    return {ColumnSpec(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110, {},
                       DisplayKind::Text),
            ColumnSpec(QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 260, {},
                       DisplayKind::Text),
            ColumnSpec(QStringLiteral("MARKA"), QStringLiteral("Marka"), 90, {}, DisplayKind::Text),
            ColumnSpec(QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110, {},
                       DisplayKind::Text),
            ColumnSpec(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 70,
                       QStringLiteral(",0.##"), DisplayKind::Number),
            state};
}

} // namespace

FollowListPage::FollowListPage(TrackingServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      icons_(std::make_unique<catalogue::ui::CatalogueIcons>()) {
    setObjectName(QStringLiteral("pnlTakipListesi"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdTakipListesi"));
    std::vector<grid::ColumnSpec> columns = followColumns();
    // Runs on the specs before they are moved into the grid, so whatever it changes in them
    // reaches the grid.
    icons_->resolve(columns);
    grid_->setColumns(std::move(columns));
    grid_->setIncrementalSearch(true);
    layout->addWidget(grid_, 1);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pmTakipListesi"));
    QAction* sil = menu_->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("mmTakipSatirSil"));
    connect(sil, &QAction::triggered, this, &FollowListPage::satirSil);
    QTableView* table = grid_->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this,
            [this, table](const QPoint& at) { menu_->popup(table->viewport()->mapToGlobal(at)); });
    // The row index is checked against the grid's current record set before reading, so an index
    // outside it emits nothing.
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this, [this](int row) {
        const db::RecordSet rows = grid_->recordSet();
        if (row >= 0 && row < rows.size())
            Q_EMIT addToBasketRequested(rows.row(row).text(QString::fromLatin1(follow::StokKodu)),
                                        QStringLiteral("liste"));
    });
}

FollowListPage::~FollowListPage() = default;

void FollowListPage::reload() {
    db::Database* site = services_.site();
    // Without a database the grid keeps whatever it showed.
    if (!site)
        return;
    try {
        grid_->setRecordSet(followList(*site, services_.user.CariKodu));
    } catch (const std::exception& error) {
        // A failed query is reported and the grid keeps its previous rows.
        services_.reportError(error);
    }
}

void FollowListPage::satirSil() {
    db::Database* site = services_.site();
    const std::optional<db::Row> row = grid_->currentRecord();
    // Both a database and a focused row are needed; otherwise nothing happens.
    if (!site || !row)
        return;
    try {
        // The row is identified by its IncKeyNo read as an integer; a false result returns without
        // reloading.
        if (!deleteFollowRow(*site, services_.interaction, services_.user.CariKodu,
                             row->toInt(QString::fromLatin1(follow::IncKeyNo))))
            return;
    } catch (const std::exception& error) {
        // After a reported error the code still falls through to reload, so the grid shows the
        // list as the database holds it now.
        services_.reportError(error);
    }
    reload();
}

} // namespace trelvanto::basket::ui
