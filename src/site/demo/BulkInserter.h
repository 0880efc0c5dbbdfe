#pragma once
// Inserts many rows into one table through INSERT statements that are prepared once: rows are
// buffered and sent `rowsPerStatement` at a time (a multi-row VALUES list); finish() sends the
// rest. Rows reach the
// table in the order they were added, so identity columns number them in that order.
// Throws db::DbError from add() (when a batch is sent) and from finish().
#include "db/PreparedStatement.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

namespace trelvanto::site::demo {

class BulkInserter {
public:
    // rowsPerStatement 0 chooses by backend: one row per statement on SQLite, up to 100 rows on
    // PostgreSQL (and never more than 32 000 bound values).
    BulkInserter(db::Database& db, QString table, QStringList columns, int rowsPerStatement = 0);
    ~BulkInserter(); // unsent rows are dropped: call finish()
    BulkInserter(const BulkInserter&) = delete;
    BulkInserter& operator=(const BulkInserter&) = delete;

    // One row: one value per column, in the order of the columns.
    void add(std::initializer_list<QVariant> values);
    // Sends the buffered rows; the inserter can take more rows afterwards.
    void finish();

    qint64 rowsAdded() const { return added_; }
    // Rows that refer to another table's rows: that inserter sends what it holds before each
    // batch of this one, so the referenced rows are there first.
    void sendAfter(BulkInserter& referenced) { referenced_ = &referenced; }

private:
    QString statementFor(int rows) const;
    void send(int rows);

    db::Database& db_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    QVariantList buffer_;
    qint64 added_ = 0;
    std::unique_ptr<db::PreparedStatement> full_;
    BulkInserter* referenced_ = nullptr;
};

} // namespace trelvanto::site::demo
