/*
 * Carries the state shared by all seeding steps: the optional progress callback, a per-label row
 * threshold for progress lines, counters per document kind and series, and the identity columns
 * given explicit keys. Inserts go either through a BulkInserter bound to the shared connection or
 * as one parameterised INSERT.
 */
#include "site/demo/SeedContext.h"

namespace trelvanto::site::demo {

namespace {

constexpr qint64 kRowsPerProgressLine = 50000;

} // namespace

SeedContext::SeedContext(db::Database& database, const DemoModel& demoModel,
                         std::function<void(const QString&)> progress)
    : db(database), model(demoModel), progress_(std::move(progress)) {}

void SeedContext::say(const QString& line) const {
    if (progress_) {
        progress_(line);
    }
}

void SeedContext::progressRows(const QString& label, qint64 done, qint64 total, qint64 rowsSoFar) {
    // operator[] adds a zero entry for a label not yet seen, and the next lines turn that zero
    // into the first threshold.
    qint64& next = nextReport_[label];
    if (next == 0) {
        next = kRowsPerProgressLine;
    }
    if (rowsSoFar >= next || done == total) {
        say(QStringLiteral("%1: %2 / %3").arg(label).arg(done).arg(total));
        // The next threshold counts from the rows actually written. For example, rowsSoFar 50 001
        // makes the next line due at 100 001.
        next = rowsSoFar + kRowsPerProgressLine;
    }
}

std::unique_ptr<BulkInserter> SeedContext::inserter(const QString& table,
                                                    const QStringList& columns) {
    return std::make_unique<BulkInserter>(db, table, columns);
}

void SeedContext::insertRow(const QString& table,
                            const std::vector<std::pair<QString, QVariant>>& values) {
    QStringList columns;
    QStringList placeholders;
    db::Params params;
    for (const auto& [column, value] : values) {
        columns << column;
        placeholders << u':' + column;
        params.set(column, value);
    }
    db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',') +
                QStringLiteral(") VALUES (") + placeholders.join(u',') + u')',
            params);
}

QString SeedContext::nextDocumentNumber(const QString& kind, const QString& series) {
    const qint64 n = ++documentNumbers_[{kind, series}];
    // The counter is zero-padded to 15 characters minus the series length. For example, series "B"
    // and counter 7 give "B" followed by "00000000000007".
    return series +
           QStringLiteral("%1").arg(n, 15 - static_cast<int>(series.size()), 10, QLatin1Char('0'));
}

qint64 SeedContext::identityBase(const QString& table, const QString& column) {
    explicitIdentities_.emplace_back(table, column);
    // The column and table names are pasted into the SQL text rather than bound. COALESCE turns
    // the NULL MAX of an empty table into 0.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(column, table))
        .toLongLong();
}

} // namespace trelvanto::site::demo
