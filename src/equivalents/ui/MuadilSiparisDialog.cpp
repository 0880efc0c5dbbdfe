/*
 * Builds and runs the equivalents dialog for one group key. The constructor lays out a fixed
 * column set, the context menu and the close button; load() fetches the group's rows, appends a
 * quantity and an add column to each, applies the caller's visibility and captions, then places
 * one spin box and one add button per row as index widgets. rows_ keeps the fetched rows without
 * the two extra columns and is the source for every row lookup, while the grid shows an extended
 * copy. Adding writes through addToBasket, emits basketChanged and accepts the dialog; the picture
 * double-click and the context menu hand the row to signals. load() must run after the signals are
 * connected.
 */
#include "equivalents/ui/MuadilSiparisDialog.h"

#include "catalogue/layout/GridStyles.h"
#include "catalogue/layout/ResultColumns.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "equivalents/Equivalents.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelvanto::equivalents::ui {

namespace {

namespace f {
// Field names of the rows; Miktar and Ekle are not in the query's rows but are appended by load().
inline constexpr auto Img = "IMG";
inline constexpr auto StokKodu = "STOK_KODU";
inline constexpr auto MinSip = "br1_payda";
inline constexpr auto KoliAdet = "br2_payda";
inline constexpr auto StokDurum = "STOK_DURUM";
inline constexpr auto StokDurum1 = "STOK_DURUM1";
inline constexpr auto StokDurum2 = "STOK_DURUM2";
inline constexpr auto StokBakiye = "STOK_BAKIYE";
inline constexpr auto StokBakiye1 = "STOK_BAKIYE1";
inline constexpr auto StokBakiye2 = "STOK_BAKIYE2";
inline constexpr auto Miktar = "MIKTAR";
inline constexpr auto Ekle = "EKLE";
} // namespace f

// Turns the UTF-8 literals of the Turkish captions into QString.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Display formats passed to the Number columns.
const char* const kWholeNumber = ",0;-,0";
const char* const kAmount = ",0.00;-,0.00";

// Case-insensitive match against the three balance fields, so "stok_bakiye" also matches;
// cellStyle uses it to pick the cells that get the balance style.
bool isBalance(const QString& field) {
    for (const char* name : {f::StokBakiye, f::StokBakiye1, f::StokBakiye2}) {
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TfrmMuadilSiparis::TfrmMuadilSiparis(db::Database& db, const shell::TProgramUser& user,
                                     Interaction& interaction, MuadilSiparisFields fields,
                                     QWidget* parent)
    : QDialog(parent), db_(db), user_(user), interaction_(interaction), fields_(std::move(fields)),
      icons_(std::make_unique<catalogue::ui::CatalogueIcons>()) {
    setObjectName(QStringLiteral("TfrmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    resize(1420, 420);

    // Sorting is off here and on each column, keeping display order equal to rows_ order, which
    // placeEditors and the row lookups assume.
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdMuadil"));
    grid_->tableView()->setObjectName(QStringLiteral("grdMuadilView"));
    grid_->setSortingEnabled(false);
    grid_->tableView()->setAlternatingRowColors(true);
    // buildGrid needs grid_ and icons_, both created before this call.
    buildGrid();
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this, &TfrmMuadilSiparis::doubleClicked);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pmMuadil"));
    mmStokHareket_ = menu_->addAction(s("Stok Hareket"));
    mmStokHareket_->setObjectName(QStringLiteral("mmStokHareket"));
    // Both entries act on the grid's current row; withCurrentRow does nothing when there is none.
    connect(mmStokHareket_, &QAction::triggered, this,
            [this] { withCurrentRow(&TfrmMuadilSiparis::stockMovementsRequested); });
    mmCariStokHareket_ = menu_->addAction(s("Cari Bazda Stok Hareket"));
    mmCariStokHareket_->setObjectName(QStringLiteral("mmCariStokHareket"));
    connect(mmCariStokHareket_, &QAction::triggered, this,
            [this] { withCurrentRow(&TfrmMuadilSiparis::customerStockMovementsRequested); });
    QTableView* table = grid_->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
        // The menu opens only when rows exist and at least one entry is visible; load() sets that
        // visibility.
        if (!rows_.isEmpty() && (mmStokHareket_->isVisible() || mmCariStokHareket_->isVisible()))
            menu_->popup(table->viewport()->mapToGlobal(at));
    });

    auto* btnKapat = new QPushButton(s("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // With autoDefault off, Enter in a quantity box does not press "Kapat".
    btnKapat->setAutoDefault(false);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject); // Esc as well

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
}

TfrmMuadilSiparis::~TfrmMuadilSiparis() = default;

void TfrmMuadilSiparis::buildGrid() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    const catalogue::layout::ResultGridLayout main;
    // Borrows icons and hints from the main result grid's layout so the status and purchase/basket
    // columns look like the catalogue's; a key missing there gives empty maps.
    const auto iconsOf = [&main](const char* key) {
        const ColumnSpec* column = main.columns().find(QString::fromLatin1(key));
        return column ? std::make_pair(column->icons, column->hints)
                      : std::make_pair(QHash<QString, QString>(), QHash<QString, QString>());
    };
    const auto status = [&](const char* field, const char* caption) {
        ColumnSpec c(s(field), s(caption), 60, {}, DisplayKind::IconByValue);
        // All three status columns take the icon set of StokDurum.
        std::tie(c.icons, c.hints) = iconsOf(catalogue::layout::key::StokDurum);
        return c;
    };
    ColumnSpec picture(s(f::Img), s("Resim"), 42, {}, DisplayKind::IconByValue);
    // The picture cell shows the camera icon only for value 1, the same value doubleClicked tests.
    picture.icons = {{QStringLiteral("1"), QStringLiteral("picture/camera")}};
    ColumnSpec stokIcon(QStringLiteral("STOKICON"), s("Alım /Sepet"), 60, {},
                        DisplayKind::IconByValue);
    std::tie(stokIcon.icons, stokIcon.hints) = iconsOf(catalogue::layout::key::StokIcon);
    const auto number = [](const char* field, const char* caption, int width, const char* format) {
        return ColumnSpec(s(field), s(caption), width, s(format), DisplayKind::Number);
    };
    std::vector<ColumnSpec> columns{
        picture,
        ColumnSpec(s(f::StokKodu), s("Stok Kodu"), 120, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("STOK_ADI"), s("Stok Adı"), 230, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("MARKA"), s("Marka"), 90, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("URETICI_KODU"), s("ORJİNAL KODU"), 110, {}, DisplayKind::Text),
        number(f::MinSip, "Min Sip", 60, kWholeNumber),
        number(f::KoliAdet, "Koli Adet", 60, kWholeNumber),
        stokIcon,
        status(f::StokDurum, "Stok Durum"),
        status(f::StokDurum1, "Durum 1"),
        status(f::StokDurum2, "Durum 2"),
        number(f::StokBakiye, "Bakiye", 70, kWholeNumber),
        number(f::StokBakiye1, "Bakiye 1", 70, kWholeNumber),
        number(f::StokBakiye2, "Bakiye 2", 70, kWholeNumber),
        number("NETMALIYET", "Net Maliyet", 90, kAmount),
        number("KDVNETMALIYET", "KDV'li Net Maliyet", 110, kAmount),
        ColumnSpec(s(f::Miktar), s("Miktar"), 80),
        ColumnSpec(s(f::Ekle), QString(), 40),
    };
    // Sorting is disabled on every column as well as on the view.
    for (ColumnSpec& column : columns)
        column.sortable = false;
    // The specs are resolved before they move into the grid; placeEditors uses the same icons_ for
    // the add buttons.
    icons_->resolve(columns);
    grid_->setColumns(std::move(columns));

    grid::GridHooks hooks;
    // Only balance cells get a style, computed by balanceStyle from the cell's value; others get a
    // default CellStyle.
    hooks.cellStyle = [](const db::Row& row, const ColumnSpec& column) {
        return isBalance(column.field) ? catalogue::layout::balanceStyle(row.value(column.field))
                                       : grid::CellStyle{};
    };
    grid_->setHooks(std::move(hooks));
}

void TfrmMuadilSiparis::load() {
    // The entries show only with a receiver; "Stok Hareket" as the main window's entry.
    const auto connected = [this](auto signal) {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    };
    // "Stok Hareket" needs both the main window's entry and a receiver; "Cari Bazda Stok Hareket"
    // needs only a receiver.
    mmStokHareket_->setVisible(fields_.stokHareketVisible &&
                               connected(&TfrmMuadilSiparis::stockMovementsRequested));
    mmCariStokHareket_->setVisible(connected(&TfrmMuadilSiparis::customerStockMovementsRequested));

    // The query is keyed by the user's customer code, the group key and whether the user is a
    // representative.
    rows_ = equivalentStocks(db_, user_.CariKodu, fields_.fMuadilID, user_.isRepresentative());
    // The shown set is rows_ with Miktar (0) and Ekle (null) appended to every row, matching the
    // grid's last two columns; rows_ itself keeps only the query's columns.
    db::RecordSet shown(rows_.columns() + QStringList{s(f::Miktar), s(f::Ekle)});
    for (const db::Row row : rows_) {
        QVariantList values = row.values();
        values << 0 << QVariant();
        shown.appendRow(std::move(values));
    }
    grid_->setRecordSet(std::move(shown));

    const std::pair<const char*, bool> visibility[] = {
        {f::StokDurum, fields_.fStokDurumVisible},
        {f::StokDurum1, fields_.fStokDurum1Visible},
        {f::StokDurum2, fields_.fStokDurum2Visible},
        {f::StokBakiye, fields_.fStokBakiyeVisible},
        {f::StokBakiye1, fields_.fStokBakiye1Visible},
        {f::StokBakiye2, fields_.fStokBakiye2Visible},
        {f::KoliAdet, fields_.koliAdetVisible},
    };
    for (const auto& [field, visible] : visibility)
        grid_->setColumnVisible(s(field), visible);
    const std::pair<const char*, QString> captions[] = {
        {f::StokBakiye, fields_.fStokBakiyeCaption},
        {f::StokBakiye1, fields_.fStokBakiye1Caption},
        {f::StokBakiye2, fields_.fStokBakiye2Caption}};
    for (const auto& [field, caption] : captions) {
        // column() returns a copy, so the changed caption must be written back through
        // updateColumn; unknown fields are skipped.
        if (std::optional<grid::ColumnSpec> column = grid_->column(s(field))) {
            column->caption = caption;
            grid_->updateColumn(s(field), *column);
        }
    }
    // Editors come last because their index widgets need the model rows set above; each load()
    // places a new set.
    placeEditors();
}

void TfrmMuadilSiparis::placeEditors() {
    // The vectors are indexed by row, so quantities_[i] and addButtons_[i] belong to row i of
    // rows_.
    quantities_.clear();
    addButtons_.clear();
    QTableView* table = grid_->tableView();
    const std::vector<grid::ColumnSpec>& columns = grid_->columns();
    const auto columnOf = [&columns](const char* field) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].field == QLatin1String(field))
                return static_cast<int>(i);
        }
        return -1;
    };
    // Positions in the grid's column list, used as model columns for the index widgets; columnOf
    // gives -1 for a field that is absent.
    const int miktar = columnOf(f::Miktar);
    const int ekle = columnOf(f::Ekle);
    for (int row = 0; row < rows_.size(); ++row) {
        auto* quantity = new QSpinBox;
        quantity->setObjectName(QStringLiteral("edtMiktar%1").arg(row));
        // Quantities range 0 to 999999 and start at 0, the same value load() writes into Miktar.
        quantity->setRange(0, 999999);
        quantity->setValue(0);
        table->setIndexWidget(table->model()->index(row, miktar), quantity);
        quantities_.push_back(quantity);

        auto* add = new QToolButton;
        add->setObjectName(QStringLiteral("btnEkle%1").arg(row));
        add->setText(QStringLiteral("+"));
        add->setToolTip(s("Sepete Ekle"));
        add->setIcon(icons_->icon(QStringLiteral("purchase/3")));
        // The row number is captured by value, so each button adds its own row.
        connect(add, &QToolButton::clicked, this, [this, row] { addRow(row); });
        table->setIndexWidget(table->model()->index(row, ekle), add);
        addButtons_.push_back(add);
    }
}

QSpinBox* TfrmMuadilSiparis::quantityBox(int row) const {
    // Out-of-range rows give nullptr, e.g. row 3 when there are three rows.
    return row >= 0 && row < static_cast<int>(quantities_.size()) ? quantities_[row] : nullptr;
}

QToolButton* TfrmMuadilSiparis::addButton(int row) const {
    return row >= 0 && row < static_cast<int>(addButtons_.size()) ? addButtons_[row] : nullptr;
}

bool TfrmMuadilSiparis::addRow(int row) {
    QSpinBox* quantity = quantityBox(row);
    if (!quantity)
        return false;
    // Makes the row current before writing, then reads the box and the row's stock code and
    // br1_payda for addToBasket.
    grid_->setCurrentRow(row);
    // Commits text still being typed so value() sees it even without Enter.
    quantity->interpretText();
    const db::Row line = rows_.row(row);
    const AddEnd end = addToBasket(db_, user_, interaction_, line.text(s(f::StokKodu)),
                                   quantity->value(), line.toInt(s(f::MinSip)));
    // For these two ends the box gets focus with its text selected and the dialog stays open;
    // every other end is taken as written and closes the dialog.
    if (end == AddEnd::NotMultiple || end == AddEnd::BelowOne) {
        quantity->setFocus();
        quantity->selectAll();
        return false;
    }
    Q_EMIT basketChanged();
    accept();
    return true;
}

// Only a double-click whose current cell is in the picture column, on a row whose IMG value is 1,
// emits picturesRequested.
void TfrmMuadilSiparis::doubleClicked(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    const QModelIndex current = grid_->tableView()->currentIndex();
    const int column = current.isValid() ? current.column() : -1;
    const std::vector<grid::ColumnSpec>& columns = grid_->columns();
    if (column < 0 || column >= static_cast<int>(columns.size()) ||
        columns[static_cast<std::size_t>(column)].field != QLatin1String(f::Img))
        return;
    const db::Row line = rows_.row(row);
    if (line.toInt(s(f::Img)) == 1)
        Q_EMIT picturesRequested(line);
}

// signal is one of the two stock-movement signals; it is emitted with the current row taken from
// rows_.
void TfrmMuadilSiparis::withCurrentRow(void (TfrmMuadilSiparis::*signal)(const db::Row&)) {
    const int row = grid_->currentRow();
    if (rows_.isEmpty() || row < 0 || row >= rows_.size())
        return;
    Q_EMIT(this->*signal)(rows_.row(row));
}

} // namespace trelvanto::equivalents::ui
