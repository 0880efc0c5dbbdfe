/*
 * Loads what the stock movement windows offer from the site (the years, the card's previous code,
 * the customer accounts) and builds the procedure call for one window. A StockMovementQuery holds
 * which code is queried. togglePreviousCode flips it, and parameters and run read queriedCode at
 * call time, so a toggle applies from the next run on. The column, footer, row-style and
 * detail-field functions describe the grid for each scope. The customer scope's footers sum the
 * tutar, iskonto_yapilmis_tutar and kdv_tutar fields, which movementColumns adds only outside the
 * All scope.
 */
#include "analysis/StockMovements.h"

#include "analysis/AnalysisPages.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::analysis {

namespace {

// Decodes the literals as UTF-8 so the Turkish captions keep letters such as "ş" and "İ".
QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

std::vector<YearChoice> movementYears(db::Database& site) {
    std::vector<YearChoice> years;
    // Rows come newest year first, so the first choice is the latest year; an empty TB_STOKTABLO
    // gives an empty list.
    for (const db::Row row :
         site.query(QStringLiteral("SELECT SIRKET, YIL FROM TB_STOKTABLO ORDER BY YIL DESC")))
        years.push_back({row.text(QStringLiteral("SIRKET")), row.text(QStringLiteral("YIL"))});
    return years;
}

QString previousCode(db::Database& site, const QString& stokKodu) {
    const db::RecordSet rows =
        site.query(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"),
                   {{QStringLiteral("STKODU"), stokKodu}});
    // A stock code with no card row gives an empty string. A found code is trimmed, so one made
    // only of spaces also counts as none.
    return rows.isEmpty() ? QString() : rows.row(0).text(QStringLiteral("ONCEKI_KOD")).trimmed();
}

QStringList customerAccounts(db::Database& site, const shell::TProgramUser& user) {
    QStringList accounts;
    // With an empty AyniCari the query is skipped. The SQL also excludes empty AYNICARI, so a
    // blank key never groups accounts.
    if (!user.AyniCari.isEmpty()) {
        for (const db::Row row : site.query(
                 QStringLiteral("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND "
                                "AYNICARI = :AYNICARI ORDER BY CARI_KOD"),
                 {{QStringLiteral("AYNICARI"), user.AyniCari}}))
            accounts << row.text(QStringLiteral("CARI_KOD"));
    }
    // Fallback when nothing shares the key: the list is the user's own CariKodu alone, so it
    // always has at least one entry.
    if (accounts.isEmpty())
        accounts << user.CariKodu;
    return accounts;
}

StockMovementQuery::StockMovementQuery(MovementScope scope, QString stokKodu, QString oncekiKod)
    : scope_(scope), stokKodu_(std::move(stokKodu)), oncekiKod_(std::move(oncekiKod)) {}

bool StockMovementQuery::togglePreviousCode() {
    // A blank or all-space previous code refuses the toggle and leaves gercekKod_ true, so the
    // current code stays queried.
    if (oncekiKod_.trimmed().isEmpty())
        return false;
    gercekKod_ = !gercekKod_;
    return true;
}

QString StockMovementQuery::procedure() const {
    return scope_ == MovementScope::Customer ? QStringLiteral("ap_GetCariStokHareket")
                                             : QStringLiteral("ap_GetStokHareket");
}

db::Params StockMovementQuery::parameters(const QString& yil, const QString& cariKod,
                                          const shell::TProgramUser& user) const {
    // Read at call time: with stokKodu "A1" and oncekiKod "B7", after one toggle this binds "B7",
    // and after a second toggle "A1" again.
    db::Params params{{QStringLiteral("STOKKODU"), queriedCode()}};
    // Only the customer scope binds CARIKOD. The All scope ignores cariKod and binds SUBEKODU 0 in
    // its place.
    if (scope_ == MovementScope::Customer)
        params.set(QStringLiteral("CARIKOD"), cariKod);
    else
        params.set(QStringLiteral("SUBEKODU"), 0);
    params.set(QStringLiteral("YIL"), yil);
    // The user's CariPlasiyerKodu when it is not empty, else NULL, which per representativeScope
    // means every representative.
    params.set(QStringLiteral("PLASIYERKODU"), representativeScope(user));
    return params;
}

db::RecordSet StockMovementQuery::run(db::Database& site, const QString& yil,
                                      const QString& cariKod,
                                      const shell::TProgramUser& user) const {
    return site.call(procedure(), parameters(yil, cariKod, user)).rows;
}

std::vector<grid::ColumnSpec> movementColumns(MovementScope scope, bool hideCurrencyColumns) {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    const bool all = scope == MovementScope::All;
    const QString money = QStringLiteral(",0.00;-,0.00");
    const QString quantity = QStringLiteral(",0.##;-,0.##");
    std::vector<ColumnSpec> columns{
        {s("STHAR_TARIH"), s("Tarih"), 85, QStringLiteral("dd.mm.yyyy"), DisplayKind::Date},
        {s("FISNO"), all ? s("Fiş No") : s("Belge No"), 140, {}, DisplayKind::Text},
        {s("STHAR_HTUR"), all ? s("Tipi") : s("Tip"), 40, {}, DisplayKind::Text},
        {s("STHAR_NF"), s("Fiyat"), 90, money, DisplayKind::Number},
        {s("KDVLI"), s("Kdv'li Fiyat"), 90, money, DisplayKind::Number},
        {s("STHAR_DOVTIP"), all ? s("Doviz Tipi") : s("Döviz Tipi"), 65, {}, DisplayKind::Text},
        {s("STHAR_DOVFIAT"), s("Döviz Fiyat"), 80, money, DisplayKind::Number},
        {s("SUBE_KODU"), s("Şube Kodu"), 65, {}, DisplayKind::Text},
        {s("DEPO_KODU"), s("Depo Kodu"), 65, {}, DisplayKind::Text},
        {s("CLC_GIRIS_MIK"), s("Giriş Miktarı"), 90, quantity, DisplayKind::Number},
        {s("CLC_CIKIS_MIK"), s("Çıkış Miktarı"), 90, quantity, DisplayKind::Number},
    };
    // The hidden STHAR_GCKOD column keeps the in/out code in the All grid for movementRowStyle to
    // read without showing it.
    if (all) {
        columns.push_back({s("ACIKLAMA"), s("Açıklama"), 220, {}, DisplayKind::Text});
        ColumnSpec code(s("STHAR_GCKOD"), s("G/C"), 40, {}, DisplayKind::Text);
        code.visible = false;
        columns.push_back(code);
    } else {
        // The amounts the footer sums, each under its own column.
        columns.push_back({s("tutar"), s("Tutar"), 100, money, DisplayKind::Number});
        columns.push_back(
            {s("iskonto_yapilmis_tutar"), s("İskontolu Tutar"), 110, money, DisplayKind::Number});
        columns.push_back({s("kdv_tutar"), s("KDV Tutarı"), 90, money, DisplayKind::Number});
        // Hidden after the list is built, by field name, so these columns still exist and can be
        // shown again; they are only invisible.
        if (hideCurrencyColumns) {
            for (ColumnSpec& column : columns) {
                if (column.field == QLatin1String("KDVLI") ||
                    column.field == QLatin1String("STHAR_DOVTIP") ||
                    column.field == QLatin1String("STHAR_DOVFIAT"))
                    column.visible = false;
            }
        }
    }
    return columns;
}

std::vector<grid::FooterSummary> movementFooters(MovementScope scope) {
    // No footers in the All scope, which has no tutar columns to sum.
    if (scope == MovementScope::All)
        return {};
    const QString money = QStringLiteral(",0.00;-,0.00");
    return {{s("tutar"), grid::SummaryKind::Sum, money},
            {s("iskonto_yapilmis_tutar"), grid::SummaryKind::Sum, money},
            {s("kdv_tutar"), grid::SummaryKind::Sum, money}};
}

grid::CellStyle movementRowStyle(const db::Row& row) {
    grid::CellStyle style;
    // An exact match on "G" only. Any other value, including an empty or missing one, colours the
    // row green.
    if (row.text(QStringLiteral("STHAR_GCKOD")) == QLatin1String("G"))
        style.background = grid::Colour{255, 191, 191};
    else
        style.background = grid::Colour{193, 255, 193};
    return style;
}

bool opensMovementDetail(const shell::TProgramUser& user, int rowCount) {
    // Both conditions are needed: a representative on an empty grid gets no detail, and neither
    // does anyone else with rows.
    return user.isRepresentative() && rowCount > 0;
}

const std::vector<DetailField>& movementDetailFields() {
    // Built once, on the first call, and shared after that; the list order is the order of the
    // fields in the detail window.
    static const std::vector<DetailField> fields{
        {s("Net Fiyat"), s("STHAR_NF")},
        {s("Brüt Fiyat"), s("STHAR_BF")},
        {s("KDV Oranı"), s("STHAR_KDV")},
        {s("Plasiyer Kodu"), s("PLASIYER_KODU")},
        {s("Har.Açıklama"), s("STHAR_ACIKLAMA")},
        {s("Har.Tipi"), s("STHAR_HTUR")},
        {s("Fiş No"), s("FISNO")},
        {s("İrsaliye No"), s("IRSALIYE_NO")},
        {s("İrsaliye Tarihi"), s("IRSALIYE_TARIH")},
        {s("Sat. İsk.1 "), s("STHAR_SATISK1")},
        {s("Sat. İsk.2"), s("STHAR_SATISK2")},
        {s("Sat. İsk.3"), s("STRA_SATISK3")},
        {s("Sat. İsk.4"), s("STRA_SATISK4")},
        {s("Sat. İsk.5"), s("STRA_SATISK5")},
        {s("Sat. İsk.6"), s("STRA_SATISK6")},
        {s("Mal Fazlası İsk."), s("STHAR_MALFISK")},
        {s("Ödeme Günü"), s("STHAR_ODEGUN")},
        {s("Dagıtıcı Kodu"), s("S_YEDEK2")},
    };
    return fields;
}

} // namespace trelvanto::analysis
