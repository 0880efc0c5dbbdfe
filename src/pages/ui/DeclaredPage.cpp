#include "pages/ui/DeclaredPage.h"

#include "grid/ui/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::pages::ui {

DeclaredPage::DeclaredPage(PageSpec spec, DeclaredPageServices services, QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), services_(std::move(services)) {
    setObjectName(spec_.page + QStringLiteral("Sayfa"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildInputs();

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(spec_.grid);
    grid_->setColumns(spec_.columns);
    grid_->setFooters(spec_.footers);
    grid_->setHooks(spec_.hooks);
    menu_ = buildMenu(grid_, spec_.excelMenuItem, spec_.rowActions);
    if (!spec_.detail) {
        layout->addWidget(grid_, 1);
        return;
    }
    // Master above, detail below; the detail follows the focused master row.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grid_);
    detail_ = new grid::ui::GridView(split);
    detail_->setObjectName(spec_.detail->grid);
    detail_->setColumns(spec_.detail->columns);
    detail_->setFooters(spec_.detail->footers);
    detail_->setHooks(spec_.detail->hooks);
    split->addWidget(detail_);
    layout->addWidget(split, 1);
    detailMenu_ = buildMenu(detail_, spec_.detail->excelMenuItem, {});
    connect(grid_, &grid::ui::GridView::currentRowChanged, this, &DeclaredPage::showDetail);
}

void DeclaredPage::buildInputs() {
    auto* row = new QHBoxLayout;
    const InputValues first = initialValues(spec_, services_.today);
    for (const InputSpec& input : spec_.inputs) {
        QWidget* control = nullptr;
        switch (input.kind) {
        case InputKind::Date: {
            row->addWidget(new QLabel(input.caption, this));
            auto* date = new QDateEdit(first.value(input.parameter).toDate(), this);
            date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            date->setCalendarPopup(true);
            control = date;
            break;
        }
        case InputKind::Check: {
            auto* box = new QCheckBox(input.caption, this);
            box->setChecked(first.value(input.parameter).toBool());
            control = box;
            break;
        }
        case InputKind::Combo: {
            row->addWidget(new QLabel(input.caption, this));
            auto* combo = new QComboBox(this);
            for (const ComboChoice& choice : input.choices)
                combo->addItem(choice.text, choice.value);
            combo->setCurrentIndex(input.initial);
            control = combo;
            break;
        }
        }
        control->setObjectName(input.name);
        row->addWidget(control);
        inputs_.push_back(control);
    }
    auto* runButton = new QPushButton(spec_.runCaption, this);
    runButton->setObjectName(spec_.runButton);
    connect(runButton, &QPushButton::clicked, this, &DeclaredPage::run);
    row->addWidget(runButton);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QMenu* DeclaredPage::buildMenu(grid::ui::GridView* grid, const QString& excelMenuItem,
                               const std::vector<RowActionSpec>& rowActions) {
    auto* menu = new QMenu(this);
    menu->setObjectName(grid->objectName() + QStringLiteral("Menu"));
    QTableView* table = grid->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this,
            [menu, table](const QPoint& at) { menu->popup(table->viewport()->mapToGlobal(at)); });
    for (const RowActionSpec& action : rowActions) {
        QAction* entry = menu->addAction(action.caption);
        entry->setObjectName(action.name);
        const QString name = action.name;
        connect(entry, &QAction::triggered, this, [this, name] { runRowAction(name); });
        if (action.onDoubleClick)
            connect(grid, &grid::ui::GridView::rowDoubleClicked, this,
                    [this, name] { runRowAction(name); });
    }
    if (!excelMenuItem.isEmpty()) {
        QAction* excel = menu->addAction(QStringLiteral("Excel'e Aktar"));
        excel->setObjectName(excelMenuItem);
        connect(excel, &QAction::triggered, this,
                [this, grid] { grid::ui::SaveToExcel(this, *grid, chooseExcelFile); });
    }
    return menu;
}

InputValues DeclaredPage::values() const {
    InputValues values;
    for (std::size_t i = 0; i < spec_.inputs.size(); ++i) {
        const InputSpec& input = spec_.inputs[i];
        QWidget* control = inputs_[i];
        switch (input.kind) {
        case InputKind::Date:
            values.insert(input.parameter, static_cast<QDateEdit*>(control)->date());
            break;
        case InputKind::Check:
            values.insert(input.parameter, static_cast<QCheckBox*>(control)->isChecked());
            break;
        case InputKind::Combo:
            values.insert(input.parameter, static_cast<QComboBox*>(control)->currentData());
            break;
        }
    }
    return values;
}

void DeclaredPage::run() {
    db::Database* site = services_.site();
    if (!site)
        return;
    try {
        grid_->setRecordSet(runPage(*site, spec_, values(), services_.user));
    } catch (const std::exception& error) {
        services_.reportError(error);
        return;
    }
    if (!detail_)
        return;
    // The detail of the first row, read once.
    {
        const QSignalBlocker quiet(grid_);
        if (grid_->rowCount() > 0)
            grid_->setCurrentRow(0);
    }
    showDetail();
}

void DeclaredPage::showDetail() {
    if (!detail_)
        return;
    db::Database* site = services_.site();
    const std::optional<db::Row> master = grid_->currentRecord();
    if (!site || !master) {
        detail_->clear();
        return;
    }
    try {
        detail_->setRecordSet(runDetail(*site, spec_, *master, services_.user));
    } catch (const std::exception& error) {
        detail_->clear();
        services_.reportError(error);
    }
}

void DeclaredPage::exportToExcel() {
    grid::ui::SaveToExcel(this, *grid_, chooseExcelFile);
}

void DeclaredPage::runRowAction(const QString& name) {
    if (const std::optional<db::Row> row = grid_->currentRecord())
        Q_EMIT rowAction(name, *row);
}

} // namespace trelvanto::pages::ui
