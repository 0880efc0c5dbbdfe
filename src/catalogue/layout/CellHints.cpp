/*
 * Builds the tooltip text for result-grid cells. ResultHints::hint picks a hint by column key,
 * compared case-insensitively. Price and complementary hints come from the row itself. Stock hints
 * query the site through a guard that returns empty on a null site or a std::exception. The two
 * order-line queries share one FROM/WHERE tail and differ in direction code and selected columns.
 */
#include "catalogue/layout/CellHints.h"

#include "catalogue/ProductInfo.h"
#include "catalogue/layout/ResultColumns.h"
#include "common/NumberFormat.h"
#include "db/Database.h"
#include "grid/CellFormat.h"

namespace trelvanto::catalogue::layout {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

const QString kPriceFormat = QStringLiteral("###,##0.00");

// A missing field reads as 0, so a missing rate is skipped and a missing price shows as zero.
double numberOf(const db::Row& row, const QString& field) {
    return row.contains(field) ? row.toDouble(field) : 0.0;
}

// A missing field gives a null string, which the callers pass on as the stock code.
QString textOf(const db::Row& row, const QString& field) {
    return row.contains(field) ? row.text(field) : QString();
}

// The open order lines of branch 0 in one direction ('G' incoming, 'C' customer).
const char* const kOpenOrderLines =
    " FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"
    " AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD = :GCKOD)"
    " AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))"
    " AND (TBLSIPATRA.L_YEDEK9 <> -1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT)"
    " OR (KKMALF <> FIRMA_DOVMAL)) AND (TBLSIPATRA.L_YEDEK9 = -1)))"
    " AND (COALESCE(TBLSIPATRA.C_YEDEK6, '') <> 'P') AND STOK_KODU = :STOKKODU"
    " GROUP BY STOK_KODU";

} // namespace

QString listPriceHint(const db::Row& row) {
    QString hint = s("İskonto : %");
    const QStringList rates = discountRateKeys();
    // Traced: rates 1, 2 and 4 above zero and rate 3 zero give "İskonto : %" + r1 + "+" + r2 + "+"
    // + r4, each in the default number format.
    for (int i = 0; i < rates.size(); ++i) {
        const double rate = numberOf(row, rates[i]);
        if (rate <= 0)
            continue;
        const QString text = format::formatFloat(QString(), rate);
        if (i < 3)
            hint += text + u'+';
        else if (i == 3)
            hint += text;
        else
            hint += u'+' + text;
    }
    hint += QStringLiteral("\n\n") + s("Net Fiyat : ") +
            format::formatFloat(kPriceFormat, numberOf(row, s(key::NetMaliyet))) +
            QStringLiteral(" TL\n") + s("KDV'li Net Fiyat : ") +
            format::formatFloat(kPriceFormat, numberOf(row, s(key::KdvNetMaliyet))) +
            QStringLiteral(" TL");
    return hint;
}

QString secondWarehouseHint() {
    return s("Temin süresi minumum 15 gündür");
}

QString incomingOrderLine(db::Database& site, const QString& stockCode) {
    // The filter names a single stock code and the query groups by stock code, so there is at most
    // one row. No open lines give no row and an empty line.
    const db::RecordSet rows = site.query(
        QStringLiteral("SELECT MAX(STHAR_TARIH) AS TARIH, SUM(STHAR_GCMIK - FIRMA_DOVTUT) AS "
                       "MIKTAR") +
            QString::fromLatin1(kOpenOrderLines),
        {{QStringLiteral("GCKOD"), QStringLiteral("G")}, {QStringLiteral("STOKKODU"), stockCode}});
    if (rows.isEmpty())
        return {};
    const db::Row row = rows.row(0);
    // When TARIH does not read as a valid date, the raw value is shown as text instead.
    const QDate date = row.date(QStringLiteral("TARIH"));
    return s("Siparis Tarihi:") +
           grid::valueText(date.isValid() ? QVariant(date) : row.value(QStringLiteral("TARIH"))) +
           u' ' + grid::valueText(row.value(QStringLiteral("MIKTAR"))) + QStringLiteral(" Adet");
}

QString customerOrderLine(db::Database& site, const QString& stockCode) {
    const db::RecordSet rows = site.query(
        QStringLiteral("SELECT SUM(STHAR_GCMIK - FIRMA_DOVTUT) AS MIKTAR") +
            QString::fromLatin1(kOpenOrderLines),
        {{QStringLiteral("GCKOD"), QStringLiteral("C")}, {QStringLiteral("STOKKODU"), stockCode}});
    if (rows.isEmpty())
        return {};
    // The quantity is read from the first row.
    return s("Müşteri Siparişi :") + grid::valueText(rows.value(0, QStringLiteral("MIKTAR"))) +
           QStringLiteral(" Adet");
}

QString representativeStatusHint(db::Database& site, const QString& stockCode) {
    // The break is always inserted, so one empty half leaves the hint starting or ending with a
    // line break.
    return incomingOrderLine(site, stockCode) + u'\n' + customerOrderLine(site, stockCode);
}

QString ResultHints::hint(const db::Row& row, const QString& columnKey,
                          const ColumnLayout& columns) const {
    const QString stockCode = textOf(row, s(key::StokKodu));
    // A look-up that fails, or has no site to ask, gives no hint.
    const auto guarded = [this](const auto& lookUp) -> QString {
        if (!site_)
            return {};
        try {
            return lookUp();
        } catch (const std::exception&) {
            return {};
        }
    };
    // Compares column keys case-insensitively, in line with ColumnLayout's key look-up.
    const auto is = [&columnKey](const char* name) {
        return columnKey.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is(key::ListeFiat))
        return listPriceHint(row);
    if (is(key::SizinFiat)) {
        // Shows the value of whatever column sits just left in the current layout order. Moving
        // columns therefore changes this hint. The first column, or a key not in the layout, gives
        // none.
        const grid::ColumnSpec* before = columns.precedingColumn(columnKey);
        if (!before)
            return {};
        return format::formatFloat(kPriceFormat, numberOf(row, before->field));
    }
    if (is(key::StokDurum)) {
        // Non-representatives get no hint here, and the column's own hint by value applies.
        if (!representative_)
            return {};
        return guarded([&] { return representativeStatusHint(*site_, stockCode); });
    }
    if (is(key::StokDurum2))
        return secondWarehouseHint();
    if (is(key::TStokDurum)) {
        // A hint is only looked up when the cell's text, trimmed, is exactly "1". A missing field
        // gives an invalid value and no hint.
        if (grid::valueText(row.contains(s(key::TStokDurum)) ? row.value(s(key::TStokDurum))
                                                             : QVariant())
                .trimmed() != QLatin1String("1"))
            return {};
        return guarded([&] { return supplierStockText(*site_, stockCode, representative_); });
    }
    if (is(key::StokNot)) {
        // Only a note flag of exactly 1 triggers the site look-up.
        if (numberOf(row, s(key::StokNot)) != 1)
            return {};
        return guarded([&] { return stockNoteText(*site_, stockCode); });
    }
    if (is(key::Tamamlayici))
        return numberOf(row, s(key::Tamamlayici)) > 0 ? s("Tamamlayıcısı var") : QString();
    return {};
}

} // namespace trelvanto::catalogue::layout
