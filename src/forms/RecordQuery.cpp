/*
 * Keeps a select's rows in memory as value lists with a current row, and moves between the states
 * Inactive, Browse, Edit and Insert. Edits gather in changes_, keyed by upper-case name, and in
 * changeOrder_, which keeps each field's first spelling in the order set. post turns them into a
 * bound INSERT or UPDATE with RETURNING *, and store merges the returned row back. Moving,
 * appending and deleting settle a pending edit first, and every state change goes through
 * setState.
 */
#include "forms/RecordQuery.h"

#include <QRegularExpression>
#include <stdexcept>

namespace trelvanto::forms {

RecordQuery::RecordQuery(db::Database& db, QString tableName, QString keyField)
    : db_(db), table_(std::move(tableName)), key_(std::move(keyField)) {
    requireIdentifier(table_);
    requireIdentifier(key_);
}

// Table, key and field names are spliced into SQL text, so only names like CARI_KOD pass; "1X" or
// "a.b" throws.
void RecordQuery::requireIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw std::logic_error("RecordQuery: not a plain identifier: " + name.toStdString());
}

void RecordQuery::requireOpen() const {
    if (state_ == DataSetState::Inactive)
        throw std::logic_error("RecordQuery: the query is closed");
}

void RecordQuery::setState(DataSetState state) {
    // Setting the same state again does not call the listener.
    if (state_ == state)
        return;
    state_ = state;
    if (listener_)
        listener_(state_);
}

void RecordQuery::setStateListener(std::function<void(DataSetState)> listener) {
    listener_ = std::move(listener);
}

void RecordQuery::setSql(const QString& sql, const db::Params& params) {
    sql_ = sql;
    params_ = params;
}

void RecordQuery::open() {
    if (sql_.isEmpty())
        throw std::logic_error("RecordQuery: no statement to open");
    // The select runs before anything is changed, so a failing select leaves the old rows and
    // state.
    const db::RecordSet result = db_.query(sql_, params_);
    columns_ = result.columns();
    index_ = std::make_shared<const db::ColumnIndex>(columns_);
    rows_.clear();
    rows_.reserve(static_cast<std::size_t>(result.size()));
    for (int i = 0; i < result.size(); ++i)
        rows_.push_back(result.row(i).values());
    current_ = rows_.empty() ? -1 : 0;
    changes_.clear();
    changeOrder_.clear();
    setState(DataSetState::Browse);
}

void RecordQuery::close() {
    rows_.clear();
    current_ = -1;
    changes_.clear();
    changeOrder_.clear();
    setState(DataSetState::Inactive);
}

void RecordQuery::setCurrentRow(int row) {
    requireOpen();
    // A modified edit is posted and an unmodified one dropped; if post throws, the row does not
    // move.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        if (isModified())
            post();
        else
            cancel();
    }
    current_ = isInsideRows(row, rowCount()) ? row : -1;
}

db::Row RecordQuery::row(int index) const {
    return db::Row(index_, rows_.at(static_cast<std::size_t>(index)));
}

QVariant RecordQuery::value(const QString& field) const {
    const bool editing = state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    if (editing) {
        // Names are matched in upper case, so "ad" finds a value set as "Ad". In Insert a field
        // never set reads invalid instead of falling back to the current row.
        const auto it = changes_.find(field.toUpper());
        if (it != changes_.end())
            return *it;
        if (state_ == DataSetState::Insert)
            return {};
    }
    if (!hasCurrentRow() || !index_)
        return {};
    const int column = index_->indexOf(field);
    return column < 0 ? QVariant() : rows_[static_cast<std::size_t>(current_)].value(column);
}

void RecordQuery::setValue(const QString& field, const QVariant& value) {
    requireOpen();
    requireIdentifier(field);
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        edit();
    const QString upper = field.toUpper();
    // Only the first spelling is kept: setValue("Ad", 1) then setValue("AD", 2) leaves one field
    // Ad with value 2.
    if (!changes_.contains(upper))
        changeOrder_.append(field);
    changes_.insert(upper, value);
}

void RecordQuery::append() {
    requireOpen();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        if (isModified())
            post();
        else
            cancel();
    }
    // No row is added yet: it appears only when post stores what the INSERT returned, and the
    // current row stays as it was until then.
    setState(DataSetState::Insert);
}

void RecordQuery::edit() {
    requireOpen();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (!hasCurrentRow())
        throw std::logic_error("RecordQuery: no current row to edit");
    setState(DataSetState::Edit);
}

QVariant RecordQuery::keyValue() const {
    // Reads the current row as loaded, not the edited value, so changing the key in an edit still
    // updates the stored row.
    const int column = index_ ? index_->indexOf(key_) : -1;
    if (column < 0)
        throw std::logic_error("RecordQuery: the select does not carry the key " +
                               key_.toStdString());
    return rows_[static_cast<std::size_t>(current_)].value(column);
}

void RecordQuery::store(const db::RecordSet& returned, int index) {
    QVariantList values;
    values.reserve(columns_.size());
    for (qsizetype c = 0; c < columns_.size(); ++c) {
        const QString& column = columns_.at(c);
        // Each column takes, in this order, the returned value, the edited value, the row's old
        // value on update, or null.
        if (!returned.isEmpty() && returned.columnIndex(column) >= 0)
            values.append(returned.value(0, column));
        else if (changes_.contains(column.toUpper()))
            values.append(changes_.value(column.toUpper()));
        else if (index >= 0)
            values.append(rows_[static_cast<std::size_t>(index)].value(c));
        else
            values.append(QVariant());
    }
    if (index >= 0) {
        rows_[static_cast<std::size_t>(index)] = values;
        current_ = index;
    } else {
        rows_.push_back(values);
        current_ = rowCount() - 1;
    }
}

void RecordQuery::post() {
    requireOpen();
    if (state_ == DataSetState::Insert) {
        db::Params params;
        QStringList names;
        QStringList placeholders;
        // Parameters follow changeOrder_: fields Ad then Kod give "INSERT INTO T (Ad, Kod) VALUES
        // (:V1, :V2) RETURNING *"; with no field set, DEFAULT VALUES is used.
        for (qsizetype i = 0; i < changeOrder_.size(); ++i) {
            const QString param = QStringLiteral("V%1").arg(i + 1);
            names.append(changeOrder_.at(i));
            placeholders.append(u':' + param);
            params.set(param, changes_.value(changeOrder_.at(i).toUpper()));
        }
        const QString sql =
            names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(table_)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                      .arg(table_, names.join(QStringLiteral(", ")),
                           placeholders.join(QStringLiteral(", ")));
        store(db_.query(sql, params), -1);
    } else if (state_ == DataSetState::Edit && isModified()) {
        db::Params params;
        QStringList assignments;
        for (qsizetype i = 0; i < changeOrder_.size(); ++i) {
            const QString param = QStringLiteral("V%1").arg(i + 1);
            assignments.append(changeOrder_.at(i) + QStringLiteral(" = :") + param);
            params.set(param, changes_.value(changeOrder_.at(i).toUpper()));
        }
        params.set(QStringLiteral("KEY"), keyValue());
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :KEY RETURNING *")
                                .arg(table_, assignments.join(QStringLiteral(", ")), key_);
        const db::RecordSet returned = db_.query(sql, params);
        // No returned row means nothing matched the key; the throw leaves the query in Edit with
        // its changes kept.
        if (returned.isEmpty())
            throw db::DbError(QStringLiteral("Kayıt kaydedilemedi: kayıt artık yok."));
        store(returned, current_);
    } else if (state_ == DataSetState::Browse) {
        return;
    }
    // An unmodified Edit reaches here without any statement and simply returns to Browse.
    changes_.clear();
    changeOrder_.clear();
    setState(DataSetState::Browse);
}

void RecordQuery::cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Only the pending values go and rows_ is untouched, so an unposted Insert leaves nothing
    // behind.
    changes_.clear();
    changeOrder_.clear();
    setState(DataSetState::Browse);
}

void RecordQuery::deleteCurrent() {
    requireOpen();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    // A failing post throws before anything is deleted.
    if (state_ == DataSetState::Edit)
        post();
    if (!hasCurrentRow())
        return;
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :KEY").arg(table_, key_),
             {{QStringLiteral("KEY"), keyValue()}});
    // The next row moves into the deleted one's index; deleting the last of three rows (index 2)
    // makes row 1 current, and deleting the only row leaves -1.
    rows_.erase(rows_.begin() + current_);
    if (current_ >= rowCount())
        current_ = rowCount() - 1;
}

} // namespace trelvanto::forms
