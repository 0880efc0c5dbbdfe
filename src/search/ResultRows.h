#pragma once
// Result rows for stock codes, exactly as ap_Liste / ap_ListeNew return them (columns,
// values, value types), built for any range of a search's hits: the grid builds the rows it
// shows and no others.
//
// Every value that changes is read fresh from the site when rows are built: prices, campaigns,
// stocks and states, the customer's purchases and basket. A batch of codes is read with ONE
// statement (per code its card with every look-up by key, and its stock rows, as tagged rows of
// a UNION ALL), prepared once per connection (ScreenStatements): on SQLite stepped through the
// library itself, on PostgreSQL a server-side prepared statement over a JSON array of codes.
// The customer's price condition (its discount rows) and the currency names are read once,
// when the object is made, and prices are worked out in C++.
//
// Belongs to the thread of its connection; the connection must outlive it. Throws db::DbError.
#include "db/Params.h"
#include "db/RecordSet.h"
#include "search/ChangeLogState.h"
#include "site/procedures/CatalogueProceduresListe.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::search {

// The prepared screen statements of one connection, kept from one search to the next so that a
// search does not prepare its statement again. Must not outlive the connection; its thread only.
class ScreenStatements {
public:
    ScreenStatements();
    ~ScreenStatements();
    ScreenStatements(const ScreenStatements&) = delete;
    ScreenStatements& operator=(const ScreenStatements&) = delete;

private:
    friend class ResultRows;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

class ResultRows {
public:
    // Reads the customer's condition, its discount rows and multipliers, the currency names, the
    // site's today and where the change log stands, in one statement. `statements`, when given,
    // are the connection's kept statements (used and filled); otherwise this object prepares its
    // own.
    ResultRows(db::Database& db, const QString& cariKod, bool isPlasiyer, bool withPictures,
               std::shared_ptr<ScreenStatements> statements = {});
    ~ResultRows();
    ResultRows(const ResultRows&) = delete;
    ResultRows& operator=(const ResultRows&) = delete;

    const QStringList& columns() const;
    const QDate& today() const { return today_; }
    // The change log as it stood when the customer was read (the engine's refresh takes it
    // instead of asking the site again).
    const ChangeLogState& changeLog() const { return changeLog_; }

    // The rows of the codes, in the order given; codes without a stock card are left out.
    std::vector<QVariantList> rows(const QStringList& codes);
    db::RecordSet recordSet(const QStringList& codes);

    // Runs the statement the rows of the codes are read with and looks at every value it
    // returns without making rows of them: what the site alone costs for those rows (for the
    // benchmark's floor). Gives the bytes of text read.
    std::size_t readBare(const QStringList& codes);
    // Runs the least statement any way of building these rows would need, the cards' prices and
    // the stock rows alone, and looks at every value likewise: the floor under readBare (for the
    // benchmark). Gives the bytes of text read.
    std::size_t readFreshMinimum(const QStringList& codes);

    // The state of the first warehouse (VW_LISTE.STOK_DURUM) of each code that has a card.
    static QHash<QString, QString> firstWarehouseStates(db::Database& db, const QStringList& codes);

    struct Discount {
        qint64 id = 0;
        std::array<double, 7> rates{};
    };
    class Statement; // the prepared screen statement of one backend

private:
    Statement& statement();
    db::Params statementParams(const QStringList& codes) const;
    // Runs `statement` for the codes a batch at a time, as readBare does.
    std::size_t readBareInBatches(Statement& statement, const QStringList& codes);
    std::vector<QVariantList> batch(const QStringList& codes);

    db::Database& db_;
    QString cariKod_;
    bool withPictures_;
    QDate today_;
    ChangeLogState changeLog_;
    site::ListeCustomer customer_;
    QHash<QString, Discount> discounts_; // by brand, '' for every brand
    QHash<int, QString> currencies_;
    std::shared_ptr<ScreenStatements> statements_;
};

} // namespace trelvanto::search
