/*
 * Implements the two follow-list dialogs. The add dialog shows a product read-only, takes a
 * whole-number quantity and writes through addToFollowList. The arrivals dialog shows the
 * back-in-stock rows in a GridView with an editable "Onay" check column. It posts each tick to the
 * database the moment it is toggled, and moves the ticked rows into the basket with
 * moveArrivalsToBasket. Both dialogs hand exceptions to the reportError callback they were given
 * and stay open when one occurs.
 */
#include "basket/ui/FollowListDialogs.h"

#include "basket/FollowList.h"
#include "basket/TrackingMessages.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "common/ui/DialogButtons.h"
#include "grid/ColumnSpec.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

QLineEdit* readOnly(const QString& name, const QString& value, QWidget* parent) {
    auto* edit = new QLineEdit(value, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The column order here is the grid's order. "Onay" is keyed by follow::Onay and is the only
// editable column. The stock-state column maps the values "1VAR" and "2KRT" to pictures named
// "status/" plus the value; CatalogueIcons resolves these later.
std::vector<grid::ColumnSpec> arrivalColumns() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    ColumnSpec onay(QString::fromLatin1(follow::Onay), QStringLiteral("Onay"), 45, {},
                    DisplayKind::CheckBox);
    onay.editable = true;
    // Kept unsortable, so a sort cannot be started from the tick column's header.
    onay.sortable = false;
    ColumnSpec state(QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 80, {},
                     DisplayKind::IconByValue);
    for (const char* code : {"1VAR", "2KRT"})
        state.icons.insert(QString::fromLatin1(code),
                           QStringLiteral("status/") + QString::fromLatin1(code));
    return {ColumnSpec(QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 110, {},
                       DisplayKind::Text),
            ColumnSpec(QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 240, {},
                       DisplayKind::Text),
            ColumnSpec(QStringLiteral("MARKA"), QStringLiteral("Marka"), 90, {}, DisplayKind::Text),
            ColumnSpec(QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110, {},
                       DisplayKind::Text),
            ColumnSpec(QStringLiteral("miktar"), QStringLiteral("Miktar"), 70,
                       QStringLiteral(",0.##"), DisplayKind::Number),
            state,
            onay};
}

} // namespace

FollowListAddDialog::FollowListAddDialog(db::Database& db, Interaction& interaction,
                                         QString cariKodu, const QString& stokKodu,
                                         const QString& stokAdi,
                                         std::function<void(const std::exception&)> reportError,
                                         QWidget* parent)
    : QDialog(parent), db_(db), interaction_(interaction), cariKodu_(std::move(cariKodu)),
      stokKodu_(stokKodu), reportError_(std::move(reportError)) {
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(text::followListTitle());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu"),
                 readOnly(QStringLiteral("edtStokKodu"), stokKodu, this));
    auto* name = readOnly(QStringLiteral("edtStokAdi"), stokAdi, this);
    name->setMinimumWidth(300);
    form->addRow(QStringLiteral("Stok Adı"), name);
    miktar_ = new QSpinBox(this);
    miktar_->setObjectName(QStringLiteral("edtMiktar"));
    // The spin box allows 0 and starts there; addToFollowList decides what a quantity of 0 writes.
    miktar_->setRange(0, 1000000);
    miktar_->setValue(0);
    form->addRow(QStringLiteral("Miktar"), miktar_);
    layout->addLayout(form);
    const trelvanto::ui::DialogButtons buttons = trelvanto::ui::dialogButtons(
        this, QStringLiteral("Takibe Ekle"), QStringLiteral("btnTakibeEkle"));
    connect(buttons.accept, &QPushButton::clicked, this, &FollowListAddDialog::takibeEkle);
    layout->addLayout(buttons.row);
    // Focusing the box and selecting its text lets the first keystrokes replace the 0.
    miktar_->setFocus();
    miktar_->selectAll();
}

void FollowListAddDialog::takibeEkle() {
    // Whatever the outcome (written, followed already, nothing to write) the dialog closes.
    try {
        addToFollowList(db_, interaction_, cariKodu_, stokKodu_, miktar_->value());
    } catch (const std::exception& error) {
        reportError_(error);
        // Returning before accept keeps the dialog open after a failed write.
        return;
    }
    accept();
}

FollowListArrivalsDialog::FollowListArrivalsDialog(
    db::Database& db, const shell::TProgramUser& user, Interaction& interaction, db::RecordSet rows,
    std::function<void(const std::exception&)> reportError, QWidget* parent)
    : QDialog(parent), db_(db), user_(user), interaction_(interaction),
      reportError_(std::move(reportError)),
      icons_(std::make_unique<catalogue::ui::CatalogueIcons>()) {
    setObjectName(QStringLiteral("frmTakipListesiGelenler"));
    setWindowTitle(text::followArrivalsTitle());
    resize(820, 360);
    auto* layout = new QVBoxLayout(this);
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdTakipGelenler"));
    std::vector<grid::ColumnSpec> columns = arrivalColumns();
    // Resolved before setColumns, so the grid receives columns that already carry their pictures.
    icons_->resolve(columns);
    grid_->setColumns(std::move(columns));
    // From here on, the grid's record set is the source that postTick and sepeteEkle read.
    grid_->setRecordSet(std::move(rows));
    layout->addWidget(grid_, 1);
    // The column name is ignored because "Onay" is the only editable check column.
    connect(grid_, &grid::ui::GridView::checkToggled, this,
            [this](int row, const QString&, bool checked) { postTick(row, checked); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* add = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    add->setObjectName(QStringLiteral("btnSepeteEkle"));
    add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("btnVazgec"));
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &FollowListArrivalsDialog::sepeteEkle);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

FollowListArrivalsDialog::~FollowListArrivalsDialog() = default;

// Works on the grid's current record set and ignores row indexes outside it. The row's IncKeyNo is
// read as an integer and posted under the signed-in user's CariKodu.
void FollowListArrivalsDialog::postTick(int row, bool ticked) {
    const db::RecordSet rows = grid_->recordSet();
    if (row < 0 || row >= rows.size())
        return;
    try {
        postFollowTick(db_, user_.CariKodu,
                       rows.row(row).toInt(QString::fromLatin1(follow::IncKeyNo)), ticked);
    } catch (const std::exception& error) {
        reportError_(error);
    }
}

// Only a Moved end emits basketChanged and closes the dialog; basketChanged is emitted before
// accept. Any other end, or an exception (which is reported), leaves the dialog open with its
// ticks.
void FollowListArrivalsDialog::sepeteEkle() {
    try {
        if (moveArrivalsToBasket(db_, user_, interaction_, grid_->recordSet()) ==
            FollowMoveEnd::Moved) {
            Q_EMIT basketChanged();
            accept();
        }
    } catch (const std::exception& error) {
        reportError_(error);
    }
}

} // namespace trelvanto::basket::ui
