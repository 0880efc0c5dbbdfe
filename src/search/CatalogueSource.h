#pragma once
// What the catalogue index reads from the site: the active products with their OEM numbers and
// vehicles, the change log TB_STOKDEGISIM, the site's key, and the bound form of a list of
// stock codes for IN conditions. Every function throws db::DbError.
#include "search/CatalogueIndex.h"
#include "search/ChangeLogState.h"
#include "search/ProductRecord.h"

#include <QStringList>
#include <vector>

namespace trelvanto::db {
class Database;
class Params;
struct ConnectionSettings;
} // namespace trelvanto::db

namespace trelvanto::search {

// How long the reads of a whole catalogue took (milliseconds), table by table.
struct CatalogueReadTimes {
    double oemMs = 0;
    double vehiclesMs = 0;
    double productsMs = 0;
    std::size_t bytes = 0; // readCatalogueBare only: the text bytes read
};

// Streams every active product into the builder: one read per table (the OEM numbers, the
// vehicles, the products), each row taken straight from the client library and dropped once
// used. The OEM numbers and vehicles are read on a second connection to the site while the
// products are read on this one (one after the other on this one when no second connection can
// be had: see isPrivateMemory, an open transaction, a refused connection), and handed to the
// builder by stock code. Returns how many products were added; `times`, when given, gets each
// read's time including the work done on its rows.
std::size_t loadCatalogue(db::Database& db, CatalogueIndex::Builder& builder,
                          CatalogueReadTimes* times = nullptr);
// The same three reads with nothing done with the rows: what reading the catalogue costs on
// its own (for measurements).
CatalogueReadTimes readCatalogueBare(db::Database& db);

// A SQLite database of this connection's own (in memory): no other connection sees it.
bool isPrivateMemory(const db::ConnectionSettings& site);

// The active products among the codes (any order; codes without an active card are left out).
std::vector<ProductRecord> loadProducts(db::Database& db, const QStringList& codes);

// A condition operand holding the codes bound as the one parameter `param`:
// "STOK_KODU IN " + codeListSql(...) with params.set(param, codeListValue(codes)).
QString codeListSql(const db::Database& db, const QString& param);
QString codeListValue(const QStringList& codes);

struct ChangeRow {
    qint64 number = 0; // SIRA
    QString code;      // null for corrections and emptied tables
    QChar kind;        // 'S' product, 'R' corrections, 'T' a catalogue table was emptied
};

ChangeLogState changeLogState(db::Database& db);
// The rows numbered above `after`, in order.
std::vector<ChangeRow> changesAfter(db::Database& db, qint64 after);
// The site's random key (TB_ARAMAKIMLIK).
QString siteKey(db::Database& db);

} // namespace trelvanto::search
