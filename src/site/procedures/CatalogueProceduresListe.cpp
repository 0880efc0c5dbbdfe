/*
 * Runs the ap_Liste and ap_ListeNew searches. catalogueList reads the customer's condition and
 * multipliers and the database's day, asks CatalogueMatcher for a WHERE clause, appends it to the
 * shared SELECT and binds both sets of values. factsOf reads each result row into a ListeFacts,
 * and listeRow prices it and lays it out in the order outputColumns names. All rows are then
 * sorted by stock code in C++. readListeCustomer, listeSelectSql, listeSelectParams and listeRow
 * can also be called one by one, and the two column lists are built once and shared.
 */
#include "site/procedures/CatalogueProceduresListe.h"

#include "common/TurkishText.h"
#include "db/Database.h"
#include "site/procedures/CatalogueMatcher.h"
#include "site/procedures/CatalogueProceduresPricing.h"
#include "site/schema/Migrations.h"

#include <algorithm>

namespace trelvanto::site {

namespace {

// The facts of one product that the query reads; prices are computed from them in C++.
const char* const kSelect = R"sql(
SELECT v.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, v.MARKA, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2,
  v.ARAC_MARKA, v.IMG, v.TSTOKDURUM, v.OLCU_BR1, v.BR1_PAYDA, v.BR2_PAYDA, v.RAF_KODU,
  v.LISTE_FIAT, v.KDV_ORANI, v.DOV_FIAT, COALESCE(d.DOVIZ_ACIKLAMA, '') AS DOVIZ_ACIKLAMA,
  v.STOK_BAKIYE, v.STOK_BAKIYE1, v.STOK_BAKIYE2, v.STOK_BAKIYE3,
  v.STOK_DURUM, v.STOK_DURUM1, v.STOK_DURUM2, v.STOK_DURUM3,
  s.PUAN, s.PUAN_DEGER, s.RENK, s.MUADILID,
  CASE WHEN COALESCE(s.STOK_NOT, '') <> '' THEN 1 ELSE 0 END AS STOKNOT,
  COALESCE((SELECT SUM(ph.TOP_GIRIS_MIK) FROM TBLSTOKPH ph WHERE ph.STOK_KODU = s.STOK_KODU), 0)
    AS GIRISMIK,
  COALESCE((SELECT SUM(ph.TOP_CIKIS_MIK) FROM TBLSTOKPH ph WHERE ph.STOK_KODU = s.STOK_KODU), 0)
    AS CIKISMIK,
  CASE WHEN s.MUADILID > 0 AND EXISTS (SELECT 1 FROM TB_STOKSABIT e WHERE e.MUADILID = s.MUADILID
      AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1) THEN
    CASE WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT e WHERE e.MUADILID = s.MUADILID
        AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1 AND {EQUIVALENT_BALANCE} > 0) THEN 1
      ELSE 2 END
    ELSE 0 END AS MUADIL,
  CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU)
    THEN 1 ELSE 0 END AS TAMAMLAYICI,
  CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU
      AND h.STHAR_ACIKLAMA = :CARIKOD AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')
      AND h.STHAR_TARIH >= :BU_YIL AND h.STHAR_TARIH < :GELECEK_YIL) THEN 1 ELSE 0 END AS BU_YIL,
  CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU
      AND h.STHAR_ACIKLAMA = :CARIKOD AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')
      AND h.STHAR_TARIH >= :GECEN_YIL AND h.STHAR_TARIH < :BU_YIL) THEN 1 ELSE 0 END AS GECEN_YIL,
  CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = :CARIKOD
      AND b.stok_kodu = s.STOK_KODU) THEN 1 ELSE 0 END AS SEPETTE,
  kc.KAMPANYA_TIPI, kc.KAMPANYA_FIAT, kc.KAMPANYA_ORAN,
  kb.INCKEYNO AS KB_ID, kb.ORAN1 AS KB1, kb.ORAN2 AS KB2, kb.ORAN3 AS KB3, kb.ORAN4 AS KB4,
  kb.ORAN5 AS KB5, kb.ORAN6 AS KB6, kb.ORAN7 AS KB7,
  ka.INCKEYNO AS KA_ID, ka.ORAN1 AS KA1, ka.ORAN2 AS KA2, ka.ORAN3 AS KA3, ka.ORAN4 AS KA4,
  ka.ORAN5 AS KA5, ka.ORAN6 AS KA6, ka.ORAN7 AS KA7
  {PICTURE}
FROM VW_LISTE v
INNER JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU
LEFT JOIN TB_DOVIZ d ON d.DOVIZ_ID = s.DOVIZ_TIPI AND s.DOVIZ_TIPI > 0
LEFT JOIN TB_KAMPANYA kc ON kc.INCKEYNO = (SELECT k.INCKEYNO FROM TB_KAMPANYA k
    WHERE k.STOK_KODU = s.STOK_KODU AND k.BASLAMA_TARIHI <= :BUGUN AND k.BITIS_TARIHI >= :BUGUN
    ORDER BY k.BASLAMA_TARIHI DESC, k.INCKEYNO DESC LIMIT 1)
LEFT JOIN TB_KOSULISKONTO kb ON kb.KOSUL_KODU = :KOSUL AND kb.MARKA = s.MARKA
LEFT JOIN TB_KOSULISKONTO ka ON ka.KOSUL_KODU = :KOSUL AND ka.MARKA = ''
WHERE )sql";

// Replaces {PICTURE}, right after KA7; the leading comma is needed because the select list
// otherwise ends there. Ordering by SIRA and then INCKEYNO picks the same picture even when SIRA
// ties.
const char* const kPicture = ", (SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU "
                             "ORDER BY e.SIRA, e.INCKEYNO LIMIT 1) AS STOK_IMG";

// Each list is built once, on the first call, so the returned reference stays valid. The order
// here must match the order in which listeRow appends values: a column added to one needs the same
// place in the other.
const QStringList& outputColumns(bool withPictures) {
    static const auto build = [](bool pictures) {
        QStringList columns =
            QStringLiteral("IMG stok_kodu stok_adi STOKNOT uretici_kodu ORJINAL_KOD Marka "
                           "ACIKLAMA ACIKLAMA1 ACIKLAMA2 STOKICON arac_marka muadil "
                           "muadil_kod tamamlayici KMP_ACIKLAMA olcu_br1 br1_payda "
                           "br2_payda stok_durum stok_durum1 stok_durum2 stok_durum3 "
                           "TSTOKDURUM GIRISMIK CIKISMIK stok_bakiye stok_bakiye1 "
                           "stok_bakiye2 stok_bakiye3 KAMPANYA KAMPANYA_FIYATI DOV_FIAT "
                           "DOVIZ_ACIKLAMA LISTE_FIAT STOKPUAN STOKPUANDEGER oran1 oran2 "
                           "oran3 oran4 ORAN5 ORAN6 ORAN7 netmaliyet KDVNETMALIYET "
                           "sizin_fiat ISKFIAT raf_kodu RENK1 KDV_ORANI")
                .split(u' ');
        if (pictures) {
            // Index 1, straight after IMG. This moves stok_kodu from index 1 to 2, which is why
            // catalogueList looks its index up.
            columns.insert(1, QStringLiteral("STOK_IMG"));
        }
        return columns;
    };
    static const QStringList list = build(false);
    static const QStringList catalogue = build(true);
    return withPictures ? catalogue : list;
}

// A NULL column becomes nullopt rather than a number, so effectiveMultiplier sees "not stored"; it
// turns that into 1.
std::optional<double> storedNumber(const db::Row& row, const QString& column) {
    return row.isNull(column) ? std::nullopt : std::optional<double>(row.toDouble(column));
}

QString text(const db::Row& row, const char* column) {
    return row.text(QString::fromLatin1(column));
}

double number(const db::Row& row, const char* column) {
    return row.toDouble(QString::fromLatin1(column));
}

int whole(const db::Row& row, const char* column) {
    return row.toInt(QString::fromLatin1(column));
}

// The seven rates: the condition's row for the product's brand, else its row for every brand.
std::array<double, 7> rates(const db::Row& row) {
    // The id columns, not the rates, tell whether each LEFT JOIN found a row: a NULL INCKEYNO
    // means no row.
    const bool brandRow = !row.isNull(QStringLiteral("KB_ID"));
    const bool generalRow = !row.isNull(QStringLiteral("KA_ID"));
    std::array<double, 7> out{};
    // With no condition, or no row for this brand and none for every brand, all seven rates stay 0
    // and the cascade keeps the list price.
    if (!brandRow && !generalRow) {
        return out;
    }
    // The brand row wins whenever it exists; rates are never mixed between the two rows.
    const QString prefix = brandRow ? QStringLiteral("KB") : QStringLiteral("KA");
    for (int i = 0; i < 7; ++i) {
        out[static_cast<std::size_t>(i)] = row.toDouble(prefix + QString::number(i + 1));
    }
    return out;
}

ListeFacts factsOf(const db::Row& row, bool withPictures) {
    ListeFacts f;
    f.img = whole(row, "IMG");
    if (withPictures) {
        const QVariant picture = row.value(QStringLiteral("STOK_IMG"));
        // Converted to a byte array whatever type the driver returned. A product with no TBLEVRAK
        // row keeps a NULL QVariant, which listeRow sends as NULL.
        f.picture = picture.isNull() ? QVariant() : QVariant(picture.toByteArray());
    }
    f.code = text(row, "STOK_KODU");
    f.name = text(row, "STOK_ADI");
    f.stokNot = whole(row, "STOKNOT");
    f.maker = text(row, "URETICI_KODU");
    f.brand = text(row, "MARKA");
    f.aciklama = text(row, "ACIKLAMA");
    f.aciklama1 = text(row, "ACIKLAMA1");
    f.aciklama2 = text(row, "ACIKLAMA2");
    f.boughtThisYear = whole(row, "BU_YIL") != 0;
    f.boughtLastYear = whole(row, "GECEN_YIL") != 0;
    f.inBasket = whole(row, "SEPETTE") != 0;
    f.aracMarka = text(row, "ARAC_MARKA");
    f.equivalenceGroup = whole(row, "MUADILID");
    f.equivalents = whole(row, "MUADIL");
    f.complementary = whole(row, "TAMAMLAYICI");
    f.olcuBr1 = text(row, "OLCU_BR1");
    f.br1Payda = number(row, "BR1_PAYDA");
    f.br2Payda = number(row, "BR2_PAYDA");
    static const char* const states[] = {"STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2", "STOK_DURUM3"};
    static const char* const balances[] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2",
                                           "STOK_BAKIYE3"};
    for (std::size_t i = 0; i < 4; ++i) {
        f.states[i] = text(row, states[i]);
        f.balances[i] = number(row, balances[i]);
    }
    f.factoryStock = whole(row, "TSTOKDURUM");
    f.quantityIn = number(row, "GIRISMIK");
    f.quantityOut = number(row, "CIKISMIK");
    f.dovFiat = number(row, "DOV_FIAT");
    f.dovizAciklama = text(row, "DOVIZ_ACIKLAMA");
    f.listPrice = number(row, "LISTE_FIAT");
    f.rates = rates(row);
    f.vatRate = number(row, "KDV_ORANI");
    // KAMPANYA_TIPI is NULL when the kc join found no campaign running today; reading it as 0
    // makes computePrices skip the campaign.
    f.campaignType = row.isNull(QStringLiteral("KAMPANYA_TIPI")) ? 0 : whole(row, "KAMPANYA_TIPI");
    f.campaignPrice = number(row, "KAMPANYA_FIAT");
    f.campaignRate = number(row, "KAMPANYA_ORAN");
    f.puan = number(row, "PUAN");
    f.puanDeger = number(row, "PUAN_DEGER");
    f.rafKodu = text(row, "RAF_KODU");
    f.renk = whole(row, "RENK");
    return f;
}

} // namespace

// Sorts (key, index) pairs instead of the rows, then moves each row once into its new place.
// Because the sort is stable, rows whose keys are fully equal keep the query's order.
void sortRowsByText(std::vector<QVariantList>& rows, int keyColumn) {
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        keys.emplace_back(rows[i].at(keyColumn).toString(), i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        // The folded texts decide first. Only when they tie does the plain QString comparison
        // decide, so keys that fold alike still get a fixed order. searchFold runs on both keys at
        // every comparison.
        const int folded = text::searchFold(a.first).compare(text::searchFold(b.first));
        return folded != 0 ? folded < 0 : a.first < b.first;
    });
    std::vector<QVariantList> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(rows[key.second]));
    }
    rows = std::move(sorted);
}

ListeCustomer readListeCustomer(db::Database& db, const QString& cariKod, bool isPlasiyer) {
    const db::RecordSet rows = db.query(
        QStringLiteral(
            "SELECT KOSUL_KODU, kl_carpan, kl_iskcarpan FROM TB_CARISABIT WHERE CARI_KOD = :KOD"),
        {{QStringLiteral("KOD"), cariKod}});
    // When no card exists for CARIKOD, the default customer is used: a NULL condition and
    // multipliers of 1, so prices come from the list price alone.
    if (rows.isEmpty()) {
        return {};
    }
    return listeCustomerOf(rows.row(0), isPlasiyer);
}

ListeCustomer listeCustomerOf(const db::Row& row, bool isPlasiyer) {
    return listeCustomerOf(row.text(QStringLiteral("KOSUL_KODU")),
                           storedNumber(row, QStringLiteral("kl_carpan")),
                           storedNumber(row, QStringLiteral("kl_iskcarpan")), isPlasiyer);
}

ListeCustomer listeCustomerOf(const QString& kosulKodu, std::optional<double> carpan,
                              std::optional<double> iskCarpan, bool isPlasiyer) {
    ListeCustomer customer;
    // A blank or whitespace-only code leaves kosulKodu NULL. Bound as :KOSUL, NULL equals no
    // KOSUL_KODU, so neither discount join finds a row.
    const QString kosul = kosulKodu.trimmed();
    if (!kosul.isEmpty()) {
        customer.kosulKodu = kosul;
    }
    // A representative keeps the struct's defaults of 1 and 1, whatever the card stores.
    if (!isPlasiyer) {
        customer.carpan = pricing::effectiveMultiplier(carpan);
        customer.iskCarpan = pricing::effectiveMultiplier(iskCarpan);
    }
    return customer;
}

QDate databaseToday(db::Database& db) {
    const QDate today =
        db::variantToDate(db.scalar(QStringLiteral("SELECT ") + db.dialect().today()));
    // The server's date is used so that campaigns and purchase years follow the database. The
    // local date is taken only when the value does not convert to a valid date.
    return today.isValid() ? today : QDate::currentDate();
}

const QStringList& listeColumns(bool withPictures) {
    return outputColumns(withPictures);
}

QVariantList listeRow(const ListeFacts& f, const ListeCustomer& customer, bool withPictures) {
    pricing::PriceInputs in;
    in.listPrice = f.listPrice;
    in.rates = f.rates;
    in.vatRate = f.vatRate;
    in.campaignType = f.campaignType;
    in.campaignPrice = f.campaignPrice;
    in.campaignRate = f.campaignRate;
    in.carpan = customer.carpan;
    in.iskCarpan = customer.iskCarpan;
    const pricing::Prices prices = pricing::computePrices(in);

    // The digits go in a fixed order: bought last year and in the basket gives "23", never "32".
    QString icon;
    if (f.boughtThisYear) {
        icon += QLatin1Char('1');
    }
    if (f.boughtLastYear) {
        icon += QLatin1Char('2');
    }
    if (f.inBasket) {
        icon += QLatin1Char('3');
    }

    QVariantList out;
    out.reserve(outputColumns(withPictures).size()); // the whole row, without growing on the way
    out.append(f.img);
    if (withPictures) {
        out.append(f.picture);
    }
    // f.maker is sent twice, for uretici_kodu and ORJINAL_KOD. muadil_kod carries the group number
    // as text only when muadil is above 0. KMP_ACIKLAMA is 1 for any campaign type above 0, and
    // KAMPANYA_FIYATI is NULL whenever computePrices set no campaign price.
    out << f.code << f.name << f.stokNot << f.maker << f.maker << f.brand << f.aciklama
        << f.aciklama1 << f.aciklama2 << icon << f.aracMarka << f.equivalents
        << (f.equivalents > 0 ? QString::number(f.equivalenceGroup) : QStringLiteral(""))
        << f.complementary << (in.campaignType > 0 ? 1 : 0) << f.olcuBr1 << f.br1Payda << f.br2Payda
        << f.states[0] << f.states[1] << f.states[2] << f.states[3] << f.factoryStock
        << f.quantityIn << f.quantityOut << f.balances[0] << f.balances[1] << f.balances[2]
        << f.balances[3] << in.campaignType
        << (prices.campaignPrice ? QVariant(*prices.campaignPrice) : QVariant()) << f.dovFiat
        << f.dovizAciklama << in.listPrice << f.puan << f.puanDeger;
    // The seven rates fill oran1 to ORAN7 in order.
    for (double rate : in.rates) {
        out << rate;
    }
    // The four prices come from computePrices, each rounded from the one before. KDV_ORANI closes
    // the row, giving it the length of outputColumns.
    out << prices.net << prices.vatNet << prices.yours << prices.discounted << f.rafKodu << f.renk
        << in.vatRate;
    return out;
}

QString listeSelectSql(bool withPictures) {
    QString sql = QString::fromUtf8(kSelect);
    // {EQUIVALENT_BALANCE} becomes the text that sql::warehouseBalance builds for e.STOK_KODU and
    // 1. The MUADIL test compares it with 0 for each other active card in the group.
    sql.replace(QLatin1String("{EQUIVALENT_BALANCE}"),
                sql::warehouseBalance(QStringLiteral("e.STOK_KODU"), 1));
    // Without pictures the placeholder is removed, and the select list ends at KA7.
    sql.replace(QLatin1String("{PICTURE}"),
                withPictures ? QString::fromLatin1(kPicture) : QString());
    return sql;
}

db::Params listeSelectParams(const QString& cariKod, const ListeCustomer& customer,
                             const QDate& today) {
    // January 1 of today's year. With one year added or taken off, it gives the half-open ranges
    // that the BU_YIL and GECEN_YIL subqueries test STHAR_TARIH against.
    const QDate thisYear(today.year(), 1, 1);
    // A null CARIKOD is bound as '', so the purchase and basket subqueries compare with a text
    // value instead of NULL.
    return {{QStringLiteral("CARIKOD"), cariKod.isNull() ? QStringLiteral("") : cariKod},
            {QStringLiteral("KOSUL"), customer.kosulKodu},
            {QStringLiteral("BUGUN"), today},
            {QStringLiteral("BU_YIL"), thisYear},
            {QStringLiteral("GELECEK_YIL"), thisYear.addYears(1)},
            {QStringLiteral("GECEN_YIL"), thisYear.addYears(-1)}};
}

db::ProcResult catalogueList(db::Database& db, const db::Params& params, bool withPictures) {
    const QString cariKod = params.text(QStringLiteral("CARIKOD"));
    const bool isPlasiyer = params.toBool(QStringLiteral("ISPLASIYER"));
    // The day is read once and used by the matcher's criteria, the campaign test and the year
    // bounds, so every part of the search judges the same day.
    const QDate today = databaseToday(db);
    const ListeCustomer customer = readListeCustomer(db, cariKod, isPlasiyer);
    const MatchFilter filter =
        CatalogueMatcher::filter(db, MatchCriteria::fromParams(params, today));

    db::Params bound = filter.params;
    // These are set after the filter's values, so a name bound by both takes the list's value.
    for (const db::Param& p : listeSelectParams(cariKod, customer, today)) {
        bound.set(p.name, p.value);
    }
    const db::RecordSet found = db.query(listeSelectSql(withPictures) + filter.where, bound);

    std::vector<QVariantList> rows;
    rows.reserve(static_cast<std::size_t>(found.size()));
    for (const db::Row row : found) {
        rows.push_back(listeRow(factsOf(row, withPictures), customer, withPictures));
    }
    const QStringList& columns = outputColumns(withPictures);
    // Rows are put in stock-code order here, in C++. The key index is looked up because STOK_IMG
    // shifts it.
    sortRowsByText(rows, static_cast<int>(columns.indexOf(QStringLiteral("stok_kodu"))));

    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    for (QVariantList& row : rows) {
        result.rows.appendRow(std::move(row));
    }
    return result;
}

} // namespace trelvanto::site
