#pragma once
// The grid every page uses: a read-only table over a RecordSet whose columns are ColumnSpecs,
// with a footer row of summaries under their columns, sorting by header click (per column),
// optional multi-row selection and optional incremental search (typing jumps to the next row
// whose text in the current column begins with what was typed, Turkish letters and case
// ignored). Rows are always addressed by their index in the RecordSet ("source rows"),
// whatever order the view shows them in. GUI thread only.
//
// Column widths: a column starts at its design width (designWidth), which is never narrower
// than its caption. Setting the columns applies the design widths again; loading rows keeps
// the widths as they are, so widths the user set, or a page restored, stay.
#include "grid/ColumnSpec.h"
#include "grid/ExcelExport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTableView>
#include <QWidget>
#include <optional>
#include <vector>

class QSortFilterProxyModel;

namespace trelvanto::grid::ui {

class RecordSetModel;
class FooterBar;
class GridHeader;

class GridView : public QWidget {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Columns: the whole set, or one appended (returns its index).
    void setColumns(std::vector<ColumnSpec> columns);
    int addColumn(ColumnSpec column);
    const std::vector<ColumnSpec>& columns() const;
    // The width the grid gave a column when its columns were set (or it was updated): its
    // declared width (the header's default when it declares none), widened to what its caption
    // needs. A width that differs is one the user or the page chose. -1 for no such column.
    int designWidth(int column) const;
    // A copy of the column bound to `field`, to change and give back with updateColumn.
    std::optional<ColumnSpec> column(const QString& field) const;
    // Takes the column's new values; its design width is applied again when it declares a
    // width or its caption changed.
    void updateColumn(const QString& field, const ColumnSpec& updated);
    void setColumnVisible(const QString& field, bool visible);

    void setFooters(std::vector<FooterSummary> footers);
    void addFooter(FooterSummary footer);
    const std::vector<FooterSummary>& footers() const { return footers_; }
    // The footer text under the column bound to `field` (several summaries joined by "  ").
    QString footerText(const QString& field) const;

    void setHooks(GridHooks hooks);

    // New rows; the first row becomes current.
    void setRecordSet(db::RecordSet rows);
    void clear();
    // The rows with the ticks made in the grid.
    db::RecordSet recordSet() const;
    int rowCount() const;

    void setMultiSelect(bool on);
    bool multiSelect() const;
    void setIncrementalSearch(bool on) { incrementalSearch_ = on; }
    bool incrementalSearch() const { return incrementalSearch_; }
    void setSortingEnabled(bool on);

    // Current row (source index), -1 when none.
    int currentRow() const;
    void setCurrentRow(int row);
    std::optional<db::Row> currentRecord() const;
    QVariant currentValue(const QString& field) const;
    // Selected rows (source indexes) in the order they were selected; the current row alone
    // when nothing is selected.
    QList<int> selectedRows() const;
    // Source indexes in the order the view shows them.
    std::vector<int> rowsInViewOrder() const;

    // What the spreadsheet export writes: the columns, every row in view order, the footers.
    ExcelSheet exportSheet() const;

    QTableView* tableView() const { return table_; }
    RecordSetModel* model() const { return model_; }

Q_SIGNALS:
    void rowDoubleClicked(int row);
    void currentRowChanged(int row);
    void checkToggled(int row, const QString& field, bool checked);

private:
    void applyColumnLayout();
    void applyDesignWidth(int column);
    void refreshFooter();
    void search(const QString& typed);
    QModelIndex viewIndex(int row, int column) const;

    RecordSetModel* model_;
    QSortFilterProxyModel* proxy_;
    QTableView* table_;
    GridHeader* header_;
    FooterBar* footer_;
    std::vector<FooterSummary> footers_;
    std::vector<int> designWidths_;   // by model column
    QHash<int, QString> footerTexts_; // by model column
    bool incrementalSearch_ = false;
    QString typed_;
    QElapsedTimer typedAt_;
};

} // namespace trelvanto::grid::ui
