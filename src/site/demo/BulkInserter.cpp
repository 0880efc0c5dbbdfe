/*
 * Collects rows as one flat list of values, column after column, and writes them with multi-row
 * INSERT statements whose named placeholders follow that list. add() sends a batch as soon as
 * rowsPerStatement_ rows are buffered, reusing one prepared statement for every full batch;
 * finish() sends a shorter remainder through a statement built just for it. Before any batch, an
 * inserter set with sendAfter sends its own buffer first.
 */
#include "site/demo/BulkInserter.h"

namespace trelvanto::site::demo {

namespace {

// PostgreSQL: each statement is a round trip to the server, so many rows go in one. SQLite runs
// in this process, where one prepared row per step measured as fast as multi-row statements.
constexpr int kMaxBoundValues = 32000;
constexpr int kMaxRowsPerStatement = 100;

} // namespace

BulkInserter::BulkInserter(db::Database& db, QString table, QStringList columns,
                           int rowsPerStatement)
    : db_(db), table_(std::move(table)), columns_(std::move(columns)) {
    // Caps the row count so the placeholders stay within kMaxBoundValues: 18 columns allow 32000 /
    // 18 = 1777 rows, and qMax keeps at least one row.
    const int byLimit = qMax(1, kMaxBoundValues / static_cast<int>(columns_.size()));
    const int preferred = db.backend() == db::Backend::SQLite ? 1 : kMaxRowsPerStatement;
    // An explicit positive count replaces the backend default but is still capped by byLimit.
    rowsPerStatement_ = qMin(rowsPerStatement > 0 ? rowsPerStatement : preferred, byLimit);
    buffer_.reserve(static_cast<qsizetype>(rowsPerStatement_) * columns_.size());
}

BulkInserter::~BulkInserter() = default;

QString BulkInserter::statementFor(int rows) const {
    QString sql = QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (") +
                  columns_.join(u',') + QStringLiteral(") VALUES ");
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r == 0 ? QStringLiteral("(") : QStringLiteral(",(");
        for (int c = 0; c < columns_.size(); ++c) {
            // Placeholders are numbered across the whole statement, not per row: two rows of three
            // columns give :V0 to :V5, in the order add() appended the values.
            sql += (c == 0 ? QStringLiteral(":V") : QStringLiteral(",:V")) + QString::number(n++);
        }
        sql += u')';
    }
    return sql;
}

void BulkInserter::add(std::initializer_list<QVariant> values) {
    if (static_cast<qsizetype>(values.size()) != columns_.size()) {
        throw db::DbError(QStringLiteral("%1 tablosu için %2 değer bekleniyordu, %3 verildi.")
                              .arg(table_)
                              .arg(columns_.size())
                              .arg(values.size()));
    }
    for (const QVariant& v : values) {
        buffer_.append(v);
    }
    ++added_;
    if (buffer_.size() >= static_cast<qsizetype>(rowsPerStatement_) * columns_.size()) {
        send(rowsPerStatement_);
    }
}

void BulkInserter::send(int rows) {
    if (referenced_) {
        referenced_->finish();
    }
    // Only add() sends full batches, so they share the cached statement; a remainder from finish()
    // is smaller and gets its own.
    if (rows == rowsPerStatement_) {
        if (!full_) {
            full_ = std::make_unique<db::PreparedStatement>(db_, statementFor(rows));
        }
        full_->execValues(buffer_);
    } else {
        db::PreparedStatement rest(db_, statementFor(rows));
        rest.execValues(buffer_);
    }
    buffer_.clear();
}

void BulkInserter::finish() {
    if (buffer_.isEmpty()) {
        return;
    }
    send(static_cast<int>(buffer_.size() / columns_.size()));
}

} // namespace trelvanto::site::demo
