#pragma once
// The hints of the result grid's cells: the discount and price summary on the list price, the
// selling price's neighbour value, the stock states (for representatives the open supplier and
// customer orders), the factory stock and stock notes from the site, and the complementary mark.
// Hints that are fixed by value (campaign, equivalent, purchase icons, a customer's stock state)
// are the columns' own hints (ResultColumns.h). The site's texts come from catalogue/ProductInfo.h.
#include "catalogue/layout/ColumnLayout.h"
#include "db/RecordSet.h"

#include <QString>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::catalogue::layout {

// The list-price hint: "İskonto : %", then the rates 1 to 7 that are above 0 in the default
// number format (rates 1-3 followed by "+", rate 4 bare, rates 5-7 preceded by "+"), two line
// breaks, "Net Fiyat : " + netmaliyet ("###,##0.00") + " TL", a line break, and
// "KDV'li Net Fiyat : " + KDVNETMALIYET ("###,##0.00") + " TL".
QString listPriceHint(const db::Row& row);

// "Temin süresi minumum 15 gündür": the hint of the second warehouse's status.
QString secondWarehouseHint();

// A representative's stock-state hint for a stock code: the incoming-order line, a line break,
// the customer-order line (either may be empty). Throws db::DbError.
QString representativeStatusHint(db::Database& site, const QString& stockCode);
// "Siparis Tarihi:" + latest date + " " + open quantity + " Adet" over the open supplier order
// lines of branch 0; empty without such lines. Throws db::DbError.
QString incomingOrderLine(db::Database& site, const QString& stockCode);
// "Müşteri Siparişi :" + open quantity + " Adet" over the open customer order lines of branch 0;
// empty without such lines. Throws db::DbError.
QString customerOrderLine(db::Database& site, const QString& stockCode);

// The cell-hint hook of the result grid. `site` may be null (hints that need the site are then
// empty); it must outlive this object. A failing look-up gives an empty hint.
class ResultHints {
public:
    ResultHints(db::Database* site, bool representative)
        : site_(site), representative_(representative) {}

    // The hint of the cell in the column `columnKey` of `columns` for `row`; empty when the
    // column's own hint by value applies.
    QString hint(const db::Row& row, const QString& columnKey, const ColumnLayout& columns) const;

private:
    db::Database* site_;
    bool representative_;
};

} // namespace trelvanto::catalogue::layout
