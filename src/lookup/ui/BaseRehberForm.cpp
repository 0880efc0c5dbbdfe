/*
 * Provides the modal lookup dialog: filter boxes in a left panel, a result grid and OK/Cancel
 * buttons. configure, or TextEditCreate for each field, adds each field to three places at once: a
 * filter box, a grid column and the RehberSearch. This keeps box i, column i and search field i
 * aligned. "Bul" runs the search into rows_. Confirming reads the current row's return value from
 * rows_ into returnValue_ and accepts the dialog. An event filter on the table switches which
 * action the Enter key triggers.
 */
#include "lookup/ui/BaseRehberForm.h"

#include "grid/ui/ExcelSaveDialog.h"
#include "grid/ui/GridView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::lookup::ui {

namespace {

// The left panel is fixed at 178 pixels. The boxes and labels inside it are 173 and 175 pixels
// wide, placed by absolute geometry.
constexpr int kLeftPanelWidth = 178;
constexpr int kDesignWidth = 682;
// The dialog opens at 682 by 440. configure then replaces the width with the kind's formWidth.
constexpr int kDesignHeight = 440;

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a focused button does not take Enter. Which action Enter triggers is
    // then decided only by btnBul_'s default flag, which the event filter switches.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TBaseRehberForm::TBaseRehberForm(db::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      db_(db) {
    setObjectName(QStringLiteral("TBaseRehberForm"));
    setModal(true);
    if (parent)
        setPalette(parent->window()->palette());

    pnlLeft_ = new QWidget(this);
    pnlLeft_->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft_->setFixedWidth(kLeftPanelWidth);
    pnlLeft_->setAutoFillBackground(true);
    QPalette leftPalette = pnlLeft_->palette();
    leftPalette.setColor(QPalette::Window, QColor(247, 245, 241));
    pnlLeft_->setPalette(leftPalette);
    btnBul_ = button("btnBul", QStringLiteral("Bul"), pnlLeft_);
    btnBul_->setGeometry(2, 4, 173, 32);
    // "Bul" starts as the default button, so Enter in a filter box runs the search.
    btnBul_->setDefault(true);

    grdRehber_ = new grid::ui::GridView(this);
    grdRehber_->setObjectName(QStringLiteral("grdRehber"));
    grdRehber_->tableView()->setObjectName(QStringLiteral("grdRehberTableView"));
    // The filter watches the table's focus and Return/Enter keys; see eventFilter.
    grdRehber_->tableView()->installEventFilter(this);
    grdRehber_->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);

    ppExcel_ = new QMenu(this);
    ppExcel_->setObjectName(QStringLiteral("ppExcel"));
    QAction* export_ = ppExcel_->addAction(QStringLiteral("Excel'e Aktar"));
    export_->setObjectName(QStringLiteral("mmRehper"));
    connect(export_, &QAction::triggered, this, &TBaseRehberForm::exportList);
    connect(grdRehber_->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                ppExcel_->popup(grdRehber_->tableView()->viewport()->mapToGlobal(at));
            });

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    btnEvet_ = button("btnEvet", QStringLiteral("Tamam"), bottom);
    btnHayir_ = button("btnHayir", QStringLiteral("İptal"), bottom);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btnEvet_);
    bottomLayout->addWidget(btnHayir_);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(pnlLeft_);
    top->addWidget(grdRehber_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    layout->addWidget(bottom);

    connect(btnBul_, &QPushButton::clicked, this, &TBaseRehberForm::RunSearch);
    connect(btnEvet_, &QPushButton::clicked, this, &TBaseRehberForm::confirm);
    connect(btnHayir_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdRehber_, &grid::ui::GridView::rowDoubleClicked, this, &TBaseRehberForm::confirm);

    resize(kDesignWidth, kDesignHeight);
}

void TBaseRehberForm::configure(const LookupKind& kind) {
    setWindowTitle(kind.caption);
    search_.TableName = kind.tableName;
    search_.ReturnField = kind.returnField;
    search_.SortField = kind.sortField;
    search_.FocusControlName = kind.focusField;
    // Only the width changes; the height set by the constructor is kept.
    resize(kind.formWidth, height());
    // Each call appends fields after any that already exist.
    for (const LookupField& field : kind.fields)
        addFilterField(field);
}

void TBaseRehberForm::TextEditCreate(const QString& AFieldName, const QString& AFieldCaption,
                                     int AFieldWidth) {
    addFilterField(
        LookupField{AFieldName, AFieldCaption, AFieldWidth, grid::DisplayKind::Auto, {}});
}

void TBaseRehberForm::addFilterField(const LookupField& field) {
    // fPos_ is the slot index of this field. Each field takes a 44-pixel band: the label at y = 40
    // + 44i and the box at y = 58 + 44i. For i = 2, the label sits at 128, the box at 146, and the
    // panel's minimum height becomes 146 + 25 + 4 = 175.
    const int i = fPos_;
    auto* label = new QLabel(QStringLiteral("  ") + field.caption, pnlLeft_);
    label->setObjectName(QStringLiteral("Label") + field.name);
    label->setGeometry(1, 40 + 44 * i, 175, 22);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::Window, QColor(128, 128, 128));
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(labelPalette);
    label->show();

    auto* box = new QLineEdit(pnlLeft_);
    // The box is named after the column, which is what showEvent matches against FocusControlName.
    box->setObjectName(field.name);
    box->setGeometry(2, 58 + 44 * i, 173, 25);
    box->show();
    boxes_.push_back(box);

    pnlLeft_->setMinimumHeight(58 + 44 * i + 25 + 4);
    grdRehber_->addColumn(
        grid::ColumnSpec(field.name, field.caption, field.width, field.format, field.display));
    search_.addField(field.name);
    ++fPos_;
}

void TBaseRehberForm::RunSearch() {
    // The old result is dropped before the query. If the query throws, the dialog is left with an
    // empty list and confirm() does nothing.
    rows_.reset();
    grdRehber_->clear();
    QStringList texts;
    // Box texts go in the boxes' creation order, which matches the search's field order and so the
    // F1, F2, ... positions.
    for (const QLineEdit* box : boxes_)
        texts.append(box->text());
    db::RecordSet rows = search_.RunSearch(db_, texts);
    grdRehber_->setRecordSet(rows);
    rows_ = std::move(rows);
    // Moving focus to the table fires FocusIn, which takes the default from "Bul" so that Enter
    // then confirms the row.
    grdRehber_->tableView()->setFocus();
}

void TBaseRehberForm::confirm() {
    // The value is taken from the stored result at the grid's current row. With no result or no
    // current row, the dialog stays open.
    const std::optional<QString> value =
        confirmedValue(rows_, grdRehber_->currentRow(), search_.ReturnField);
    if (!value)
        return;
    returnValue_ = *value;
    accept();
}

void TBaseRehberForm::exportList() {
    grid::ui::SaveToExcel(this, *grdRehber_);
}

void TBaseRehberForm::showEvent(QShowEvent* event) {
    // Focus is set after the base show so that it lands on a visible widget. The first box whose
    // name matches gets the focus.
    QDialog::showEvent(event);
    if (search_.FocusControlName.isEmpty())
        return;
    for (QLineEdit* box : boxes_)
        if (box->objectName() == search_.FocusControlName) {
            box->setFocus();
            return;
        }
}

bool TBaseRehberForm::eventFilter(QObject* watched, QEvent* event) {
    // Only the result table is handled here; events for every other object go to the base class.
    if (watched == grdRehber_->tableView()) {
        switch (event->type()) {
        case QEvent::FocusIn:
            btnBul_->setDefault(false);
            break;
        case QEvent::FocusOut:
            btnBul_->setDefault(true);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter confirms the current row, and returning true stops the key from reaching the
            // table or the dialog.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                confirm();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace trelvanto::lookup::ui
