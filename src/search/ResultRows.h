#pragma once
// Result rows for stock codes, exactly as ap_Liste / ap_ListeNew return them (columns,
// values, value types), built for any range of a search's hits: the grid builds the rows it
// shows and no others.
//
// Every value is read fresh from the site when rows are built: prices, discounts, campaigns,
// stocks and states, the customer's purchases and basket. Instead of one statement that looks
// everything up product by product, a batch of codes is read with a handful of statements,
// each touching one table for the whole batch.
//
// Belongs to the thread of its connection; the connection must outlive it. Throws db::DbError.
#include "db/RecordSet.h"
#include "site/procedures/CatalogueProceduresListe.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::search {

class ResultRows {
public:
    // Reads the customer's condition and multipliers and the site's today.
    ResultRows(db::Database& db, const QString& cariKod, bool isPlasiyer, bool withPictures);

    const QStringList& columns() const;
    const QDate& today() const { return today_; }

    // The rows of the codes, in the order given; codes without a stock card are left out.
    std::vector<QVariantList> rows(const QStringList& codes);
    db::RecordSet recordSet(const QStringList& codes);

    // The state of the first warehouse (VW_LISTE.STOK_DURUM) of each code that has a card.
    static QHash<QString, QString> firstWarehouseStates(db::Database& db, const QStringList& codes);

private:
    std::vector<QVariantList> batch(const QStringList& codes);

    db::Database& db_;
    QString cariKod_;
    bool withPictures_;
    QDate today_;
    site::ListeCustomer customer_;
};

} // namespace trelvanto::search
