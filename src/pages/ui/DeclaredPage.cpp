/*
 * Builds the widget for one PageSpec: a row of input controls and a run button above a grid, or
 * above a vertical splitter holding a master grid and a detail grid. run() reads the controls
 * through values(), checks them, calls the page's procedure and then refreshes the detail. A
 * change of the focused master row reloads the detail, either by calling the detail procedure or
 * by filtering linkedDetail_, the linked detail rows read during run(). Each grid gets a context
 * menu of row actions, emitted as rowAction with the focused row, plus an optional export entry.
 */
#include "pages/ui/DeclaredPage.h"

#include "common/Interaction.h"
#include "common/ui/MessageDialog.h"
#include "grid/ExcelExport.h"
#include "grid/ui/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::pages::ui {

DeclaredPage::DeclaredPage(PageSpec spec, DeclaredPageServices services, QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), services_(std::move(services)) {
    setObjectName(spec_.page + QStringLiteral("Sayfa"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The layout must exist first: buildInputs adds its row through layout(), so the inputs end up
    // above the grid.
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
    // This is connected only on a detail page, so the lambda can dereference spec_.detail.
    connect(grid_, &grid::ui::GridView::currentRowChanged, this, [this] {
        if (spec_.detail->link)
            showLinkedDetail();
        else
            showDetail();
    });
}

void DeclaredPage::buildInputs() {
    auto* row = new QHBoxLayout;
    const InputValues first = initialValues(spec_, services_.today);
    for (const InputSpec& input : spec_.inputs) {
        QWidget* control = nullptr;
        switch (input.kind) {
        case InputKind::Date: {
            row->addWidget(new QLabel(input.caption, this));
            // Date and check controls take their values from initialValues, while Number and Combo
            // controls use input.initial directly.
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
        case InputKind::Number: {
            row->addWidget(new QLabel(input.caption, this));
            auto* spin = new QSpinBox(this);
            spin->setRange(input.minimum, input.maximum);
            spin->setValue(input.initial);
            control = spin;
            break;
        }
        case InputKind::Combo: {
            row->addWidget(new QLabel(input.caption, this));
            auto* combo = new QComboBox(this);
            combo->setMinimumContentsLength(10);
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
    // The cast holds because the constructor installs a QVBoxLayout before calling this.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QMenu* DeclaredPage::buildMenu(grid::ui::GridView* grid, const QString& excelMenuItem,
                               const std::vector<RowActionSpec>& rowActions) {
    auto* menu = new QMenu(this);
    menu->setObjectName(grid->objectName() + QStringLiteral("Menu"));
    QTableView* table = grid->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped through the viewport to place
    // the popup at the cursor.
    connect(table, &QWidget::customContextMenuRequested, this,
            [menu, table](const QPoint& at) { menu->popup(table->viewport()->mapToGlobal(at)); });
    for (const RowActionSpec& action : rowActions) {
        QAction* entry = menu->addAction(action.caption);
        entry->setObjectName(action.name);
        const QString name = action.name;
        connect(entry, &QAction::triggered, this, [this, name] { runRowAction(name); });
        // Each action flagged onDoubleClick gets its own connection, so a double-click runs all of
        // them, in the order they are declared.
        if (action.onDoubleClick)
            connect(grid, &grid::ui::GridView::rowDoubleClicked, this,
                    [this, name] { runRowAction(name); });
    }
    if (!excelMenuItem.isEmpty()) {
        QAction* excel = menu->addAction(QStringLiteral("Excel'e Aktar"));
        excel->setObjectName(excelMenuItem);
        connect(excel, &QAction::triggered, this, [this, grid] { exportGrid(*grid); });
    }
    return menu;
}

InputValues DeclaredPage::values() const {
    InputValues values;
    for (std::size_t i = 0; i < spec_.inputs.size(); ++i) {
        const InputSpec& input = spec_.inputs[i];
        // inputs_ is filled in the same order as spec_.inputs, so index i gives the control built
        // for input i, and each cast matches that input's kind.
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
        case InputKind::Number:
            values.insert(input.parameter, static_cast<QSpinBox*>(control)->value());
            break;
        }
    }
    return values;
}

void DeclaredPage::setRepresentativeCodes(const QStringList& codes) {
    for (std::size_t i = 0; i < spec_.inputs.size(); ++i) {
        if (spec_.inputs[i].kind != InputKind::Combo ||
            spec_.inputs[i].source != ChoiceSource::Representatives)
            continue;
        auto* combo = static_cast<QComboBox*>(inputs_[i]);
        combo->clear();
        for (const QString& code : codes)
            combo->addItem(code, code);
        // With index -1, currentData() is invalid, so a required representative input blocks run()
        // until a code is picked.
        combo->setCurrentIndex(-1);
    }
}

QWidget* DeclaredPage::input(const QString& name) const {
    for (std::size_t i = 0; i < spec_.inputs.size(); ++i) {
        if (spec_.inputs[i].name == name)
            return inputs_[i];
    }
    return nullptr;
}

void DeclaredPage::run() {
    db::Database* site = services_.site();
    // Without a connection, with missing required inputs, or with a failing check, the run stops;
    // only the check's caution is shown, and only when interaction is set.
    if (!site)
        return;
    const InputValues current = values();
    if (!missingInputs(spec_, current).isEmpty())
        return;
    if (spec_.check) {
        if (const QString caution = spec_.check(current); !caution.isEmpty()) {
            if (services_.interaction)
                services_.interaction->inform(MessageKind::Caution, caution);
            return;
        }
    }
    // The wait window is used only when the spec asks for it and a setBusy callback was given; it
    // is closed on both the error path and the success path.
    const bool busy = spec_.longRunning && services_.setBusy;
    if (busy)
        services_.setBusy(true);
    try {
        // If runPage throws, setRecordSet is never reached and the grid keeps its previous rows.
        grid_->setRecordSet(runPage(*site, spec_, current, services_.user));
        if (detail_ && spec_.detail->link) {
            // The detail is read only when the master has rows; otherwise it stays closed.
            linkedDetail_ = grid_->rowCount() > 0
                                ? runLinkedDetail(*site, spec_, current, services_.user)
                                : db::RecordSet();
        }
    } catch (const std::exception& error) {
        if (busy)
            services_.setBusy(false);
        services_.reportError(error);
        return;
    }
    if (busy)
        services_.setBusy(false);
    if (!detail_)
        return;
    // The detail of the first row, read once.
    {
        // Signals are blocked while the first row is focused, so currentRowChanged does not load
        // the detail; the detail is then loaded once below. With no rows, that load finds no
        // master and clears the detail grid.
        const QSignalBlocker quiet(grid_);
        if (grid_->rowCount() > 0)
            grid_->setCurrentRow(0);
    }
    if (spec_.detail->link)
        showLinkedDetail();
    else
        showDetail();
}

void DeclaredPage::showLinkedDetail() {
    const std::optional<db::Row> master = grid_->currentRecord();
    // No focused row, or a linked read without columns, leaves the detail grid cleared rather than
    // filtered.
    if (!master || linkedDetail_.columns().isEmpty()) {
        detail_->clear();
        return;
    }
    // Shows the rows whose link.second field matches, as text, the master row's link.first value;
    // for example, a master value 42 shows the detail rows whose field reads "42".
    detail_->setRecordSet(
        rowsWhere(linkedDetail_, spec_.detail->link->second, master->value(spec_.detail->link->first)));
}

void DeclaredPage::showDetail() {
    // This is public and so also reachable on a page without a detail, where it does nothing; a
    // linked detail is filtered from memory instead of calling a procedure.
    if (!detail_)
        return;
    if (spec_.detail->link) {
        showLinkedDetail();
        return;
    }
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
    exportGrid(*grid_);
}

void DeclaredPage::exportGrid(const grid::ui::GridView& grid) {
    if (!spec_.exportAllFields) {
        grid::ui::SaveToExcel(this, grid, chooseExcelFile);
        return;
    }
    // One column per field of the data, every row.
    grid::ExcelSheet sheet = grid.exportSheet();
    std::vector<grid::ColumnSpec> columns;
    for (const QString& field : sheet.rows.columns()) {
        grid::ColumnSpec column(field, field);
        if (const grid::ColumnSpec* declared = grid::findColumn(grid.columns(), field)) {
            column = *declared;
            column.visible = true;
            if (column.display == grid::DisplayKind::Picture ||
                column.display == grid::DisplayKind::IconByValue)
                column.display = grid::DisplayKind::Text;
        }
        columns.push_back(std::move(column));
    }
    sheet.columns = std::move(columns);
    sheet.footers.clear();
    const QString chosen =
        chooseExcelFile(this, grid::qtFileFilter(QString::fromLatin1(grid::kExcelSaveFilter)));
    // An empty choice means the chooser was cancelled, so nothing is written.
    if (chosen.isEmpty())
        return;
    try {
        grid::saveToExcel(sheet, grid::excelFileName(chosen));
    } catch (const grid::ExportError& error) {
        // Only ExportError is caught here and shown as a warning; other exceptions leave this
        // method.
        trelvanto::ui::MessageDialog::show(this, MessageKind::Warning, error.text());
    }
}

void DeclaredPage::runRowAction(const QString& name) {
    if (const std::optional<db::Row> row = grid_->currentRecord())
        Q_EMIT rowAction(name, *row);
}

} // namespace trelvanto::pages::ui
