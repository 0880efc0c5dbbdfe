#include "search/CatalogueSource.h"

#include "db/Database.h"
#include "search/ByteDictionary.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <cstring>
#include <functional>
#include <sqlite3.h>

namespace trelvanto::search {

namespace {

// One row of a statement read column by column as UTF-8, whatever the server.
class RowView {
public:
    virtual ~RowView() = default;
    virtual std::string_view text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    virtual int integer(int column) const = 0;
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
    int integer(int column) const override { return sqlite3_column_int(statement_, column); }

private:
    sqlite3_stmt* statement_;
};

class QtRow final : public RowView {
public:
    void load(const QSqlQuery& q, int columns) {
        values_.resize(static_cast<std::size_t>(columns));
        texts_.resize(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            values_[static_cast<std::size_t>(c)] = q.value(c);
            texts_[static_cast<std::size_t>(c)] =
                values_[static_cast<std::size_t>(c)].toString().toUtf8();
        }
    }
    std::string_view text(int column) const override {
        const QByteArray& b = texts_[static_cast<std::size_t>(column)];
        return {b.constData(), static_cast<std::size_t>(b.size())};
    }
    bool isNull(int column) const override {
        return values_[static_cast<std::size_t>(column)].isNull();
    }
    int integer(int column) const override {
        return values_[static_cast<std::size_t>(column)].toInt();
    }

private:
    std::vector<QVariant> values_;
    std::vector<QByteArray> texts_;
};

// Runs a statement without parameters and hands each row to f, one at a time, without
// holding the rows: on SQLite straight from the library (no QVariant per value).
void stream(db::Database& db, const QString& sql, int columns,
            const std::function<void(const RowView&)>& f) {
    if (sqlite3* handle = db.backend() == db::Backend::SQLite ? db.sqliteHandle() : nullptr) {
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
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        throw db::DbError::fromSqlError(q.lastError(), db.backend(), sql);
    }
    QtRow row;
    while (q.next()) {
        row.load(q, columns);
        f(row);
    }
    if (q.lastError().isValid()) {
        throw db::DbError::fromSqlError(q.lastError(), db.backend(), sql);
    }
}

// The OEM numbers and vehicles of every product, grouped by stock code, held compactly until
// the products are read.
class DetailLists {
public:
    void addOem(std::string_view code, std::string_view oem) {
        oemCode_.push_back(codes_.add(code));
        oemText_.insert(oemText_.end(), oem.begin(), oem.end());
        oemEnd_.push_back(static_cast<std::uint32_t>(oemText_.size()));
    }
    void addVehicle(std::string_view code, std::string_view make, std::string_view model) {
        vehicleCode_.push_back(codes_.add(code));
        const auto makeLength = static_cast<std::uint32_t>(make.size());
        key_.assign(reinterpret_cast<const char*>(&makeLength), sizeof makeLength);
        key_.append(make);
        key_.append(model);
        vehiclePair_.push_back(pairs_.add(key_));
    }
    // Groups the entries by code; call once, after the last add.
    void group() {
        groupBy(oemCode_, oemStart_, oemOrder_);
        groupBy(vehicleCode_, vehicleStart_, vehicleOrder_);
    }
    void fill(ProductBytes& p) const {
        p.oemCodes.clear();
        p.vehicles.clear();
        const std::uint32_t id = codes_.find(p.code);
        if (id == ByteDictionary::kNone) {
            return;
        }
        for (std::uint32_t k = oemStart_[id]; k < oemStart_[id + 1]; ++k) {
            const std::uint32_t e = oemOrder_[k];
            const std::uint32_t from = e == 0 ? 0 : oemEnd_[e - 1];
            p.oemCodes.emplace_back(oemText_.data() + from, oemEnd_[e] - from);
        }
        for (std::uint32_t k = vehicleStart_[id]; k < vehicleStart_[id + 1]; ++k) {
            const std::string_view key = pairs_.view(vehiclePair_[vehicleOrder_[k]]);
            std::uint32_t makeLength = 0;
            std::memcpy(&makeLength, key.data(), sizeof makeLength);
            p.vehicles.emplace_back(key.substr(sizeof makeLength, makeLength),
                                    key.substr(sizeof makeLength + makeLength));
        }
    }

private:
    void groupBy(const std::vector<std::uint32_t>& codeOf, std::vector<std::uint32_t>& start,
                 std::vector<std::uint32_t>& order) const {
        start.assign(std::size_t{codes_.count()} + 1, 0);
        for (std::uint32_t c : codeOf) {
            ++start[c + 1];
        }
        for (std::size_t i = 1; i < start.size(); ++i) {
            start[i] += start[i - 1];
        }
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        order.assign(codeOf.size(), 0);
        for (std::uint32_t e = 0; e < codeOf.size(); ++e) {
            order[fill[codeOf[e]]++] = e;
        }
    }

    ByteDictionary codes_;
    std::vector<std::uint32_t> oemCode_, oemEnd_, oemStart_, oemOrder_;
    std::vector<char> oemText_;
    ByteDictionary pairs_;
    std::string key_;
    std::vector<std::uint32_t> vehicleCode_, vehiclePair_, vehicleStart_, vehicleOrder_;
};

const char* const kProductColumns = "STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KATEGORI_KODU, "
                                    "ALTGRUP2_KODU, MUADILID, YENI";

} // namespace

QString codeListValue(const QStringList& codes) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact));
}

QString codeListSql(const db::Database& db, const QString& param) {
    if (db.backend() == db::Backend::PostgreSQL) {
        return QStringLiteral("(SELECT json_array_elements_text(CAST(:%1 AS json)))").arg(param);
    }
    return QStringLiteral("(SELECT value FROM json_each(:%1))").arg(param);
}

std::size_t loadCatalogue(db::Database& db, CatalogueIndex::Builder& builder) {
    DetailLists details;
    stream(db, QStringLiteral("SELECT STOK_KODU, OEM_KODU FROM TB_STOKOEM"), 2,
           [&](const RowView& row) { details.addOem(row.text(0), row.text(1)); });
    stream(db, QStringLiteral("SELECT STOK_KODU, ARAC_MARKA, ARAC_MODEL FROM TB_STOKARAC"), 3,
           [&](const RowView& row) { details.addVehicle(row.text(0), row.text(1), row.text(2)); });
    details.group();
    const QVariant count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE AKTIF = 1"));
    builder.reserve(static_cast<std::size_t>(count.toLongLong()));
    const std::size_t before = builder.size();
    ProductBytes p;
    stream(db,
           QStringLiteral("SELECT %1 FROM TB_STOKSABIT WHERE AKTIF = 1")
               .arg(QLatin1String(kProductColumns)),
           8, [&](const RowView& row) {
               p.code = row.text(0);
               p.name = row.text(1);
               p.maker = row.text(2);
               p.brand = row.text(3);
               p.category =
                   row.isNull(4) ? std::nullopt : std::optional<std::string_view>(row.text(4));
               p.altGroup2 = row.text(5);
               p.equivalence = row.integer(6);
               p.isNew = row.text(7) == "E";
               details.fill(p);
               builder.add(p);
           });
    return builder.size() - before;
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
