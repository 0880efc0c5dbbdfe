#pragma once
// A table model over a RecordSet, its columns declared as ColumnSpecs (hidden columns stay in
// the model; the view hides them). Roles:
//   DisplayRole      the cell text (grid::displayText)
//   EditRole         the raw value (sorting compares these)
//   ToolTipRole      the page's hint hook, else the column's hint by value; header: hint or
//                    alternate caption
//   BackgroundRole / ForegroundRole / FontRole   the page's row and cell style hooks
//   CheckStateRole   check-box columns; editable ones take a new tick through setData
//   DecorationRole   icon-by-value and picture columns; header icon
//   TextAlignmentRole  grid::alignmentFor; headers centred
// A hook that throws counts as giving nothing. GUI thread only.
#include "grid/ColumnSpec.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <vector>

namespace trelvanto::grid::ui {

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject* parent = nullptr);

    void setColumns(std::vector<ColumnSpec> columns);
    const std::vector<ColumnSpec>& columns() const { return columns_; }
    // Changes one column in place (caption, format, visibility, ...) and refreshes it.
    void updateColumn(int column, const ColumnSpec& updated);
    int columnOf(const QString& field) const; // -1 when no column is bound to it

    void setRecordSet(db::RecordSet rows);
    void clear(); // no rows, the columns kept
    // The rows with every tick made in the grid applied.
    db::RecordSet recordSet() const;
    const QStringList& fields() const { return rows_.columns(); }

    void setHooks(GridHooks hooks);
    const GridHooks& hooks() const { return hooks_; }

    QVariant value(int row, int column) const;           // by model column
    QVariant value(int row, const QString& field) const; // by result column
    db::Row row(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // A tick changed in an editable check-box column (the page posts it where it belongs).
    void checkToggled(int row, const QString& field, bool checked);

private:
    int fieldIndex(int column) const; // result column of a model column, -1 when absent
    void mapFields();
    CellStyle styleOf(int row, const ColumnSpec& column) const;
    QIcon icon(const QString& name) const;
    QPixmap picture(int row, int column) const;

    std::vector<ColumnSpec> columns_;
    std::vector<int> fieldIndex_;
    db::RecordSet rows_;
    std::shared_ptr<const db::ColumnIndex> index_;
    QHash<qint64, QVariant> edits_; // (row << 16 | result column) -> value ticked in the grid
    GridHooks hooks_;
    mutable QHash<QString, QIcon> icons_;
    mutable QHash<qint64, QPixmap> pictures_;
};

} // namespace trelvanto::grid::ui
