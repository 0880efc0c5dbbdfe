/*
 * Builds the order-list pages and routes their user actions to the order functions. OrderListPage
 * loads orders and lines together into data_ with loadOrderList, shows the orders in the upper
 * grid, and filters data_.lines for the focused order each time the current order row changes.
 * OrderBalancesPage reads open balances for its two dates with loadOrderBalances and shows them
 * with a state-column hint, a count footer and a menu. Menu actions read the focused row, call the
 * matching basket function, and emit a signal only when that function reports that something was
 * added or copied. Every database error is passed to services_.reportError and leaves the page
 * open.
 */
#include "basket/ui/OrderListPages.h"

#include "basket/BasketGrid.h"
#include "basket/OrderBalanceToBasket.h"
#include "basket/TrackingMessages.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "common/Clock.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

// Turns a field-name constant into a QString for the grid and row lookups.
QString f(const char* field) {
    return QString::fromLatin1(field);
}

// The grid's menu opens where the user clicked.
void attachMenu(QWidget* owner, grid::ui::GridView* grid, QMenu* menu) {
    QTableView* table = grid->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The owner is the connection's context object, so the popup handler is disconnected when the
    // page is destroyed.
    QObject::connect(
        table, &QWidget::customContextMenuRequested, owner,
        [menu, table](const QPoint& at) { menu->popup(table->viewport()->mapToGlobal(at)); });
}

QDateEdit* dateBox(const char* name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(f(name));
    // The calendar popup lets the date be picked instead of typed.
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    return box;
}

} // namespace

// --- OrderListPage ---

OrderListPage::OrderListPage(OrderListKind kind, TrackingServices services, QWidget* parent)
    : QWidget(parent), kind_(kind), services_(std::move(services)) {
    // The base name feeds every object name below, e.g. for Approved the lines grid becomes
    // "grdOnaylanmisSiparisDetay".
    const QString base = kind == OrderListKind::Waiting ? QStringLiteral("OnaylanmamisSiparis")
                                                        : QStringLiteral("OnaylanmisSiparis");
    setObjectName(QStringLiteral("pnl") + base);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    orders_ = new grid::ui::GridView(splitter);
    orders_->setObjectName(QStringLiteral("grd") + base);
    orders_->setColumns(orderColumns(kind));
    lines_ = new grid::ui::GridView(splitter);
    lines_->setObjectName(QStringLiteral("grd") + base + QStringLiteral("Detay"));
    lines_->setColumns(orderLineColumns(kind));
    splitter->addWidget(orders_);
    splitter->addWidget(lines_);
    // Equal stretch factors split the spare height evenly between orders and lines.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // Each change of the focused order refilters the lines from data_ without another query.
    connect(orders_, &grid::ui::GridView::currentRowChanged, this,
            &OrderListPage::showLinesOfFocusedOrder);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pm") + base);
    QAction* copy = menu_->addAction(text::copyOrderMenu());
    copy->setObjectName(QStringLiteral("mm") + base + QStringLiteral("SepeteEkle"));
    connect(copy, &QAction::triggered, this, &OrderListPage::copyToBasket);
    attachMenu(this, orders_, menu_);
}

void OrderListPage::reload() {
    db::Database* site = services_.site();
    if (!site)
        return;
    try {
        // data_ is assigned only on success; on an exception the previous data_ and both grids
        // stay as they were.
        data_ = loadOrderList(*site, services_.user.CariKodu, kind_);
    } catch (const std::exception& error) {
        services_.reportError(error);
        return;
    }
    orders_->setRecordSet(data_.orders);
    // Called explicitly because setting the record set alone may not change the current row, and
    // the lines must follow the new data.
    showLinesOfFocusedOrder();
}

void OrderListPage::showLinesOfFocusedOrder() {
    const QVariant order = orders_->currentValue(f(orderfield::SiparisNo));
    // With no lines loaded or no focused order, an empty record set with the lines' columns keeps
    // the grid's column layout while showing no rows.
    if (!data_.linesLoaded || !order.isValid()) {
        lines_->setRecordSet(db::RecordSet(data_.lines.columns()));
        return;
    }
    // Keeps only the lines whose order number equals the focused order's SiparisNo.
    lines_->setRecordSet(linesOfOrder(data_.lines, order.toInt()));
}

void OrderListPage::copyToBasket() {
    db::Database* site = services_.site();
    if (!site)
        return;
    std::optional<int> order;
    const QVariant focused = orders_->currentValue(f(orderfield::SiparisNo));
    // The order number is taken only when the grid has rows and a focused value; otherwise
    // copyOrderToBasket is still called with no order.
    if (orders_->rowCount() > 0 && focused.isValid())
        order = focused.toInt();
    try {
        // basketChanged is emitted only when the copy ends as Copied and an order was passed.
        if (copyOrderToBasket(*site, services_.user, services_.interaction, order) ==
                CopyOrderEnd::Copied &&
            order)
            Q_EMIT basketChanged();
    } catch (const std::exception& error) {
        services_.reportError(error);
    }
}

// --- OrderBalancesPage ---

OrderBalancesPage::OrderBalancesPage(TrackingServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      icons_(std::make_unique<catalogue::ui::CatalogueIcons>()) {
    setObjectName(QStringLiteral("pnlSiparisBakiye"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* inputs = new QHBoxLayout;
    start_ = dateBox("dtBakiyeBas", this);
    end_ = dateBox("dtBakiyeBit", this);
    inputs->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    inputs->addWidget(start_);
    inputs->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    inputs->addWidget(end_);
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnBakiyeGetir"));
    inputs->addWidget(getir);
    inputs->addStretch(1);
    layout->addLayout(inputs);
    connect(getir, &QPushButton::clicked, this, &OrderBalancesPage::reload);
    // Fills the dates from the services' clock before the grid exists; resetDates touches only the
    // two date boxes.
    resetDates();

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdSiparisBakiye"));
    std::vector<grid::ColumnSpec> columns = balanceColumns();
    icons_->resolve(columns);
    grid_->setColumns(std::move(columns));
    // A count footer on FisNo shows how many balance lines are listed.
    grid_->setFooters({{f(orderfield::FisNo), grid::SummaryKind::Count, {}, {}}});
    grid::GridHooks hooks;
    // The hint applies only to the stok_durum column (case-insensitive); any other column gets an
    // empty hint.
    hooks.cellHint = [this](const db::Row& row, const grid::ColumnSpec& column) {
        if (column.field.compare(QLatin1String("stok_durum"), Qt::CaseInsensitive) != 0)
            return QString();
        // A BasketHints is built per call, so the current site, representative flag and
        // legendText_ are read when the hint is asked for; setStatusLegendText takes effect
        // without rebuilding the grid.
        return BasketHints(services_.site(), services_.user.isRepresentative(), legendText_)
            .hint(row, column.field);
    };
    grid_->setHooks(std::move(hooks));
    layout->addWidget(grid_, 1);
    // Only the clicked column is passed on; the row is taken later from the grid's current record.
    connect(grid_->tableView(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { doubleClicked(index.column()); });

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pmSiparisBakiye"));
    QAction* excel = menu_->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mmBakiyeExcel"));
    connect(excel, &QAction::triggered, this, &OrderBalancesPage::exportToExcel);
    QAction* follow = menu_->addAction(QStringLiteral("Takip Listesine Ekle"));
    follow->setObjectName(QStringLiteral("mmBakiyeTakipListesi"));
    connect(follow, &QAction::triggered, this, [this] {
        // Without a focused row the action does nothing.
        if (const std::optional<db::Row> row = grid_->currentRecord())
            Q_EMIT followListRequested(row->text(f(orderfield::StokKodu)),
                                       row->text(f(orderfield::StokAdi)));
    });
    QAction* toBasket = menu_->addAction(text::balanceToBasketMenu());
    toBasket->setObjectName(QStringLiteral("mmBakiyeSepeteEkle"));
    connect(toBasket, &QAction::triggered, this, &OrderBalancesPage::balanceToBasket);
    attachMenu(this, grid_, menu_);
}

OrderBalancesPage::~OrderBalancesPage() = default;

db::RecordSet OrderBalancesPage::rows() const {
    return grid_->recordSet();
}

void OrderBalancesPage::resetDates() {
    // Dates come from services_.clock rather than the system date.
    const QDate today = services_.clock.today();
    start_->setDate(defaultBalanceStart(today));
    end_->setDate(defaultBalanceEnd(today));
}

void OrderBalancesPage::reload() {
    db::Database* site = services_.site();
    if (!site)
        return;
    try {
        // The dates are passed as the boxes hold them; their order is not checked here.
        grid_->setRecordSet(
            loadOrderBalances(*site, services_.user.CariKodu, start_->date(), end_->date()));
    } catch (const std::exception& error) {
        // On error the grid keeps its previous rows.
        services_.reportError(error);
    }
}

void OrderBalancesPage::doubleClicked(int column) {
    const std::vector<grid::ColumnSpec>& columns = grid_->columns();
    // Only a double-click inside the column range on the Muadil column (case-insensitive) goes on;
    // any other column is ignored.
    if (column < 0 || column >= static_cast<int>(columns.size()) ||
        columns[static_cast<std::size_t>(column)].field.compare(f(orderfield::Muadil),
                                                                Qt::CaseInsensitive) != 0)
        return;
    const std::optional<db::Row> row = grid_->currentRecord();
    // A row needs a Muadil value above 0; the request carries the row's MuadilKod text.
    if (row && row->toInt(f(orderfield::Muadil)) > 0)
        Q_EMIT equivalentsRequested(row->text(f(orderfield::MuadilKod)));
}

void OrderBalancesPage::balanceToBasket() {
    db::Database* site = services_.site();
    if (!site)
        return;
    std::optional<OrderBalanceRow> focused;
    // The focused row is copied as stock code, FisNo and remaining quantity KalanMik; without a
    // focused row orderBalanceToBasket still runs with no row.
    if (const std::optional<db::Row> row = grid_->currentRecord())
        focused =
            OrderBalanceRow{row->text(f(orderfield::StokKodu)), row->text(f(orderfield::FisNo)),
                            row->toDouble(f(orderfield::KalanMik))};
    try {
        // basketChanged is emitted only when the call ends as Added.
        if (orderBalanceToBasket(*site, services_.user, services_.interaction, services_.clock,
                                 focused) == BalanceToBasketEnd::Added)
            Q_EMIT basketChanged();
    } catch (const std::exception& error) {
        services_.reportError(error);
    }
}

void OrderBalancesPage::exportToExcel() {
    // chooseExcelFile is a public member, so the file chooser used here can be replaced.
    grid::ui::SaveToExcel(this, *grid_, chooseExcelFile);
}

} // namespace trelvanto::basket::ui
