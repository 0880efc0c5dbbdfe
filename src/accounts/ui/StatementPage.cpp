/*
 * Builds the customer movements page: a row of buttons, the movements grid with a monthly-debt
 * grid beside it, and three read-only total boxes below. CariHesapGetir fetches a StatementView
 * for the program user's CariKodu from the current site database. show copies that view into view_
 * and pushes its parts into every widget, so view_ matches what the grid lists. A double-click
 * looks the row up in view_, asks movementTarget which action the clicked column means, and then
 * opens a web link or emits invoiceDetailRequested. The other buttons only emit signals for the
 * owner to handle.
 */
#include "accounts/ui/StatementPage.h"

#include "common/NumberFormat.h"
#include "common/ui/WebLinkOpener.h"
#include "grid/ui/ExcelSaveDialog.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/ui/WindowPage.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::accounts::ui {

namespace {

// The movement grid's columns in record-set field order, each with its field name, caption and
// width. The money columns share one display format, and the last three entries have width 0.
std::vector<grid::ColumnSpec> movementColumns() {
    const QString money = QStringLiteral(",0.00;-,0.00");
    std::vector<grid::ColumnSpec> columns{
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, QStringLiteral("dd.mm.yyyy"),
         grid::DisplayKind::Date},
        {QStringLiteral("BELGE_NO"), QStringLiteral("Belge No"), 140, {}, grid::DisplayKind::Text},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160},
        {QStringLiteral("PLASIYER_KODU"),
         QStringLiteral("Plasiyer Kodu"),
         90,
         {},
         grid::DisplayKind::Text},
        {QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi"), 85,
         QStringLiteral("dd.mm.yyyy"), grid::DisplayKind::Date},
        {QStringLiteral("BORC"), QStringLiteral("Borç"), 110, money, grid::DisplayKind::Number},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 110, money, grid::DisplayKind::Number},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 110, money, grid::DisplayKind::Number},
        {QStringLiteral("EBELGE"), QStringLiteral("E-Belge"), 70},
        {QStringLiteral("KARGO"), QStringLiteral("Kargo Nerede"), 90},
        {QStringLiteral("UUID"), QStringLiteral("UUID"), 0},
        {QStringLiteral("TIP"), QStringLiteral("TIP"), 0},
        {QStringLiteral("KARGOHTML"), QStringLiteral("KARGOHTML"), 0},
    };
    // "Getir" carries the hint "Yazdır": a double-click opens the document to print.
    columns[8].display = grid::DisplayKind::Text;
    columns[8].hints.insert(QStringLiteral("Getir"), QStringLiteral("Yazdır"));
    // Indexes follow the initializer order: 8 is EBELGE, and every entry from 9 on (KARGO, UUID,
    // TIP, KARGOHTML) is hidden. The records still carry those fields for movementDoubleClicked.
    // Reordering the list shifts what these lines touch.
    for (std::size_t k = 9; k < columns.size(); ++k)
        columns[k].visible = false;
    // No column can be sorted; the constructor also turns off sorting on the grid itself.
    for (grid::ColumnSpec& column : columns)
        column.sortable = false;
    return columns;
}

// Right-aligned and read only, used for the money totals under the grid.
QLineEdit* readOnlyBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

StatementPage::StatementPage(shell::WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("pnlCariHareket"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* buttons = new QHBoxLayout;
    QPushButton* load =
        button(QStringLiteral("btnCariHesapGetir"), QStringLiteral("Cari Hesap Getir"), this);
    QPushButton* aging = button(QStringLiteral("btnYaslandirmaHesapla"),
                                QStringLiteral("Yaşlandırma Hesapla"), this);
    QPushButton* previous =
        button(QStringLiteral("btnOncekiSene"), QStringLiteral("Önceki Sene "), this);
    QPushButton* print =
        button(QStringLiteral("btnCariHesapYazdir"), QStringLiteral("Cari Hesap Yazdır"), this);
    // Kept so that setAgingAllowed can hide the button later; the other buttons need no member.
    agingButton_ = aging;
    for (QPushButton* b : {load, aging, previous, print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, &StatementPage::CariHesapGetir);
    // The three report buttons are wired straight to signals, so this page never runs those
    // reports itself.
    connect(aging, &QPushButton::clicked, this, &StatementPage::agingReportRequested);
    connect(previous, &QPushButton::clicked, this, &StatementPage::previousYearRequested);
    connect(print, &QPushButton::clicked, this, &StatementPage::statementPrintRequested);

    auto* body = new QHBoxLayout;
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdCariHareket"));
    grid_->setColumns(movementColumns());
    grid_->setSortingEnabled(false);
    body->addWidget(grid_, 1);
    monthly_ = new grid::ui::GridView(this);
    monthly_->setObjectName(QStringLiteral("grdAylikBorc"));
    monthly_->setColumns({{QStringLiteral("SURE"), QStringLiteral("Tarih Aralığı"), 120},
                          {QStringLiteral("BORCT"), QStringLiteral("Borç"), 110,
                           QStringLiteral(",0.00;-,0.00"), grid::DisplayKind::Number}});
    monthly_->setMaximumWidth(250);
    // Hidden until show applies the view's monthlyShown flag.
    monthly_->setVisible(false);
    body->addWidget(monthly_);
    layout->addLayout(body, 1);

    auto* totals = new QHBoxLayout;
    debit_ = readOnlyBox(QStringLiteral("edtBorcToplami"), this);
    credit_ = readOnlyBox(QStringLiteral("edtAlacakToplami"), this);
    auto* debitBox = new QGroupBox(QStringLiteral("Borç Toplamı"), this);
    (new QVBoxLayout(debitBox))->addWidget(debit_);
    auto* creditBox = new QGroupBox(QStringLiteral("Alacak Toplamı"), this);
    (new QVBoxLayout(creditBox))->addWidget(credit_);
    // Starts with the credit balance caption; show replaces the title with the caption carried by
    // each view.
    balanceBox_ = new QGroupBox(creditBalanceCaption(), this);
    balanceBox_->setObjectName(QStringLiteral("grpBakiye"));
    balance_ = readOnlyBox(QStringLiteral("edtBakiye"), this);
    (new QVBoxLayout(balanceBox_))->addWidget(balance_);
    totals->addStretch(1);
    for (QGroupBox* box : {debitBox, creditBox, balanceBox_}) {
        box->setMinimumWidth(170);
        totals->addWidget(box);
    }
    layout->addLayout(totals);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("grdCariHareketMenu"));
    QAction* excel = menu_->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mmCariHareketExcel"));
    // Excel export writes the movements grid only, not the monthly one.
    connect(excel, &QAction::triggered, this, [this] { grid::ui::SaveToExcel(this, *grid_); });
    QTableView* table = grid_->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // customContextMenuRequested reports the position in viewport coordinates, so it is mapped
    // from the viewport to the screen before the menu pops up.
    connect(table, &QWidget::customContextMenuRequested, this,
            [this, table](const QPoint& at) { menu_->popup(table->viewport()->mapToGlobal(at)); });
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this,
            &StatementPage::movementDoubleClicked);
    // Runs show with an empty view, so view_ and every widget start in the same state as after a
    // customer change.
    clearStatement();
}

void StatementPage::setAgingAllowed(bool allowed) {
    agingButton_->setVisible(allowed);
}

// Does nothing when no site database is open. Busy is cleared on both the success path and the
// exception path before the view is shown or the error is reported, and a failed load leaves the
// previous statement on screen.
void StatementPage::CariHesapGetir() {
    db::Database* site = context_.site();
    if (!site)
        return;
    context_.host.setBusy(true);
    try {
        const StatementView view = accounts::CariHesapGetir(
            *site, context_.properties, context_.user.CariKodu, context_.interaction);
        context_.host.setBusy(false);
        show(view);
    } catch (const std::exception& error) {
        context_.host.setBusy(false);
        context_.host.reportError(error);
    }
}

void StatementPage::clearStatement() {
    show(StatementView{});
}

// Copies the view first, so double-click handling reads the same rows the grid now lists; the
// balance box takes both its amount and its caption from view.balance.
void StatementPage::show(const StatementView& view) {
    view_ = view;
    grid_->setRecordSet(view.rows);
    debit_->setText(format::formatMoney(view.debit));
    credit_->setText(format::formatMoney(view.credit));
    balance_->setText(format::formatMoney(view.balance.amount));
    balanceBox_->setTitle(view.balance.caption);
    monthly_->setVisible(view.monthlyShown);
    monthly_->setRecordSet(view.monthly);
}

void StatementPage::movementDoubleClicked(int row) {
    // Row numbers outside view_.rows are ignored.
    if (row < 0 || row >= view_.rows.size())
        return;
    const db::Row record = view_.rows.row(row);
    // The column comes from the table's current index. With no current index the column is -1 and
    // the field is empty. movementTarget decides from the record, the field and the column which
    // action applies.
    const QModelIndex current = grid_->tableView()->currentIndex();
    int column = current.isValid() ? current.column() : -1;
    const auto& columns = grid_->columns();
    const QString field = column >= 0 && column < static_cast<int>(columns.size())
                              ? columns[static_cast<std::size_t>(column)].field
                              : QString();
    switch (movementTarget(record, field, column)) {
    case MovementTarget::EDocument: {
        // The address is built from the e-document base in local settings, the program's MusteriID
        // and the row's hidden UUID and TIP fields.
        const QUrl address = eDocumentAddress(
            eDocumentBase(context_.properties.localSettings()), context_.properties.MusteriID,
            record.text(QStringLiteral("UUID")), record.text(QStringLiteral("TIP")));
        // When eDocumentAddress yields an invalid URL, the user gets a caution message and nothing
        // opens.
        if (!address.isValid())
            context_.interaction.inform(MessageKind::Caution, eDocumentBaseMissingMessage());
        else
            trelvanto::ui::openWebLink(address, context_.interaction);
        break;
    }
    case MovementTarget::Cargo:
        // The cargo link comes from the cargo base in local settings and the row's hidden
        // KARGOHTML field.
        trelvanto::ui::openWebLink(
            cargoAddress(cargoBase(context_.properties.localSettings()),
                         record.text(QStringLiteral("KARGOHTML"))),
            context_.interaction);
        break;
    case MovementTarget::InvoiceDetail:
        // The owner opens the invoice detail from the row's document number and date.
        Q_EMIT invoiceDetailRequested(record.text(QStringLiteral("BELGE_NO")),
                                      record.date(QStringLiteral("TARIH")));
        break;
    case MovementTarget::Nothing:
        break;
    }
}

} // namespace trelvanto::accounts::ui
