#include "search/CatalogueSource.h"

#include "db/Database.h"
#include "db/PgStatement.h"
#include "search/CatalogueDetails.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <libpq-fe.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace trelvanto::search {

namespace {

// One row of a statement read column by column as UTF-8, whatever the server.
class RowView {
public:
    virtual ~RowView() = default;
    virtual std::string_view text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // The column's text in `out`, or false for NULL: both in one look at the column.
    virtual bool textOrNull(int column, std::string_view& out) const {
        if (isNull(column)) {
            return false;
        }
        out = text(column);
        return true;
    }
    virtual int integer(int column) const = 0;
    // The column of the row `rows` rows further on, where it is at hand already (empty when
    // not): for asking memory early for what that row will look up.
    virtual std::string_view textAhead(int /*column*/, std::size_t /*rows*/) const { return {}; }
};

class SqliteRow final : public RowView {
public:
    explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
    std::string_view text(int column) const override {
        const auto* p = sqlite3_column_text(statement_, column);
        return p ? std::string_view(
                       reinterpret_cast<const char*>(p),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string_view();
    }
    bool isNull(int column) const override {
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }
    bool textOrNull(int column, std::string_view& out) const override {
        const auto* p = sqlite3_column_text(statement_, column);
        if (p == nullptr && isNull(column)) { // no text: NULL (or out of memory: an empty text)
            return false;
        }
        out = p ? std::string_view(
                      reinterpret_cast<const char*>(p),
                      static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
        return true;
    }
    int integer(int column) const override { return sqlite3_column_int(statement_, column); }

private:
    sqlite3_stmt* statement_;
};

// One line of COPY ... TO STDOUT in text form: fields separated by tabs, \N for NULL, and
// backslash escapes (undone into the line's own scratch only for fields that hold one).
class CopyRow final : public RowView {
public:
    void load(const char* line, std::size_t length) {
        if (length > 0 && line[length - 1] == '\n') {
            --length;
        }
        fields_.clear();
        nulls_.clear();
        escaped_.clear();
        unescaped_.clear();
        std::size_t from = 0;
        for (std::size_t i = 0; i <= length; ++i) {
            if (i == length || line[i] == '\t') {
                addField(std::string_view(line + from, i - from));
                from = i + 1;
            }
        }
        // Views into unescaped_ are taken once it no longer grows.
        for (std::size_t f = 0; f < fields_.size(); ++f) {
            if (fields_[f].data() == nullptr && escaped_[f].second > 0) {
                fields_[f] =
                    std::string_view(unescaped_.data() + escaped_[f].first, escaped_[f].second);
            }
        }
    }
    std::string_view text(int column) const override {
        return column < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(column)]
                                                         : std::string_view();
    }
    bool isNull(int column) const override {
        return column >= static_cast<int>(nulls_.size()) ||
               nulls_[static_cast<std::size_t>(column)] != 0;
    }
    int integer(int column) const override {
        const std::string_view t = text(column);
        int value = 0;
        std::from_chars(t.data(), t.data() + t.size(), value);
        return value;
    }

private:
    void addField(std::string_view raw) {
        escaped_.emplace_back(0, 0);
        if (raw == "\\N") {
            fields_.emplace_back();
            nulls_.push_back(1);
            return;
        }
        nulls_.push_back(0);
        if (raw.find('\\') == std::string_view::npos) {
            fields_.push_back(raw);
            return;
        }
        const std::size_t at = unescaped_.size();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            if (c == '\\' && i + 1 < raw.size()) {
                c = raw[++i];
                switch (c) {
                case 'b':
                    c = '\b';
                    break;
                case 'f':
                    c = '\f';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'v':
                    c = '\v';
                    break;
                default:
                    if (c >= '0' && c <= '7') { // up to three octal digits
                        int value = c - '0';
                        for (int k = 0;
                             k < 2 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7';
                             ++k) {
                            value = value * 8 + (raw[++i] - '0');
                        }
                        c = static_cast<char>(value);
                    } else if (c == 'x' && i + 1 < raw.size() &&
                               std::isxdigit(static_cast<unsigned char>(raw[i + 1]))) {
                        int value = 0;
                        for (int k = 0; k < 2 && i + 1 < raw.size() &&
                                        std::isxdigit(static_cast<unsigned char>(raw[i + 1]));
                             ++k) {
                            const char h = raw[++i];
                            value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                        }
                        c = static_cast<char>(value);
                    }
                    break; // any other character stands for itself
                }
            }
            unescaped_.push_back(c);
        }
        escaped_.back() = {at, unescaped_.size() - at};
        fields_.emplace_back(); // filled in by load()
    }

    std::vector<std::string_view> fields_;
    std::vector<std::uint8_t> nulls_;
    std::string unescaped_;
    std::vector<std::pair<std::size_t, std::size_t>> escaped_;
};

db::DbError readFailure(const QString& detail, const QString& sql) {
    return db::DbError(QStringLiteral("Katalog okunamadı."), detail, false, sql);
}

// The rows of sql through COPY (...) TO STDOUT on the connection's own session: one stream of
// text lines, no result object per row.
void streamCopy(PGconn* conn, const QString& sql, const std::function<void(const RowView&)>& f) {
    const QByteArray copy = "COPY (" + sql.toUtf8() + ") TO STDOUT";
    PGresult* started = PQexec(conn, copy.constData());
    const ExecStatusType status = PQresultStatus(started);
    const QString startError = QString::fromUtf8(PQresultErrorMessage(started));
    PQclear(started);
    if (status != PGRES_COPY_OUT) {
        throw readFailure(
            startError.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)) : startError, sql);
    }
    CopyRow row;
    char* line = nullptr;
    int length = 0;
    std::exception_ptr thrown;
    while ((length = PQgetCopyData(conn, &line, 0)) > 0) {
        if (!thrown) {
            try {
                row.load(line, static_cast<std::size_t>(length));
                f(row);
            } catch (...) {
                thrown = std::current_exception(); // read the rest, so the session stays usable
            }
        }
        PQfreemem(line);
    }
    QString error = length == -2 ? QString::fromUtf8(PQerrorMessage(conn)) : QString();
    while (PGresult* end = PQgetResult(conn)) {
        if (PQresultStatus(end) != PGRES_COMMAND_OK && error.isEmpty()) {
            error = QString::fromUtf8(PQresultErrorMessage(end));
        }
        PQclear(end);
    }
    if (thrown) {
        std::rethrow_exception(thrown);
    }
    if (!error.isEmpty()) {
        throw readFailure(error, sql);
    }
}

// A SQLite connection's page cache held small while a whole table is read through it: the table's
// pages are read once, and a cache of the usual size would only be filled (memory handed out
// page by page) with pages no search wants. The usual size comes back afterwards.
class SmallPageCache {
public:
    explicit SmallPageCache(sqlite3* handle) : handle_(handle) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, "PRAGMA cache_size", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            usual_ = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
        if (usual_) {
            sqlite3_exec(handle_, "PRAGMA cache_size=-1024", nullptr, nullptr, nullptr);
        }
    }
    ~SmallPageCache() {
        if (usual_) {
            const std::string restore = "PRAGMA cache_size=" + std::to_string(*usual_);
            sqlite3_exec(handle_, restore.c_str(), nullptr, nullptr, nullptr);
        }
    }
    SmallPageCache(const SmallPageCache&) = delete;
    SmallPageCache& operator=(const SmallPageCache&) = delete;

private:
    sqlite3* handle_;
    std::optional<int> usual_;
};

// Runs a statement without parameters and hands each row to f, one at a time, without
// holding the rows, straight from the client library (no QVariant per value).
void stream(db::Database& db, const QString& sql, const std::function<void(const RowView&)>& f) {
    if (sqlite3* handle = db.backend() == db::Backend::SQLite ? db.sqliteHandle() : nullptr) {
        const SmallPageCache smallCache(handle);
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement,
                               nullptr) != SQLITE_OK) {
            throw db::DbError(QStringLiteral("Katalog okunamadı."),
                              QString::fromUtf8(sqlite3_errmsg(handle)), false, sql);
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement,
                                                                          sqlite3_finalize);
        const SqliteRow row(statement);
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            f(row);
        }
        if (status != SQLITE_DONE) {
            throw db::DbError(QStringLiteral("Katalog okunamadı."),
                              QString::fromUtf8(sqlite3_errmsg(handle)), false, sql);
        }
        return;
    }
    PGconn* conn = db::postgresConnection(db);
    if (!conn) {
        throw readFailure(QStringLiteral("no PostgreSQL connection"), sql);
    }
    streamCopy(conn, sql, f);
}

// Rows copied out of the client library, one field after the other, so that another thread can
// work on them while the next ones are read.
class RowBatch {
public:
    void clear() {
        bytes_.clear();
        ends_.clear();
        nulls_.clear();
        rows_ = 0;
    }
    void add(const RowView& row, int columns) {
        for (int c = 0; c < columns; ++c) {
            std::string_view t;
            const bool null = !row.textOrNull(c, t);
            if (!t.empty()) {
                bytes_.append(t.data(), t.size());
            }
            ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
            nulls_.push_back(null ? 1 : 0);
        }
        ++rows_;
    }
    std::size_t rows() const { return rows_; }
    std::string_view field(std::size_t i) const {
        const std::uint32_t from = i == 0 ? 0 : ends_[i - 1];
        return {bytes_.data() + from, ends_[i] - from};
    }
    bool isNull(std::size_t i) const { return nulls_[i] != 0; }

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::uint8_t> nulls_;
    std::size_t rows_ = 0;
};

class BatchRow final : public RowView {
public:
    BatchRow(const RowBatch& batch, int columns) : batch_(batch), columns_(columns) {}
    void moveTo(std::size_t row) {
        row_ = row;
        first_ = row * static_cast<std::size_t>(columns_);
    }
    std::string_view textAhead(int column, std::size_t rows) const override {
        if (row_ + rows >= batch_.rows()) {
            return {};
        }
        return batch_.field((row_ + rows) * static_cast<std::size_t>(columns_) +
                            static_cast<std::size_t>(column));
    }
    std::string_view text(int column) const override {
        return batch_.field(first_ + static_cast<std::size_t>(column));
    }
    bool isNull(int column) const override {
        return batch_.isNull(first_ + static_cast<std::size_t>(column));
    }
    int integer(int column) const override {
        const std::string_view t = text(column);
        int value = 0;
        std::from_chars(t.data(), t.data() + t.size(), value);
        return value;
    }

private:
    const RowBatch& batch_;
    int columns_;
    std::size_t row_ = 0;
    std::size_t first_ = 0;
};

// stream() with the work on the rows done on a second thread: this one reads from the site and
// copies the rows into batches, the other hands them to f in their order. f runs on that other
// thread only; an exception from either side stops both and reaches the caller.
void streamInTwo(db::Database& db, const QString& sql, int columns,
                 const std::function<void(const RowView&)>& f) {
    constexpr std::size_t kBatchRows = 4096;
    constexpr std::size_t kBatches = 4;
    struct Stop {};
    std::vector<RowBatch> batches(kBatches);
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::size_t> ready;
    std::vector<std::size_t> idle;
    for (std::size_t b = 0; b < kBatches; ++b) {
        idle.push_back(b);
    }
    bool finished = false;
    std::exception_ptr workFailure;

    std::thread worker([&] {
        for (;;) {
            std::size_t b = 0;
            bool skip = false;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !ready.empty() || finished; });
                if (ready.empty()) {
                    return;
                }
                b = ready.front();
                ready.pop_front();
                skip = workFailure != nullptr;
            }
            if (!skip) {
                try {
                    BatchRow row(batches[b], columns);
                    for (std::size_t r = 0; r < batches[b].rows(); ++r) {
                        row.moveTo(r);
                        f(row);
                    }
                } catch (...) {
                    const std::lock_guard lock(mutex);
                    workFailure = std::current_exception();
                }
            }
            {
                const std::lock_guard lock(mutex);
                idle.push_back(b);
            }
            changed.notify_all();
        }
    });
    const auto takeIdle = [&] {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !idle.empty(); });
        const std::size_t b = idle.back();
        idle.pop_back();
        if (workFailure) {
            idle.push_back(b);
            throw Stop{};
        }
        batches[b].clear();
        return b;
    };
    const auto handOver = [&](std::size_t b) {
        {
            const std::lock_guard lock(mutex);
            ready.push_back(b);
        }
        changed.notify_all();
    };
    const auto end = [&] {
        {
            const std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
        worker.join();
    };
    try {
        std::size_t current = takeIdle();
        stream(db, sql, [&](const RowView& row) {
            batches[current].add(row, columns);
            if (batches[current].rows() == kBatchRows) {
                handOver(current);
                current = takeIdle();
            }
        });
        handOver(current);
    } catch (const Stop&) {
        // the worker failed: its exception is thrown below
    } catch (...) {
        end();
        throw;
    }
    end();
    if (workFailure) {
        std::rethrow_exception(workFailure);
    }
}

const char* const kProductColumns = "STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KATEGORI_KODU, "
                                    "ALTGRUP2_KODU, MUADILID, YENI";

} // namespace

QString codeListValue(const QStringList& codes) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact));
}

bool isPrivateMemory(const db::ConnectionSettings& site) {
    return site.backend == db::Backend::SQLite &&
           (site.sqliteFile.isEmpty() || site.sqliteFile == QLatin1String(":memory:") ||
            site.sqliteFile.startsWith(QLatin1String("file::memory:")));
}

QString codeListSql(const db::Database& db, const QString& param) {
    if (db.backend() == db::Backend::PostgreSQL) {
        return QStringLiteral("(SELECT json_array_elements_text(CAST(:%1 AS json)))").arg(param);
    }
    return QStringLiteral("(SELECT value FROM json_each(:%1))").arg(param);
}

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The three reads of a whole catalogue. On SQLite the detail tables are read in code order,
// which their (code, value) keys give without sorting and without touching the tables' rows.
QString oemSql(const db::Database& db) {
    return db.backend() == db::Backend::SQLite
               ? QStringLiteral("SELECT STOK_KODU, OEM_KODU FROM TB_STOKOEM ORDER BY STOK_KODU")
               : QStringLiteral("SELECT STOK_KODU, OEM_KODU FROM TB_STOKOEM");
}

QString vehicleSql(const db::Database& db) {
    return db.backend() == db::Backend::SQLite
               ? QStringLiteral("SELECT STOK_KODU, ARAC_MARKA, ARAC_MODEL FROM TB_STOKARAC "
                                "ORDER BY STOK_KODU")
               : QStringLiteral("SELECT STOK_KODU, ARAC_MARKA, ARAC_MODEL FROM TB_STOKARAC");
}

QString productSql() {
    return QStringLiteral("SELECT %1 FROM TB_STOKSABIT WHERE AKTIF = 1")
        .arg(QLatin1String(kProductColumns));
}

// About how many rows a catalogue table has, without counting them (a count reads the whole
// table): the highest row number on SQLite, the planner's figure on PostgreSQL. 0 when unknown.
// `table` is one of the catalogue's own names, never outside input.
std::size_t rowEstimate(db::Database& db, const char* table) {
    constexpr qint64 kAtMost = 20'000'000;
    QVariant estimate;
    try {
        estimate = db.scalar(
            db.backend() == db::Backend::SQLite
                ? QStringLiteral("SELECT MAX(rowid) FROM %1").arg(QLatin1String(table))
                : QStringLiteral("SELECT CAST(reltuples AS BIGINT) FROM pg_class "
                                 "WHERE oid = CAST(:TABLO AS regclass)"),
            db.backend() == db::Backend::SQLite
                ? db::Params{}
                : db::Params{{QStringLiteral("TABLO"), QString::fromLatin1(table).toLower()}});
    } catch (const db::DbError&) {
        return 0; // only a hint
    }
    return static_cast<std::size_t>(std::clamp<qint64>(estimate.toLongLong(), 0, kAtMost));
}

// The OEM numbers and vehicles of every product, read on `db`.
CatalogueDetails readDetails(db::Database& db, CatalogueReadTimes* times) {
    Clock::time_point start = Clock::now();
    CatalogueDetails details;
    details.reserve(rowEstimate(db, "TB_STOKOEM"), rowEstimate(db, "TB_STOKARAC"));
    // The code a few rows on is announced, so that its look-up waits less for memory.
    constexpr std::size_t kAhead = 8;
    streamInTwo(db, oemSql(db), 2, [&](const RowView& row) {
        details.expect(row.textAhead(0, kAhead));
        details.addOem(row.text(0), row.text(1));
    });
    if (times) {
        times->oemMs = msSince(start);
        start = Clock::now();
    }
    streamInTwo(db, vehicleSql(db), 3, [&](const RowView& row) {
        details.expect(row.textAhead(0, kAhead));
        details.addVehicle(row.text(0), row.text(1), row.text(2));
    });
    details.group();
    if (times) {
        times->vehiclesMs = msSince(start);
    }
    return details;
}

// Whether a second connection to the site sees what `db` sees: not for a private in-memory
// database, nor in an open transaction (whose writes only `db` sees).
bool secondConnectionSees(db::Database& db) {
    return !db.inTransaction() && !isPrivateMemory(db.settings());
}

// A second connection to the site, or null when the site refuses one (no connection left on the
// server, say).
std::unique_ptr<db::Database> openSecond(const db::ConnectionSettings& site) {
    try {
        return db::Database::open(site);
    } catch (const db::DbError&) {
        return nullptr;
    }
}

} // namespace

std::size_t loadCatalogue(db::Database& db, CatalogueIndex::Builder& builder,
                          CatalogueReadTimes* times) {
    // The details are read on a connection of their own (opened, used and closed on the thread
    // that reads them) while the products are read on this one; without a second connection,
    // one after the other.
    CatalogueReadTimes detailTimes;
    std::future<std::optional<CatalogueDetails>> detailsRead;
    if (secondConnectionSees(db)) {
        detailsRead = std::async(
            std::launch::async,
            [site = db.settings(), &detailTimes]() -> std::optional<CatalogueDetails> {
                const std::unique_ptr<db::Database> second = openSecond(site);
                if (!second) {
                    return std::nullopt;
                }
                return readDetails(*second, &detailTimes);
            });
    }
    struct Joined { // the details' thread is waited for on every way out
        std::future<std::optional<CatalogueDetails>>& f;
        ~Joined() {
            if (f.valid()) {
                f.wait();
            }
        }
    } joined{detailsRead};

    const Clock::time_point start = Clock::now();
    builder.reserve(rowEstimate(db, "TB_STOKSABIT"));
    const std::size_t before = builder.size();
    ProductBytes p;
    streamInTwo(db, productSql(), 8, [&](const RowView& row) {
        p.code = row.text(0);
        p.name = row.text(1);
        p.maker = row.text(2);
        p.brand = row.text(3);
        p.category = row.isNull(4) ? std::nullopt : std::optional<std::string_view>(row.text(4));
        p.altGroup2 = row.text(5);
        p.equivalence = row.integer(6);
        p.isNew = row.text(7) == "E";
        builder.add(p);
    });
    if (times) {
        times->productsMs = msSince(start);
    }
    std::optional<CatalogueDetails> details;
    if (detailsRead.valid()) {
        details = detailsRead.get();
    }
    if (!details) {
        details = readDetails(db, &detailTimes);
    }
    builder.attachDetails(std::move(*details));
    if (times) {
        times->oemMs = detailTimes.oemMs;
        times->vehiclesMs = detailTimes.vehiclesMs;
    }
    return builder.size() - before;
}

CatalogueReadTimes readCatalogueBare(db::Database& db) {
    CatalogueReadTimes times;
    std::size_t bytes = 0;
    const auto touch = [&bytes](const RowView& row, int columns) {
        for (int c = 0; c < columns; ++c) {
            bytes += row.text(c).size();
        }
    };
    Clock::time_point start = Clock::now();
    stream(db, oemSql(db), [&](const RowView& row) { touch(row, 2); });
    times.oemMs = msSince(start);
    start = Clock::now();
    stream(db, vehicleSql(db), [&](const RowView& row) { touch(row, 3); });
    times.vehiclesMs = msSince(start);
    start = Clock::now();
    stream(db, productSql(), [&](const RowView& row) { touch(row, 8); });
    times.productsMs = msSince(start);
    times.bytes = bytes;
    return times;
}

std::vector<ProductRecord> loadProducts(db::Database& db, const QStringList& codes) {
    std::vector<ProductRecord> out;
    if (codes.isEmpty()) {
        return out;
    }
    const db::Params params{{QStringLiteral("KODLAR"), codeListValue(codes)}};
    const QString list = codeListSql(db, QStringLiteral("KODLAR"));
    QHash<QString, std::size_t> at;
    const db::RecordSet products =
        db.query(QStringLiteral("SELECT %1 FROM TB_STOKSABIT WHERE AKTIF = 1 AND STOK_KODU IN %2")
                     .arg(QLatin1String(kProductColumns), list),
                 params);
    for (const db::Row row : products) {
        ProductRecord p;
        p.code = row.text(QStringLiteral("STOK_KODU"));
        p.name = row.text(QStringLiteral("STOK_ADI"));
        p.maker = row.text(QStringLiteral("URETICI_KODU"));
        p.brand = row.text(QStringLiteral("MARKA"));
        if (!row.isNull(QStringLiteral("KATEGORI_KODU"))) {
            p.category = row.text(QStringLiteral("KATEGORI_KODU"));
        }
        p.altGroup2 = row.text(QStringLiteral("ALTGRUP2_KODU"));
        p.equivalence = row.toInt(QStringLiteral("MUADILID"));
        p.isNew = row.text(QStringLiteral("YENI")) == QLatin1String("E");
        at.insert(p.code, out.size());
        out.push_back(std::move(p));
    }
    for (const db::Row row :
         db.query(QStringLiteral("SELECT STOK_KODU, OEM_KODU FROM TB_STOKOEM WHERE STOK_KODU IN %1 "
                                 "ORDER BY STOK_KODU, OEM_KODU")
                      .arg(list),
                  params)) {
        const auto it = at.constFind(row.text(QStringLiteral("STOK_KODU")));
        if (it != at.constEnd()) {
            out[*it].oemCodes.append(row.text(QStringLiteral("OEM_KODU")));
        }
    }
    for (const db::Row row :
         db.query(QStringLiteral("SELECT STOK_KODU, ARAC_MARKA, ARAC_MODEL FROM TB_STOKARAC "
                                 "WHERE STOK_KODU IN %1")
                      .arg(list),
                  params)) {
        const auto it = at.constFind(row.text(QStringLiteral("STOK_KODU")));
        if (it != at.constEnd()) {
            out[*it].vehicles.emplace_back(row.text(QStringLiteral("ARAC_MARKA")),
                                           row.text(QStringLiteral("ARAC_MODEL")));
        }
    }
    return out;
}

ChangeLogState changeLogState(db::Database& db) {
    const db::RecordSet rows = db.query(
        // Two sub-selects: each one reads a single end of the key, where MIN and MAX side by side
        // in one select would make SQLite scan the whole log.
        QStringLiteral("SELECT COALESCE((SELECT MIN(SIRA) FROM TB_STOKDEGISIM), 0) AS ILK, "
                       "COALESCE((SELECT MAX(SIRA) FROM TB_STOKDEGISIM), 0) AS SON"));
    ChangeLogState state;
    if (!rows.isEmpty()) {
        state.first = rows.row(0).toLongLong(QStringLiteral("ILK"));
        state.last = rows.row(0).toLongLong(QStringLiteral("SON"));
    }
    return state;
}

std::vector<ChangeRow> changesAfter(db::Database& db, qint64 after) {
    std::vector<ChangeRow> out;
    for (const db::Row row :
         db.query(QStringLiteral("SELECT SIRA, STOK_KODU, TABLO FROM TB_STOKDEGISIM "
                                 "WHERE SIRA > :SIRA ORDER BY SIRA"),
                  {{QStringLiteral("SIRA"), after}})) {
        ChangeRow change;
        change.number = row.toLongLong(QStringLiteral("SIRA"));
        change.code = row.isNull(QStringLiteral("STOK_KODU"))
                          ? QString()
                          : row.text(QStringLiteral("STOK_KODU"));
        const QString kind = row.text(QStringLiteral("TABLO")).trimmed();
        change.kind = kind.isEmpty() ? QChar(u'S') : kind.at(0);
        out.push_back(std::move(change));
    }
    return out;
}

QString siteKey(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT MAX(KIMLIK) FROM TB_ARAMAKIMLIK")).toString();
}

} // namespace trelvanto::search
