#pragma once
// The record query of a record-editing form: the rows of a select over one table, a current row,
// and editing in the states Browse, Edit and Insert, written back to the table by its key.
//
// Statements: the select is the form's own (bound parameters only); writes are
// "INSERT INTO table (...) VALUES (...) RETURNING *", "UPDATE table SET ... WHERE key = :KEY
// RETURNING *" and "DELETE FROM table WHERE key = :KEY", with every value bound. Field names
// given to setValue must be plain identifiers (they come from the form's code).
// Errors: database errors propagate as db::DbError and leave the state as it was; misuse
// (editing a closed query, an odd field name) throws std::logic_error.
// Threads: the thread that owns the Database.
#include "db/Database.h"
#include "forms/RecordState.h"

#include <QHash>
#include <functional>

namespace trelvanto::forms {

class RecordQuery {
public:
    // `db` must outlive this object.
    RecordQuery(db::Database& db, QString tableName, QString keyField);

    void setSql(const QString& sql, const db::Params& params = {});
    const QString& sql() const { return sql_; }
    const db::Params& params() const { return params_; }

    // Runs the select; Browse with the first row current (none when empty). Pending edits are
    // dropped.
    void open();
    void close();
    bool isOpen() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    // Called after every change of state with the new state.
    void setStateListener(std::function<void(DataSetState)> listener);

    const QStringList& columns() const { return columns_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int currentRow() const { return current_; }
    // Moves to another row; a pending edit is posted first. Outside the rows: no current row.
    void setCurrentRow(int row);
    bool hasCurrentRow() const { return isInsideRows(current_, rowCount()); }
    db::Row row(int index) const;

    // The edited values in Edit and Insert, else the current row's; invalid without either.
    QVariant value(const QString& field) const;
    // Starts editing the current row when browsing (it needs one).
    void setValue(const QString& field, const QVariant& value);
    bool isModified() const { return !changes_.isEmpty(); }

    // A new, empty row in Insert (a pending edit is posted first).
    void append();
    // Edit of the current row (it needs one).
    void edit();
    // Writes the edited row and returns to Browse; the stored row (with the values the database
    // gave it) becomes the current row. Browse: does nothing.
    void post();
    // Drops the edit and returns to Browse.
    void cancel();
    // Deletes the current row from the table; does nothing without one. In Insert it only drops
    // the new row; in Edit the edit is posted first.
    void deleteCurrent();

private:
    void setState(DataSetState state);
    void requireOpen() const;
    static void requireIdentifier(const QString& name);
    QVariant keyValue() const;
    // Puts the stored row (as the database returned it) into the rows at `index` (-1 appends).
    void store(const db::RecordSet& returned, int index);

    db::Database& db_;
    QString table_;
    QString key_;
    QString sql_;
    db::Params params_;
    DataSetState state_ = DataSetState::Inactive;
    std::function<void(DataSetState)> listener_;
    QStringList columns_;
    std::shared_ptr<const db::ColumnIndex> index_;
    std::vector<QVariantList> rows_;
    int current_ = -1;
    QStringList changeOrder_;          // fields set in this edit, as first written
    QHash<QString, QVariant> changes_; // by upper-case field name
};

} // namespace trelvanto::forms
