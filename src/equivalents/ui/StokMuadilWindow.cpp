/*
 * Maintains equivalences between stocks: the dialog searches stocks by a quick-search text, a
 * brand and a group key, shows the result in a multi-select grid, and lets the user make the
 * selected stocks equivalent or remove them from equivalents. load() fills the brand list and runs
 * the first search. Search and both write commands run through guarded(), which turns exceptions
 * into errorOccurred, and each write is followed by a new search so the grid shows the changed
 * state. The two text boxes force upper case under Turkish rules.
 */
#include "equivalents/ui/StokMuadilWindow.h"

#include "catalogue/CatalogueLists.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "common/Interaction.h"
#include "equivalents/EquivalenceGroups.h"
#include "equivalents/EquivalentMessages.h"
#include "grid/ui/GridView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::equivalents::ui {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A box whose text is typed in upper case (Turkish letters included).
QLineEdit* upperCaseEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // textEdited fires only for user edits, so the setText below does not re-enter; the Turkish
    // locale maps "i" to "İ" rather than "I".
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
        const QString upper = QLocale(QLocale::Turkish).toUpper(typed);
        // The cursor is saved and restored because setText moves it to the end; unchanged text is
        // left alone.
        if (upper != typed) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
    return edit;
}

// Fixed column set: nine named fields, then KOD_1 to KOD_5 and KULL1S to KULL8S, 22 columns in
// all.
std::vector<grid::ColumnSpec> columns() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    ColumnSpec picture(QStringLiteral("IMG"), s("Resim"), 40, {}, DisplayKind::IconByValue);
    picture.icons = {{QStringLiteral("1"), QStringLiteral("picture/camera")}};
    std::vector<ColumnSpec> specs{
        picture,
        ColumnSpec(QStringLiteral("STOK_KODU"), s("Stok Kodu"), 120, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("STOK_ADI"), s("Stok Adı"), 400, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("URETICI_KODU"), s("Üretici Kodu"), 80, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("STOK_BAKIYE"), s("Stok Bakiye"), 80),
        ColumnSpec(QStringLiteral("SATIS1"), s("Satış Fiyat1"), 100, QStringLiteral(",0.00;-,0.00"),
                   DisplayKind::Number),
        ColumnSpec(QStringLiteral("MUADIL_KOD"), s("Muadil ID"), 80),
        ColumnSpec(QStringLiteral("MARKA"), s("Marka"), 80, {}, DisplayKind::Text),
        ColumnSpec(QStringLiteral("GRUP_KODU"), s("Grup Kodu"), 60, {}, DisplayKind::Text),
    };
    for (int i = 1; i <= 5; ++i)
        specs.emplace_back(QStringLiteral("KOD_%1").arg(i), QStringLiteral("Kod %1").arg(i), 60,
                           QString(), DisplayKind::Text);
    for (int i = 1; i <= 8; ++i)
        specs.emplace_back(QStringLiteral("KULL%1S").arg(i), QStringLiteral("Kull%1s").arg(i), 60,
                           QString(), DisplayKind::Text);
    return specs;
}

} // namespace

TfrmStokMuadil::TfrmStokMuadil(db::Database& db, Interaction& interaction, QWidget* parent)
    : QDialog(parent), db_(db), interaction_(interaction) {
    setObjectName(QStringLiteral("TfrmStokMuadil"));
    setWindowTitle(s("Muadil Stok Tanımlama"));
    resize(1100, 600);

    edtHizli2_ = upperCaseEdit("edtHizli2", this);
    cmbMarka_ = new QComboBox(this);
    cmbMarka_->setObjectName(QStringLiteral("cmbMarka"));
    cmbMarka_->setMinimumWidth(160);
    edtMuadil_ = upperCaseEdit("edtMuadil", this);
    btnBul_ = new QPushButton(s("Bul"), this);
    btnBul_->setObjectName(QStringLiteral("btnBul"));
    // Bul is the default button, so Enter in a criteria box runs the search; the other buttons
    // have autoDefault off and never take that role.
    btnBul_->setDefault(true);
    connect(btnBul_, &QPushButton::clicked, this, [this] { guarded(&TfrmStokMuadil::bul); });

    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(s("Hızlı Arama"), this), 0, 0);
    criteria->addWidget(edtHizli2_, 0, 1);
    criteria->addWidget(new QLabel(s("Marka"), this), 0, 2);
    criteria->addWidget(cmbMarka_, 0, 3);
    criteria->addWidget(new QLabel(s("Muadil id"), this), 0, 4);
    criteria->addWidget(edtMuadil_, 0, 5);
    criteria->addWidget(btnBul_, 0, 6);
    criteria->setColumnStretch(1, 2);
    criteria->setColumnStretch(5, 1);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdStokMuadil"));
    grid_->tableView()->setObjectName(QStringLiteral("grdStokMuadilView"));
    grid_->setMultiSelect(true);
    std::vector<grid::ColumnSpec> specs = columns();
    // A local icons object resolves the specs before they move into the grid.
    catalogue::ui::CatalogueIcons icons;
    icons.resolve(specs);
    grid_->setColumns(std::move(specs));
    // The footer shows the count of STOK_KODU values.
    grid_->setFooters({{QStringLiteral("STOK_KODU"), grid::SummaryKind::Count, {}, {}}});

    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* btnMuadilYap = button("btnMuadilYap", "Seçilenleri Muadil yap");
    QPushButton* btnMuadilCikar = button("btnMuadilCikar", "Seçilenleri Muadilden Çıkar");
    QPushButton* btnExcel = button("btnExcel", "Excel'e Aktar");
    QPushButton* btnKapat = button("btnKapat", "Kapat");
    connect(btnMuadilYap, &QPushButton::clicked, this,
            [this] { guarded(&TfrmStokMuadil::makeSelectedEquivalent); });
    connect(btnMuadilCikar, &QPushButton::clicked, this,
            [this] { guarded(&TfrmStokMuadil::removeSelected); });
    connect(btnExcel, &QPushButton::clicked, this,
            [this] { grid::ui::SaveToExcel(this, *grid_, chooseExcelFile); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnMuadilYap);
    buttons->addWidget(btnMuadilCikar);
    buttons->addWidget(btnExcel);
    buttons->addStretch(1);
    buttons->addWidget(btnKapat);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
}

// Not wrapped by guarded(); its exceptions reach the caller, which openMaintenance catches.
void TfrmStokMuadil::load() {
    cmbMarka_->clear();
    cmbMarka_->addItems(catalogue::loadBrands(db_));
    bul();
}

void TfrmStokMuadil::bul() {
    // With no brand chosen (index -1, e.g. an empty list) a null string is passed, otherwise the
    // shown text.
    const QString marka = cmbMarka_->currentIndex() >= 0 ? cmbMarka_->currentText() : QString();
    grid_->setRecordSet(hizliStok(db_, edtHizli2_->text(), marka, edtMuadil_->text()));
}

// Maps selected rows to STOK_KODU values of the grid's record set, skipping indices outside it; an
// empty grid gives an empty list at once.
QStringList TfrmStokMuadil::selectedCodes() const {
    QStringList codes;
    if (grid_->rowCount() == 0)
        return codes;
    const db::RecordSet rows = grid_->recordSet();
    for (int row : grid_->selectedRows()) {
        if (row >= 0 && row < rows.size())
            codes.append(rows.value(row, QStringLiteral("STOK_KODU")).toString());
    }
    return codes;
}

void TfrmStokMuadil::makeSelectedEquivalent() {
    const QStringList codes = selectedCodes();
    // Nothing happens without a selection or when the user declines; after the write a positive
    // message and a new search show the result.
    if (codes.isEmpty() || !interaction_.confirm(s(messages::kConfirmMakeEquivalent)))
        return;
    makeEquivalent(db_, codes);
    interaction_.inform(MessageKind::Positive, s(messages::kMadeEquivalent));
    bul();
}

void TfrmStokMuadil::removeSelected() {
    const QStringList codes = selectedCodes();
    // Same sequence as makeSelectedEquivalent, with removeFromEquivalents as the write.
    if (codes.isEmpty() || !interaction_.confirm(s(messages::kConfirmRemoveEquivalent)))
        return;
    removeFromEquivalents(db_, codes);
    interaction_.inform(MessageKind::Positive, s(messages::kRemovedEquivalent));
    bul();
}

// Runs a member command and turns any std::exception into errorOccurred; other exception types
// pass through.
void TfrmStokMuadil::guarded(void (TfrmStokMuadil::*command)()) {
    try {
        (this->*command)();
    } catch (const std::exception& error) {
        Q_EMIT errorOccurred(error);
    }
}

} // namespace trelvanto::equivalents::ui
