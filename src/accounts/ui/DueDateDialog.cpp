/*
 * Average due-date calculator dialog. Input widgets pass dates and amounts to a DueDateCalculator,
 * which holds the lines and rules; after each change the grid is rebuilt from calculator.lines()
 * and the totals are shown again. An event filter on the three inputs turns Enter into a focus
 * move and reacts to focus leaving the amount and base date boxes. Focus changes made during those
 * events are deferred with a zero timer.
 */
#include "accounts/ui/DueDateDialog.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "grid/ui/GridView.h"

#include <QAction>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace trelvanto::accounts::ui {

namespace {

QDateEdit* dateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    return box;
}

// NoFocus keeps the result boxes out of the tab chain, so Enter moves only between the three
// inputs.
QLineEdit* resultBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

std::vector<grid::ColumnSpec> vadeColumns() {
    const QString money = QStringLiteral(",0.00");
    const QString date = QStringLiteral("dd.mm.yyyy");
    return {
        grid::ColumnSpec(QStringLiteral("VD_VADE"), QStringLiteral("Vade Tarihi"), 90, date,
                         grid::DisplayKind::Date),
        grid::ColumnSpec(QStringLiteral("VD_TUTAR"), QStringLiteral("Tutar"), 100, money,
                         grid::DisplayKind::Number),
        grid::ColumnSpec(QStringLiteral("VD_TOPLAM"), QStringLiteral("Toplam"), 110, money,
                         grid::DisplayKind::Number),
        grid::ColumnSpec(QStringLiteral("VD_GUN"), QStringLiteral("Gün"), 50, {},
                         grid::DisplayKind::Number),
        grid::ColumnSpec(QStringLiteral("VD_ORTVADE"), QStringLiteral("Adat Tarihi"), 90, date,
                         grid::DisplayKind::Date),
    };
}

// INC_KEYNO is carried in the record set but has no grid column, so it is not shown.
db::RecordSet vadeRows(const std::vector<DueDateLine>& lines) {
    db::RecordSet rows({QStringLiteral("INC_KEYNO"), QStringLiteral("VD_VADE"),
                        QStringLiteral("VD_TUTAR"), QStringLiteral("VD_TOPLAM"),
                        QStringLiteral("VD_GUN"), QStringLiteral("VD_ORTVADE")});
    for (const DueDateLine& line : lines) {
        rows.appendRow({line.INC_KEYNO, line.VD_VADE, line.VD_TUTAR, line.VD_TOPLAM, line.VD_GUN,
                        line.VD_ORTVADE});
    }
    return rows;
}

} // namespace

// The calculator takes the same clock, and the constructor ends by resetting entry and showing
// results for an empty list.
TFrmVade::TFrmVade(const Clock& clock, QWidget* parent)
    : QDialog(parent), clock_(clock), calculator_(clock) {
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    setModal(true);
    resize(560, 420);

    dtBazTarihi_ = dateBox(QStringLiteral("dtBazTarihi"), this);
    dtVadeTarihi_ = dateBox(QStringLiteral("dtVadeTarihi"), this);
    edtTutar_ = new QLineEdit(this);
    edtTutar_->setObjectName(QStringLiteral("edtTutar"));
    edtTutar_->setAlignment(Qt::AlignRight);
    edtOrtGun_ = resultBox(QStringLiteral("edtOrtGun"), this);
    edtOrtVade_ = resultBox(QStringLiteral("edtOrtVade"), this);
    edtToplam_ = resultBox(QStringLiteral("edtToplam"), this);

    grdVade_ = new grid::ui::GridView(this);
    grdVade_->setObjectName(QStringLiteral("grdVade"));
    grdVade_->setSortingEnabled(false);
    grdVade_->setColumns(vadeColumns());
    // ActionsContextMenu shows the widget's actions as the right-click menu, so "Satır Sil" is the
    // only entry.
    grdVade_->tableView()->setContextMenuPolicy(Qt::ActionsContextMenu);
    mmSatirSil_ = new QAction(QStringLiteral("Satır Sil"), grdVade_->tableView());
    mmSatirSil_->setObjectName(QStringLiteral("mmSatirSil"));
    grdVade_->tableView()->addAction(mmSatirSil_);
    connect(mmSatirSil_, &QAction::triggered, this, &TFrmVade::satirSil);

    btnBazTarihDegistir_ = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), this);
    btnBazTarihDegistir_->setObjectName(QStringLiteral("btnBazTarihDegistir"));
    btnTemizle_ = new QPushButton(QStringLiteral("Temizle"), this);
    btnTemizle_->setObjectName(QStringLiteral("btnTemizle"));
    btnKapat_ = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat_->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton* button : {btnBazTarihDegistir_, btnTemizle_, btnKapat_}) {
        // With autoDefault off, no button becomes the dialog's default, so Enter in a field is not
        // taken as a button press.
        button->setAutoDefault(false);
    }
    connect(btnBazTarihDegistir_, &QPushButton::clicked, this, &TFrmVade::bazTarihDegistir);
    connect(btnTemizle_, &QPushButton::clicked, this, &TFrmVade::temizle);
    connect(btnKapat_, &QPushButton::clicked, this, &QDialog::reject);
    // Every base date edit goes straight into the calculator, including the setDate in this
    // constructor.
    connect(dtBazTarihi_, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { calculator_.setBaseDate(date); });

    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Baz Tarihi"), dtBazTarihi_);
    inputs->addRow(QStringLiteral("Vade Tarihi"), dtVadeTarihi_);
    inputs->addRow(QStringLiteral("Tutar"), edtTutar_);
    auto* results = new QFormLayout;
    results->addRow(QStringLiteral("Ort. Gün"), edtOrtGun_);
    results->addRow(QStringLiteral("Ort Vade"), edtOrtVade_);
    results->addRow(QStringLiteral("Toplam"), edtToplam_);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs);
    top->addSpacing(20);
    top->addLayout(results);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBazTarihDegistir_);
    buttons->addStretch(1);
    buttons->addWidget(btnTemizle_);
    buttons->addWidget(btnKapat_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdVade_, 1);
    layout->addLayout(buttons);

    setTabOrder(dtBazTarihi_, dtVadeTarihi_);
    setTabOrder(dtVadeTarihi_, edtTutar_);
    // The filter is installed only on the three inputs; the result boxes and grid keep their
    // normal key handling.
    for (QWidget* box : std::initializer_list<QWidget*>{dtBazTarihi_, dtVadeTarihi_, edtTutar_}) {
        box->installEventFilter(this);
    }

    // On show: base date and due date today, amount 0, an empty list.
    dtBazTarihi_->setDate(calculator_.baseDate());
    resetEntry();
    showResults();
}

void TFrmVade::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dtBazTarihi_->setFocus();
}

bool TFrmVade::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Enter with no modifier is consumed and moves focus, which causes the FocusOut
            // handling below (leaving "Tutar" adds a line).
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup, such as the calendar, is ignored, so opening
        // the calendar adds no line.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edtTutar_) {
                tutarExit();
            } else if (watched == dtBazTarihi_) {
                bazTarihiExit();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmVade::tutarExit() {
    bool ok = false;
    const double amount = format::parseTurkishNumber(edtTutar_->text(), &ok);
    // Text that does not parse counts as 0; whether a line is added at all is up to the
    // calculator.
    const bool added = calculator_.addLine(dtVadeTarihi_->date().startOfDay(), ok ? amount : 0.0);
    if (added) {
        grdVade_->setRecordSet(vadeRows(calculator_.lines()));
        // The new line is the last row, so it becomes current.
        grdVade_->setCurrentRow(static_cast<int>(calculator_.lines().size()) - 1);
        showResults();
    }
    // After each entry the calculator decides whether the base date may still be edited.
    dtBazTarihi_->setReadOnly(!calculator_.baseDateEditable());
    resetEntry();
    // Deferred because this runs inside a focus-out; setting focus now would be overridden by the
    // focus move still in progress.
    focusLater(dtVadeTarihi_);
}

void TFrmVade::bazTarihiExit() {
    // When the calculator refuses to leave the base date, the box stays editable and nothing is
    // recalculated.
    if (!calculator_.leaveBaseDate()) {
        return;
    }
    dtBazTarihi_->setReadOnly(true);
    grdVade_->setRecordSet(vadeRows(calculator_.lines()));
    showResults();
    focusLater(dtVadeTarihi_);
}

void TFrmVade::bazTarihDegistir() {
    // Only unlocks the box; recalculation waits for the next focus-out of the base date.
    calculator_.beginBaseDateChange();
    dtBazTarihi_->setReadOnly(false);
    focusLater(dtBazTarihi_);
}

void TFrmVade::temizle() {
    calculator_.clear();
    grdVade_->setRecordSet(vadeRows(calculator_.lines()));
    resetEntry();
    showResults();
    // After clearing, the base date is editable again and gets the focus.
    dtBazTarihi_->setReadOnly(false);
    focusLater(dtBazTarihi_);
}

void TFrmVade::satirSil() {
    // The grid row index is passed straight to the calculator. This works because sorting is
    // disabled, so grid rows follow the calculator's order.
    calculator_.deleteLine(grdVade_->currentRow());
    grdVade_->setRecordSet(vadeRows(calculator_.lines()));
    showResults();
}

void TFrmVade::resetEntry() {
    dtVadeTarihi_->setDate(clock_.today());
    edtTutar_->setText(QStringLiteral("0"));
}

void TFrmVade::showResults() {
    edtToplam_->setText(format::formatFloat(QStringLiteral(",0.00"), calculator_.total()));
    // Average days are shown without decimals, and the total with two.
    edtOrtGun_->setText(format::formatFloat(QStringLiteral(",0"), calculator_.averageDays()));
    edtOrtVade_->setText(calculator_.averageDueDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFrmVade::focusLater(QWidget* widget) {
    // Using the widget as the timer's context drops the call if the widget is destroyed first.
    QTimer::singleShot(0, widget, [widget] { widget->setFocus(); });
}

// The dialog lives on the stack, so it is freed when exec returns.
void TFrmVade::run(const Clock& clock, QWidget* mainWindow) {
    TFrmVade dialog(clock, mainWindow);
    dialog.exec();
}

} // namespace trelvanto::accounts::ui
