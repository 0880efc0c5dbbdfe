/*
 * Builds the shared read-only grid from a RecordSetModel behind a SortProxy, shown in a QTableView
 * with a custom header and a painted FooterBar below it. Callers address rows by source index, and
 * every index crossing into or out of the view goes through proxy_ mapping. Column changes go to
 * the model and then re-apply hidden state and design widths. Model resets and data changes
 * recompute the footer texts. The view's type-ahead is routed into search(), which acts only when
 * incremental search is on.
 */
#include "grid/ui/GridView.h"

#include "grid/IncrementalSearch.h"
#include "grid/Summary.h"
#include "grid/ui/RecordSetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <algorithm>

namespace trelvanto::grid::ui {

namespace {

// Sorting by the raw values; columns marked unsortable ignore header clicks.
class SortProxy : public QSortFilterProxyModel {
public:
    // EditRole is the sort role, so sorting compares the model's raw values rather than their
    // formatted display text.
    explicit SortProxy(RecordSetModel* source, QObject* parent)
        : QSortFilterProxyModel(parent), source_(source) {
        setSourceModel(source);
        setSortRole(Qt::EditRole);
    }
    void sort(int column, Qt::SortOrder order) override {
        // A click on an unsortable column is ignored entirely, so the previous sort order stays in
        // place.
        if (column >= 0 && column < source_->columnCount() &&
            !source_->columns()[std::size_t(column)].sortable)
            return;
        QSortFilterProxyModel::sort(column, order);
    }

private:
    RecordSetModel* source_;
};

// Hands the view's type-ahead to the grid, which decides whether it searches.
class Table : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void(const QString&)> onSearch;
    // Overriding this replaces QTableView's own type-ahead, so key presses never move the
    // selection unless the grid's search accepts them.
    void keyboardSearch(const QString& text) override {
        if (onSearch)
            onSearch(text);
    }
};

} // namespace

// The column header, telling how wide a caption needs its section to be (also while the
// section is hidden, when QHeaderView::sectionSizeHint gives nothing).
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
    }
    // Clamped to the header's minimum and maximum section sizes, so a very long caption cannot
    // make a column wider than the header allows.
    int captionWidth(int section) const {
        return qBound(minimumSectionSize(), sectionSizeFromContents(section).width(),
                      maximumSectionSize());
    }
};

// The footer row: one cell under each visible column, scrolled and sized with the header.
class FooterBar : public QWidget {
public:
    FooterBar(QTableView* table, QWidget* parent) : QWidget(parent), table_(table) {
        // The same font height + 8 as the table's row height set in GridView's constructor, so the
        // footer looks like one more row.
        setFixedHeight(fontMetrics().height() + 8);
    }
    void setTexts(QHash<int, QString> texts) {
        texts_ = std::move(texts);
        update();
    }

protected:
    // Draws one bordered cell per visible header section, at the same horizontal position and
    // width as the column above it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QHeaderView* header = table_->horizontalHeader();
        // The horizontal distance from the footer's left edge to the table viewport's left edge,
        // so footer cells line up with columns even with a frame or margin around the table.
        const int offset = table_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        // Clipping to the viewport's width keeps cells of columns scrolled out of view from being
        // drawn.
        painter.setClipRect(QRect(offset, 0, table_->viewport()->width(), height()));
        painter.setPen(palette().color(QPalette::Mid));
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            // sectionViewportPosition already includes the horizontal scroll, so the footer
            // scrolls with the columns when it repaints on valueChanged.
            const QRect cell(offset + header->sectionViewportPosition(c), 0, header->sectionSize(c),
                             height() - 1);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0, 0, -1, 0));
            const QString text = texts_.value(c);
            if (text.isEmpty())
                continue;
            painter.setPen(palette().color(QPalette::WindowText));
            const QRect inner = cell.adjusted(4, 0, -4, 0);
            // The text is right-aligned and elided on the left, so when it does not fit, its end
            // stays visible.
            painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter,
                             fontMetrics().elidedText(text, Qt::ElideLeft, inner.width()));
        }
    }

private:
    QTableView* table_;
    QHash<int, QString> texts_;
};

GridView::GridView(QWidget* parent)
    : QWidget(parent), model_(new RecordSetModel(this)), proxy_(new SortProxy(model_, this)) {
    auto* table = new Table(this);
    table->onSearch = [this](const QString& text) { search(text); };
    table_ = table;
    header_ = new GridHeader(table_);
    table_->setHorizontalHeader(header_);
    table_->setModel(proxy_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit triggers means cells are never edited in place; only check boxes can change values,
    // through RecordSetModel::setData.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSortingEnabled(true);
    // Column -1 leaves the view unsorted, so rows first appear in RecordSet order.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setSectionsMovable(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setWordWrap(false);

    footer_ = new FooterBar(table_, this);
    footer_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(table_);
    layout->addWidget(footer_);

    QHeaderView* header = table_->horizontalHeader();
    // Resizes, header geometry changes and horizontal scrolling all move the columns, so each one
    // repaints the footer to keep its cells aligned.
    connect(header, &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, footer_, qOverload<>(&QWidget::update));
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_,
            qOverload<>(&QWidget::update));
    // setRecordSet resets the model and tick toggles emit dataChanged, so totals are recomputed
    // after either without an explicit call.
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::refreshFooter);
    connect(model_, &QAbstractItemModel::dataChanged, this, &GridView::refreshFooter);
    connect(model_, &RecordSetModel::checkToggled, this, &GridView::checkToggled);
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Double-click and current-row signals carry source rows, mapped through the proxy, so
        // callers get the same index whatever sort is shown.
        if (index.isValid())
            Q_EMIT rowDoubleClicked(proxy_->mapToSource(index).row());
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Q_EMIT currentRowChanged(current.isValid() ? proxy_->mapToSource(current).row()
                                                           : -1);
            });
}

// The model reset discards per-column view state, so hidden sections and widths are applied again
// from the new specs.
void GridView::setColumns(std::vector<ColumnSpec> columns) {
    model_->setColumns(std::move(columns));
    applyColumnLayout();
    refreshFooter();
}

// The whole column set is replaced, so every column goes back to its design width, including ones
// the user had resized.
int GridView::addColumn(ColumnSpec column) {
    std::vector<ColumnSpec> columns = model_->columns();
    columns.push_back(std::move(column));
    setColumns(std::move(columns));
    // The new column is last, so its index is the column count minus one.
    return static_cast<int>(model_->columns().size()) - 1;
}

const std::vector<ColumnSpec>& GridView::columns() const {
    return model_->columns();
}

std::optional<ColumnSpec> GridView::column(const QString& field) const {
    const int c = model_->columnOf(field);
    if (c < 0)
        return std::nullopt;
    return model_->columns()[std::size_t(c)];
}

void GridView::updateColumn(const QString& field, const ColumnSpec& updated) {
    const int c = model_->columnOf(field);
    if (c < 0)
        return;
    // The caption is compared before the model takes the update, because afterwards the old
    // caption is gone.
    const bool recaptioned = model_->columns()[std::size_t(c)].caption != updated.caption;
    model_->updateColumn(c, updated);
    table_->setColumnHidden(c, !updated.visible);
    // With no declared width and an unchanged caption, the column keeps its current width,
    // including one the user set.
    if (updated.width > 0 || recaptioned)
        applyDesignWidth(c);
    refreshFooter();
}

void GridView::setColumnVisible(const QString& field, bool visible) {
    if (std::optional<ColumnSpec> current = column(field)) {
        current->visible = visible;
        updateColumn(field, *current);
    }
}

int GridView::designWidth(int column) const {
    return column >= 0 && std::size_t(column) < designWidths_.size()
               ? designWidths_[std::size_t(column)]
               : -1;
}

// The declared width, or the header's default section size when none is declared, widened to the
// caption. For example, declared 0 with default 100 and a caption needing 140 gives 140; declared
// 80 with a caption needing 60 gives 80.
void GridView::applyDesignWidth(int column) {
    const std::vector<ColumnSpec>& columns = model_->columns();
    // designWidths_ is resized first because updateColumn can reach here without applyColumnLayout
    // having sized the vector.
    designWidths_.resize(columns.size(), 0);
    const int declared = columns[std::size_t(column)].width;
    const int width = std::max(declared > 0 ? declared : header_->defaultSectionSize(),
                               header_->captionWidth(column));
    designWidths_[std::size_t(column)] = width;
    // A hidden section keeps the width for when it is shown.
    table_->setColumnWidth(column, width);
}

void GridView::applyColumnLayout() {
    const std::vector<ColumnSpec>& columns = model_->columns();
    // The recorded widths are cleared, so designWidth reports only widths applied for the current
    // column set.
    designWidths_.assign(columns.size(), 0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int section = static_cast<int>(c);
        table_->setColumnHidden(section, !columns[c].visible);
        applyDesignWidth(section);
    }
}

void GridView::setFooters(std::vector<FooterSummary> footers) {
    footers_ = std::move(footers);
    refreshFooter();
}

void GridView::addFooter(FooterSummary footer) {
    footers_.push_back(std::move(footer));
    refreshFooter();
}

// Rebuilds every footer text from the model's current rows. Summaries whose field matches no
// column are skipped.
void GridView::refreshFooter() {
    footerTexts_.clear();
    for (const FooterSummary& summary : footers_) {
        const int c = model_->columnOf(summary.field);
        if (c < 0)
            continue;
        const QString field = model_->columns()[std::size_t(c)].field;
        // The summary runs over model rows in source order, so the displayed sort does not affect
        // the total.
        const QVariant value = summaryValue(summary.kind, model_->rowCount(),
                                            [this, c](int row) { return model_->value(row, c); });
        const QString text = grid::footerText(summary, value);
        QString& cell = footerTexts_[c];
        // Summaries on the same column are joined with two spaces; for example, texts "A" and "B"
        // become "A  B".
        cell = cell.isEmpty() ? text : cell + QStringLiteral("  ") + text;
    }
    footer_->setTexts(footerTexts_);
    // The footer bar is shown only while at least one summary is defined, even if none of them
    // matched a column.
    footer_->setVisible(!footers_.empty());
}

QString GridView::footerText(const QString& field) const {
    return footerTexts_.value(model_->columnOf(field));
}

void GridView::setHooks(GridHooks hooks) {
    model_->setHooks(std::move(hooks));
}

void GridView::setRecordSet(db::RecordSet rows) {
    model_->setRecordSet(std::move(rows));
    // A new record set clears any half-typed search, so the next key starts a new one.
    typed_.clear();
    if (model_->rowCount() > 0)
        setCurrentRow(0);
}

void GridView::clear() {
    model_->clear();
}

db::RecordSet GridView::recordSet() const {
    return model_->recordSet();
}

int GridView::rowCount() const {
    return model_->rowCount();
}

void GridView::setMultiSelect(bool on) {
    table_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                : QAbstractItemView::SingleSelection);
}

bool GridView::multiSelect() const {
    return table_->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void GridView::setSortingEnabled(bool on) {
    table_->setSortingEnabled(on);
    // proxy_->sort(-1) returns the view to RecordSet order instead of keeping the last sort
    // frozen.
    if (!on)
        proxy_->sort(-1);
}

QModelIndex GridView::viewIndex(int row, int column) const {
    return proxy_->mapFromSource(model_->index(row, column));
}

int GridView::currentRow() const {
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

void GridView::setCurrentRow(int row) {
    // An out-of-range row, including -1, clears the current index rather than being clamped.
    if (row < 0 || row >= model_->rowCount()) {
        table_->setCurrentIndex(QModelIndex());
        return;
    }
    // The current column is kept when there is one; otherwise the first visible column is used. If
    // every column is hidden, column 0 is used.
    int column = table_->currentIndex().isValid()
                     ? proxy_->mapToSource(table_->currentIndex()).column()
                     : -1;
    for (int c = 0; column < 0 && c < model_->columnCount(); ++c)
        if (!table_->isColumnHidden(c))
            column = c;
    if (column < 0)
        column = 0;
    const QModelIndex index = viewIndex(row, column);
    // The whole row is selected and any earlier selection is cleared, matching a single click.
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    table_->scrollTo(index);
}

std::optional<db::Row> GridView::currentRecord() const {
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    return model_->row(row);
}

QVariant GridView::currentValue(const QString& field) const {
    const int row = currentRow();
    return row < 0 ? QVariant() : model_->value(row, field);
}

QList<int> GridView::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.append(proxy_->mapToSource(index).row());
    // With nothing selected but a current row present, the result is never empty.
    if (rows.isEmpty() && currentRow() >= 0)
        rows.append(currentRow());
    return rows;
}

std::vector<int> GridView::rowsInViewOrder() const {
    std::vector<int> rows;
    rows.reserve(std::size_t(proxy_->rowCount()));
    // Each view row is mapped back to its source row, so the result lists source indexes in
    // display order.
    for (int r = 0; r < proxy_->rowCount(); ++r)
        rows.push_back(proxy_->mapToSource(proxy_->index(r, 0)).row());
    return rows;
}

ExcelSheet GridView::exportSheet() const {
    // The record set comes from model_->recordSet(), so ticks made in the grid are exported too.
    return ExcelSheet{model_->columns(), model_->recordSet(), footers_, rowsInViewOrder()};
}

void GridView::search(const QString& typed) {
    // Does nothing while incremental search is off, for an empty key, or when there are no rows.
    if (!incrementalSearch_ || typed.isEmpty() || model_->rowCount() == 0)
        return;
    // Keys further apart than the platform's keyboard input interval start a new search. For
    // example, "a" then "b" quickly looks for "ab", but "b" after a pause looks for "b".
    if (!typedAt_.isValid() || typedAt_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    typedAt_.restart();
    const QModelIndex current = table_->currentIndex();
    int column = current.isValid() ? current.column() : -1;
    // Without a current cell, the search uses the first visible column; when all columns are
    // hidden, nothing is searched.
    for (int c = 0; column < 0 && c < proxy_->columnCount(); ++c)
        if (!table_->isColumnHidden(c))
            column = c;
    if (column < 0)
        return;
    const QString wanted = typed_ + typed;
    // The search runs over view rows, not source rows, starting from the current row, and matches
    // against the cell's display text.
    const int found = findIncremental(
        proxy_->rowCount(), current.isValid() ? current.row() : 0,
        [this, column](int r) { return proxy_->index(r, column).data(Qt::DisplayRole).toString(); },
        wanted);
    if (found < 0)
        return; // what was typed so far stays; the key that found nothing is dropped
    typed_ = wanted;
    const QModelIndex index = proxy_->index(found, column);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    table_->scrollTo(index);
}

} // namespace trelvanto::grid::ui
