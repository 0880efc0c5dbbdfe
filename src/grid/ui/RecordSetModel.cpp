/*
 * Table model behind GridView: exposes a db::RecordSet through a list of ColumnSpecs, where each
 * column is bound by field name to a record-set field index held in fieldIndex_. Check-box ticks
 * are never written into rows_. Instead, they go into edits_, an overlay keyed by row and field
 * that value(), row() and recordSet() all consult first. data() turns each cell value into text,
 * icons, pictures, check states and styles through the CellFormat functions and optional
 * GridHooks. Decoded pictures and loaded icons are cached; setting columns or rows clears the
 * picture cache.
 */
#include "grid/ui/RecordSetModel.h"

#include "grid/CellFormat.h"

#include <QColor>
#include <QFont>

namespace trelvanto::grid::ui {

namespace {

// Packs row and field into one key: the row goes into the high bits, shifted by 16, and the field
// into the low bits. For example, row 2, field 3 gives 2 * 65536 + 3 = 131075.
qint64 editKey(int row, int field) {
    return (static_cast<qint64>(row) << 16) | field;
}

QColor toQColor(const Colour& c) {
    return QColor(c.red, c.green, c.blue);
}

} // namespace

RecordSetModel::RecordSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordSetModel::setColumns(std::vector<ColumnSpec> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    // Field bindings and picture cache keys both depend on the column list, so both are rebuilt
    // when it changes.
    mapFields();
    pictures_.clear();
    endResetModel();
}

void RecordSetModel::updateColumn(int column, const ColumnSpec& updated) {
    if (column < 0 || column >= columnCount())
        return;
    // The field indexes are re-mapped only when the column points at a different field.
    const bool rebound = columns_[std::size_t(column)].field != updated.field;
    columns_[std::size_t(column)] = updated;
    if (rebound)
        mapFields();
    // The cached pictures are dropped because a new width can change how pictures are scaled.
    pictures_.clear();
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Matching ignores case and the first matching column wins. An empty field matches no column.
int RecordSetModel::columnOf(const QString& field) const {
    if (field.isEmpty())
        return -1;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(c);
    return -1;
}

void RecordSetModel::mapFields() {
    fieldIndex_.clear();
    for (const ColumnSpec& column : columns_)
        fieldIndex_.push_back(column.field.isEmpty() ? -1 : rows_.columnIndex(column.field));
}

void RecordSetModel::setRecordSet(db::RecordSet rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // One shared ColumnIndex per record set is handed to every db::Row that row() builds, so field
    // lookup by name is not rebuilt per row.
    index_ = std::make_shared<const db::ColumnIndex>(rows_.columns());
    // Ticks belong to the old rows, so they are discarded along with them.
    edits_.clear();
    pictures_.clear();
    mapFields();
    endResetModel();
}

void RecordSetModel::clear() {
    // The field layout is kept, so column bindings still resolve; only the rows go.
    setRecordSet(db::RecordSet(rows_.columns()));
}

db::RecordSet RecordSetModel::recordSet() const {
    // Without ticks the stored rows are returned as they are. Otherwise each row is rebuilt with
    // its edits applied.
    if (edits_.isEmpty())
        return rows_;
    db::RecordSet out(rows_.columns());
    for (int r = 0; r < rows_.size(); ++r)
        out.appendRow(row(r).values());
    return out;
}

void RecordSetModel::setHooks(GridHooks hooks) {
    hooks_ = std::move(hooks);
    // The hooks can change styles and hints of any cell, so every cell is reported changed.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordSetModel::fieldIndex(int column) const {
    return column >= 0 && std::size_t(column) < fieldIndex_.size()
               ? fieldIndex_[std::size_t(column)]
               : -1;
}

QVariant RecordSetModel::value(int row, int column) const {
    const int field = fieldIndex(column);
    if (field < 0 || row < 0 || row >= rows_.size())
        return {};
    // A ticked value in edits_ takes priority over the stored value.
    if (!edits_.isEmpty()) {
        const auto it = edits_.find(editKey(row, field));
        if (it != edits_.end())
            return *it;
    }
    return rows_.at(row, field);
}

QVariant RecordSetModel::value(int row, const QString& field) const {
    // Looks the field up in the record set directly, so fields with no grid column can be read
    // too; edits still override the stored value.
    const int index = rows_.columnIndex(field);
    if (index < 0 || row < 0 || row >= rows_.size())
        return {};
    const auto it = edits_.find(editKey(row, index));
    return it != edits_.end() ? *it : rows_.at(row, index);
}

db::Row RecordSetModel::row(int index) const {
    QVariantList values = rows_.row(index).values();
    if (!edits_.isEmpty())
        for (int c = 0; c < values.size(); ++c) {
            const auto it = edits_.find(editKey(index, c));
            if (it != edits_.end())
                values[c] = *it;
        }
    return db::Row(index_, values);
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.size();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

CellStyle RecordSetModel::styleOf(int r, const ColumnSpec& column) const {
    // Without hooks, no db::Row is built. Otherwise one is built for every style query.
    if (!hooks_.rowStyle && !hooks_.cellStyle)
        return {};
    CellStyle style;
    const db::Row record = row(r);
    try {
        if (hooks_.rowStyle)
            style = hooks_.rowStyle(record);
    } catch (const std::exception&) {
        // A throwing row hook leaves no row style, and the cell hook still runs on top of the
        // empty style.
        style = {};
    }
    try {
        if (hooks_.cellStyle)
            style = style.overlaidWith(hooks_.cellStyle(record, column));
    } catch (const std::exception&) {
    }
    return style;
}

QIcon RecordSetModel::icon(const QString& name) const {
    if (name.isEmpty())
        return {};
    auto it = icons_.find(name);
    // Every name is cached after its first lookup, including names that give a null icon, so
    // failed lookups are not repeated.
    if (it == icons_.end())
        it = icons_.insert(name, QIcon(name));
    return *it;
}

QPixmap RecordSetModel::picture(int row, int column) const {
    const qint64 key = editKey(row, column);
    auto it = pictures_.find(key);
    if (it != pictures_.end())
        return *it;
    QPixmap pixmap;
    const QVariant v = value(row, column);
    // Only byte-array values are decoded. A decode failure is cached as a null pixmap, which
    // data() reports as no decoration.
    if (v.typeId() == QMetaType::QByteArray && pixmap.loadFromData(v.toByteArray())) {
        const int width = columns_[std::size_t(column)].width;
        // Pictures wider than the column are scaled into a width-by-width box with their aspect
        // kept; for example, 400x200 in a column of width 100 becomes 100x50.
        if (width > 0 && pixmap.width() > width)
            pixmap = pixmap.scaled(width, width, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    pictures_.insert(key, pixmap);
    return pixmap;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ColumnSpec& column = columns_[std::size_t(index.column())];
    const QVariant v = value(index.row(), index.column());
    const DisplayKind kind = effectiveKind(column, v);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(column, v);
    case Qt::EditRole:
        // The raw value; GridView's sort proxy sorts on this role.
        return v;
    case Qt::ToolTipRole: {
        QString hint;
        // The hook's hint comes first. If it throws or returns empty text, the column's own hint
        // for the value is used.
        if (hooks_.cellHint) {
            try {
                hint = hooks_.cellHint(row(index.row()), column);
            } catch (const std::exception&) {
                hint.clear();
            }
        }
        if (hint.isEmpty())
            hint = hintFor(column, v);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::CheckStateRole:
        // effectiveKind decides per value, so a column shows a check box only where its kind
        // resolves to CheckBox.
        if (kind != DisplayKind::CheckBox)
            return {};
        return isChecked(column, v) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (kind == DisplayKind::IconByValue) {
            const QIcon found = icon(iconFor(column, v));
            return found.isNull() ? QVariant() : QVariant(found);
        }
        if (kind == DisplayKind::Picture) {
            const QPixmap pixmap = picture(index.row(), index.column());
            return pixmap.isNull() ? QVariant() : QVariant(pixmap);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentFor(column, v));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        const CellStyle style = styleOf(index.row(), column);
        if (role == Qt::BackgroundRole && style.background)
            return toQColor(*style.background);
        if (role == Qt::ForegroundRole && style.foreground)
            return toQColor(*style.foreground);
        if (role == Qt::FontRole && style.bold) {
            QFont font;
            font.setBold(*style.bold);
            return font;
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnSpec& column = columns_[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.caption;
    case Qt::ToolTipRole: {
        // The column hint is shown; when it is empty, the alternate caption is used instead.
        const QString hint = column.hint.isEmpty() ? column.alternateCaption : column.hint;
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::DecorationRole: {
        const QIcon found = icon(column.headerIcon);
        return found.isNull() ? QVariant() : QVariant(found);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ColumnSpec& column = columns_[std::size_t(index.column())];
    // A column must be editable, declared as a check box and bound to a record-set field, because
    // setData stores the tick under that field's index.
    if (column.editable && column.display == DisplayKind::CheckBox &&
        fieldIndex(index.column()) >= 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const ColumnSpec& column = columns_[std::size_t(index.column())];
    const bool checked = value.toInt() == Qt::Checked;
    // Setting the state a cell already has changes nothing and emits no signals.
    if (checked == isChecked(column, this->value(index.row(), index.column())))
        return false;
    // The column's checkedValue or uncheckedValue is stored as the field's new value, not a
    // boolean.
    edits_.insert(editKey(index.row(), fieldIndex(index.column())),
                  checked ? column.checkedValue : column.uncheckedValue);
    // The whole row is reported changed because row styles and other columns may depend on the
    // ticked field. GridView recomputes the footer from this signal.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    Q_EMIT checkToggled(index.row(), column.field, checked);
    return true;
}

} // namespace trelvanto::grid::ui
