/*
 * Builds the two stock movement dialogs and the movement detail dialog on top of
 * StockMovementQuery. The constructor looks up the product's previous code, the selectable years
 * and, for the customer scope, the accounts. It then rebuilds the query with that previous code,
 * lays out the controls and runs the first query. The combo boxes are connected only after that,
 * so filling and preselecting them triggers no extra refresh. refresh runs the query again for the
 * chosen year's data and account, and togglePreviousCode switches which code is queried and moves
 * the drop shadow to the box in use. Query errors go to the reportError callback instead of
 * leaving the dialog.
 */
#include "analysis/ui/StockMovementWindows.h"

#include "grid/CellFormat.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::analysis::ui {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

QLineEdit* readOnlyBox(const QString& name, const QString& value, QWidget* parent) {
    auto* box = new QLineEdit(value, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

StockMovementWindow::StockMovementWindow(MovementScope scope, const QString& stokKodu,
                                         const QString& stokAdi, StockMovementServices services,
                                         QWidget* parent)
    : QDialog(parent), services_(std::move(services)), query_(scope, stokKodu, QString()) {
    const bool customer = scope == MovementScope::Customer;
    setObjectName(customer ? QStringLiteral("frmStokHareket")
                           : QStringLiteral("frmTumStokHareket"));
    setWindowTitle(customer ? s("Cari Bazda Stok Hareket") : s("Stok Hareket"));
    resize(1360, 600);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    code_ = readOnlyBox(QStringLiteral("edtStokKodu"), stokKodu, this);
    auto* name = readOnlyBox(QStringLiteral("edtStokAdi"), stokAdi, this);
    name->setMinimumWidth(320);
    head->addWidget(new QLabel(s("Stok Kodu"), this), 0, 0);
    head->addWidget(code_, 0, 1);
    head->addWidget(new QLabel(s("Stok Adı"), this), 0, 2);
    head->addWidget(name, 0, 3);

    // Lookups run only while a site connection exists. If one throws, the error is reported and
    // the window still opens with what loaded before the failure; for example, a failing years
    // lookup leaves an empty year box.
    db::Database* site = services_.site();
    QString previousCode;
    std::vector<YearChoice> years;
    QStringList accounts;
    try {
        if (site) {
            previousCode = analysis::previousCode(*site, stokKodu);
            years = movementYears(*site);
            if (customer)
                accounts = customerAccounts(*site, services_.user);
        }
    } catch (const std::exception& error) {
        services_.reportError(error);
    }
    // The query is rebuilt here because the previous code is known only after the lookup; with no
    // site or a failed lookup it stays empty.
    query_ = StockMovementQuery(scope, stokKodu, previousCode);

    previous_ = readOnlyBox(QStringLiteral("edtOncekiKod"), previousCode, this);
    head->addWidget(new QLabel(s("Önceki Kodu"), this), 1, 0);
    head->addWidget(previous_, 1, 1);
    auto* previousButton = new QPushButton(s("Önceki kodu ile sorgula"), this);
    previousButton->setObjectName(QStringLiteral("btnOncekiKod"));
    previousButton->setAutoDefault(false);
    head->addWidget(previousButton, 1, 2);

    years_ = new QComboBox(this);
    years_->setObjectName(QStringLiteral("cmbYil"));
    // Each item shows the year and carries the company value as its data, which refresh hands to
    // the query.
    for (const YearChoice& year : years)
        years_->addItem(year.yil, year.sirket);
    head->addWidget(new QLabel(s("Yıl"), this), 2, 0);
    head->addWidget(years_, 2, 1);

    if (customer) {
        accounts_ = new QComboBox(this);
        accounts_->setObjectName(QStringLiteral("cmbCari"));
        accounts_->addItems(accounts);
        // On a non-editable combo box setCurrentText selects the user's own account only if it is
        // among the loaded accounts; otherwise the selection is left as it was.
        accounts_->setCurrentText(services_.user.CariKodu);
        auto* customerName = new QLabel(services_.user.Cariisim, this);
        customerName->setObjectName(QStringLiteral("lblCariIsim"));
        head->addWidget(new QLabel(s("Cari"), this), 3, 0);
        head->addWidget(accounts_, 3, 1);
        head->addWidget(customerName, 3, 2, 1, 2);
    }
    head->setColumnStretch(3, 1);
    layout->addLayout(head);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdStokHareket"));
    grid_->setColumns(
        movementColumns(scope, customer && services_.companyBrand == QLatin1String("Zorvi")));
    grid_->setFooters(movementFooters(scope));
    // Row styling is installed only for the all-movements window.
    if (!customer) {
        grid::GridHooks hooks;
        hooks.rowStyle = movementRowStyle;
        grid_->setHooks(hooks);
    }
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(s("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setAutoDefault(false);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    markCodeInUse();
    // With no years the index is -1, so currentData is invalid and refresh passes an empty string
    // as the year's data.
    years_->setCurrentIndex(years_->count() > 0 ? 0 : -1);
    refresh();
    connect(years_, &QComboBox::currentIndexChanged, this, &StockMovementWindow::refresh);
    if (accounts_)
        connect(accounts_, &QComboBox::currentIndexChanged, this, &StockMovementWindow::refresh);
    connect(previousButton, &QPushButton::clicked, this, &StockMovementWindow::togglePreviousCode);
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this, &StockMovementWindow::openDetail);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void StockMovementWindow::refresh() {
    db::Database* site = services_.site();
    // Without a site connection the grid keeps the rows it already shows.
    if (!site)
        return;
    try {
        grid_->setRecordSet(query_.run(*site, years_->currentData().toString(),
                                       accounts_ ? accounts_->currentText() : QString(),
                                       services_.user));
    } catch (const std::exception& error) {
        services_.reportError(error);
    }
}

void StockMovementWindow::togglePreviousCode() {
    // The shadow and the rows change only when the query reports that it switched codes.
    if (!query_.togglePreviousCode())
        return;
    markCodeInUse();
    refresh();
}

void StockMovementWindow::markCodeInUse() {
    // When gercekKod is true the product's own code is queried, so the shadow goes on edtStokKodu;
    // otherwise it goes on edtOncekiKod.
    QLineEdit* inUse = query_.gercekKod() ? code_ : previous_;
    QLineEdit* other = query_.gercekKod() ? previous_ : code_;
    // setGraphicsEffect deletes a widget's existing effect before installing the new one, so
    // repeated toggles do not pile up effects.
    auto* shadow = new QGraphicsDropShadowEffect(inUse);
    shadow->setBlurRadius(8);
    shadow->setOffset(2, 2);
    inUse->setGraphicsEffect(shadow);
    other->setGraphicsEffect(nullptr);
}

void StockMovementWindow::openDetail() {
    // opensMovementDetail decides from the user and the grid's row count whether a detail may open
    // at all.
    if (!opensMovementDetail(services_.user, grid_->rowCount()))
        return;
    const std::optional<db::Row> row = grid_->currentRecord();
    if (!row)
        return;
    // The detail lives on the stack, so the pointer sent with detailOpening is valid only until
    // exec returns.
    StockMovementDetail detail(*row, this);
    Q_EMIT detailOpening(&detail);
    detail.exec();
}

StockMovementDetail::StockMovementDetail(const db::Row& movement, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(s("Stok Hareket Detay"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const DetailField& field : movementDetailFields()) {
        const QVariant value = movement.value(field.field);
        QString shown;
        // Dates show as dd.MM.yyyy and doubles in the Turkish locale with two decimals; for
        // example, 1234.5 becomes "1.234,50".
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            shown = db::variantToDate(value).toString(QStringLiteral("dd.MM.yyyy"));
        else if (value.typeId() == QMetaType::Double)
            shown = QLocale(QLocale::Turkish).toString(value.toDouble(), 'f', 2);
        else
            shown = value.toString();
        // IRSALIYE_TARIH is converted with variantToDate whatever type it arrives in, unless it is
        // null.
        if (field.field == QLatin1String("IRSALIYE_TARIH") && !value.isNull())
            shown = db::variantToDate(value).toString(QStringLiteral("dd.MM.yyyy"));
        // Each box is named "edt" followed by the field name.
        form->addRow(field.caption, readOnlyBox(QStringLiteral("edt") + field.field, shown, this));
    }
    layout->addLayout(form);
    auto* ok = new QPushButton(s("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace trelvanto::analysis::ui
