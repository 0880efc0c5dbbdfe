#include "search/ResultRows.h"

#include "db/Database.h"
#include "search/CatalogueSource.h"

#include <QSet>
#include <array>
#include <cmath>

namespace trelvanto::search {

namespace {

constexpr qsizetype kBatch = 500;
const QString kCodes = QStringLiteral("KODLAR");

struct Stock {
    std::array<double, 4> balances{};
    double in = 0;
    double out = 0;
};

struct Card {
    QString durumKodu;
    double asgari = 0;
};

// Quantities are NUMERIC(18,4): summed exactly in ten-thousandths, as the server sums them.
qint64 units(const QVariant& quantity) {
    return std::llround(quantity.toDouble() * 10000.0);
}

double quantityOf(qint64 units) {
    return static_cast<double>(units) / 10000.0;
}

// Warehouse balances (by stock column 1..4) and the quantities in and out over all warehouses:
// the sums VW_LISTE makes, read as the rows of TBLSTOKPH of every code at once.
QHash<QString, Stock> readStocks(db::Database& db, const QStringList& codes) {
    struct Sums {
        std::array<qint64, 4> balances{};
        qint64 in = 0;
        qint64 out = 0;
    };
    QHash<QString, Sums> sums;
    const QString sql =
        QStringLiteral("SELECT ph.STOK_KODU, dp.STOK_SIRA, ph.TOP_GIRIS_MIK, ph.TOP_CIKIS_MIK "
                       "FROM TBLSTOKPH ph LEFT JOIN TB_DEPO dp ON dp.DEPO_KODU = ph.DEPO_KODU "
                       "WHERE ph.STOK_KODU IN %1");
    for (const db::Row row :
         db.query(sql.arg(codeListSql(db, kCodes)), {{kCodes, codeListValue(codes)}})) {
        Sums& sum = sums[row.text(QStringLiteral("STOK_KODU"))];
        const QVariant in = row.value(2);
        const QVariant out = row.value(3);
        sum.in += in.isNull() ? 0 : units(in);
        sum.out += out.isNull() ? 0 : units(out);
        const int column = row.toInt(QStringLiteral("STOK_SIRA"));
        if (column >= 1 && column <= 4 && !in.isNull() && !out.isNull()) {
            sum.balances[static_cast<std::size_t>(column - 1)] += units(in) - units(out);
        }
    }
    QHash<QString, Stock> stocks;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        Stock& stock = stocks[it.key()];
        stock.in = quantityOf(it->in);
        stock.out = quantityOf(it->out);
        for (std::size_t i = 0; i < 4; ++i) {
            stock.balances[i] = quantityOf(it->balances[i]);
        }
    }
    return stocks;
}

// The codes with an open supplier order line (what "3YOL" needs).
QSet<QString> onTheWay(db::Database& db, const QStringList& codes) {
    QSet<QString> out;
    if (codes.isEmpty()) {
        return out;
    }
    const QString sql = QStringLiteral(
        "SELECT DISTINCT gs.STOK_KODU FROM TBLSIPATRA gs WHERE gs.STOK_KODU IN %1 "
        "AND gs.STHAR_GCKOD = 'G' AND gs.STHAR_HTUR = 'H' AND gs.STHAR_GCMIK > gs.FIRMA_DOVTUT");
    for (const db::Row row :
         db.query(sql.arg(codeListSql(db, kCodes)), {{kCodes, codeListValue(codes)}})) {
        out.insert(row.text(QStringLiteral("STOK_KODU")));
    }
    return out;
}

// True when the state cannot be told without knowing about open supplier orders.
bool needsOrders(const Card& card, double balance) {
    return card.durumKodu.isEmpty() && balance <= 0;
}

// The stock state of one warehouse column (see sql::stockState).
QString stateOf(const Card& card, double balance, bool ordered) {
    if (!card.durumKodu.isEmpty()) {
        return card.durumKodu;
    }
    if (balance > card.asgari) {
        return QStringLiteral("1VAR");
    }
    if (balance > 0) {
        return QStringLiteral("2KRT");
    }
    return ordered ? QStringLiteral("3YOL") : QStringLiteral("5YOK");
}

struct DiscountRow {
    qint64 id = 0;
    std::array<double, 7> rates{};
};

const char* const kCardSql = R"sql(
SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2,
  s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA, s.RAF_KODU, s.SATIS_FIAT1, s.KDV_ORANI, s.DOVIZ_TIPI,
  s.DOV_FIAT, s.PUAN, s.PUAN_DEGER, s.RENK, s.MUADILID, s.DURUM_KODU, s.ASGARI_STOK,
  CASE WHEN COALESCE(s.STOK_NOT, '') <> '' THEN 1 ELSE 0 END AS STOKNOT,
  (SELECT MIN(a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = s.STOK_KODU) AS ARAC_MARKA,
  CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
  COALESCE((SELECT f.DURUM FROM TB_TEDARIKCISTOK f WHERE f.STOK_KODU = s.STOK_KODU), 0)
    AS TSTOKDURUM,
  CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU)
    THEN 1 ELSE 0 END AS TAMAMLAYICI
  {PICTURE}
FROM TB_STOKSABIT s WHERE s.STOK_KODU IN {LIST})sql";

const char* const kPicture = ", (SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU "
                             "ORDER BY e.SIRA, e.INCKEYNO LIMIT 1) AS STOK_IMG";

} // namespace

ResultRows::ResultRows(db::Database& db, const QString& cariKod, bool isPlasiyer, bool withPictures)
    : db_(db), cariKod_(cariKod.isNull() ? QStringLiteral("") : cariKod),
      withPictures_(withPictures), today_(site::databaseToday(db)),
      customer_(site::readListeCustomer(db, cariKod, isPlasiyer)) {}

const QStringList& ResultRows::columns() const {
    return site::listeColumns(withPictures_);
}

std::vector<QVariantList> ResultRows::rows(const QStringList& codes) {
    std::vector<QVariantList> out;
    out.reserve(static_cast<std::size_t>(codes.size()));
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        std::vector<QVariantList> part = batch(codes.mid(from, kBatch));
        std::move(part.begin(), part.end(), std::back_inserter(out));
    }
    return out;
}

db::RecordSet ResultRows::recordSet(const QStringList& codes) {
    db::RecordSet set(columns());
    for (QVariantList& row : rows(codes)) {
        set.appendRow(std::move(row));
    }
    return set;
}

std::vector<QVariantList> ResultRows::batch(const QStringList& codes) {
    if (codes.isEmpty()) {
        return {};
    }
    const QString list = codeListSql(db_, kCodes);
    const QDate thisYear(today_.year(), 1, 1);
    const db::Params params{{kCodes, codeListValue(codes)},
                            {QStringLiteral("CARIKOD"), cariKod_},
                            {QStringLiteral("BUGUN"), today_},
                            {QStringLiteral("BU_YIL"), thisYear},
                            {QStringLiteral("GELECEK_YIL"), thisYear.addYears(1)},
                            {QStringLiteral("GECEN_YIL"), thisYear.addYears(-1)},
                            {QStringLiteral("KOSUL"), customer_.kosulKodu}};

    QString cardSql = QString::fromUtf8(kCardSql);
    cardSql.replace(QLatin1String("{PICTURE}"),
                    withPictures_ ? QString::fromLatin1(kPicture) : QString());
    cardSql.replace(QLatin1String("{LIST}"), list);
    const db::RecordSet cards = db_.query(cardSql, params);

    // Other active cards of the same equivalence group; whether one has stock in the main store
    // is read with the batch's own stocks.
    QHash<QString, QStringList> others;
    QStringList stocked = codes;
    for (const db::Row row : db_.query(
             QStringLiteral("SELECT s.STOK_KODU AS KOD, e.STOK_KODU AS DIGER FROM TB_STOKSABIT s "
                            "INNER JOIN TB_STOKSABIT e ON e.MUADILID = s.MUADILID "
                            "AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1 "
                            "WHERE s.MUADILID > 0 AND s.STOK_KODU IN %1")
                 .arg(list),
             params)) {
        const QString other = row.text(QStringLiteral("DIGER"));
        others[row.text(QStringLiteral("KOD"))].append(other);
        stocked.append(other);
    }
    const QHash<QString, Stock> stocks = readStocks(db_, stocked);
    QHash<QString, int> equivalents;
    for (auto it = others.cbegin(); it != others.cend(); ++it) {
        const bool any = std::any_of(it->begin(), it->end(), [&](const QString& code) {
            return stocks.value(code).balances[0] > 0;
        });
        equivalents.insert(it.key(), any ? 1 : 2);
    }

    QStringList unsure;
    for (const db::Row card : cards) {
        const QString code = card.text(QStringLiteral("STOK_KODU"));
        const Card c{card.text(QStringLiteral("DURUM_KODU")),
                     card.toDouble(QStringLiteral("ASGARI_STOK"))};
        const Stock stock = stocks.value(code);
        if (std::any_of(stock.balances.begin(), stock.balances.end(),
                        [&](double b) { return needsOrders(c, b); })) {
            unsure.append(code);
        }
    }
    const QSet<QString> ordered = onTheWay(db_, unsure);

    QHash<QString, std::pair<bool, bool>> bought; // this year, last year
    for (const db::Row row :
         db_.query(QStringLiteral(
                       "SELECT h.STOK_KODU, "
                       "MAX(CASE WHEN h.STHAR_TARIH >= :BU_YIL THEN 1 ELSE 0 END) AS BU_YIL, "
                       "MAX(CASE WHEN h.STHAR_TARIH < :BU_YIL THEN 1 ELSE 0 END) AS GECEN_YIL "
                       "FROM TBLSTHAR h WHERE h.STOK_KODU IN %1 AND h.STHAR_ACIKLAMA = :CARIKOD "
                       "AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3') "
                       "AND h.STHAR_TARIH >= :GECEN_YIL AND h.STHAR_TARIH < :GELECEK_YIL "
                       "GROUP BY h.STOK_KODU")
                       .arg(list),
                   params)) {
        bought.insert(row.text(QStringLiteral("STOK_KODU")),
                      {row.toInt(QStringLiteral("BU_YIL")) == 1,
                       row.toInt(QStringLiteral("GECEN_YIL")) == 1});
    }

    QSet<QString> inBasket;
    for (const db::Row row :
         db_.query(QStringLiteral("SELECT DISTINCT b.stok_kodu FROM tb_sepet b "
                                  "WHERE b.cari_kodu = :CARIKOD AND b.stok_kodu IN %1")
                       .arg(list),
                   params)) {
        inBasket.insert(row.text(QStringLiteral("stok_kodu")));
    }

    // The running campaign of each code: the latest started wins.
    struct Campaign {
        int type = 0;
        double price = 0;
        double rate = 0;
    };
    QHash<QString, Campaign> campaigns;
    for (const db::Row row : db_.query(
             QStringLiteral("SELECT k.STOK_KODU, k.KAMPANYA_TIPI, k.KAMPANYA_FIAT, k.KAMPANYA_ORAN "
                            "FROM TB_KAMPANYA k WHERE k.STOK_KODU IN %1 "
                            "AND k.BASLAMA_TARIHI <= :BUGUN AND k.BITIS_TARIHI >= :BUGUN "
                            "ORDER BY k.STOK_KODU, k.BASLAMA_TARIHI DESC, k.INCKEYNO DESC")
                 .arg(list),
             params)) {
        const QString code = row.text(QStringLiteral("STOK_KODU"));
        if (!campaigns.contains(code)) {
            campaigns.insert(code, {row.toInt(QStringLiteral("KAMPANYA_TIPI")),
                                    row.toDouble(QStringLiteral("KAMPANYA_FIAT")),
                                    row.toDouble(QStringLiteral("KAMPANYA_ORAN"))});
        }
    }

    // The condition's discount rows (by brand, '' for every brand) and the currency names.
    QHash<QString, DiscountRow> discounts;
    QHash<int, QString> currencies;
    for (const db::Row row : db_.query(
             QStringLiteral(
                 "SELECT 'K' AS TUR, MARKA AS AD, INCKEYNO AS NO, ORAN1, ORAN2, ORAN3, ORAN4, "
                 "ORAN5, ORAN6, ORAN7 FROM TB_KOSULISKONTO WHERE KOSUL_KODU = :KOSUL "
                 "UNION ALL SELECT 'D', DOVIZ_ACIKLAMA, DOVIZ_ID, 0, 0, 0, 0, 0, 0, 0 "
                 "FROM TB_DOVIZ"),
             params)) {
        if (row.text(QStringLiteral("TUR")) == QLatin1String("D")) {
            currencies.insert(row.toInt(QStringLiteral("NO")), row.text(QStringLiteral("AD")));
            continue;
        }
        DiscountRow d;
        d.id = row.toLongLong(QStringLiteral("NO"));
        for (int i = 0; i < 7; ++i) {
            d.rates[static_cast<std::size_t>(i)] =
                row.toDouble(QStringLiteral("ORAN%1").arg(i + 1));
        }
        discounts.insert(row.text(QStringLiteral("AD")), d);
    }

    QHash<QString, QVariantList> built;
    for (const db::Row card : cards) {
        site::ListeFacts f;
        f.code = card.text(QStringLiteral("STOK_KODU"));
        f.img = card.toInt(QStringLiteral("IMG"));
        if (withPictures_) {
            const QVariant picture = card.value(QStringLiteral("STOK_IMG"));
            f.picture = picture.isNull() ? QVariant() : QVariant(picture.toByteArray());
        }
        f.name = card.text(QStringLiteral("STOK_ADI"));
        f.stokNot = card.toInt(QStringLiteral("STOKNOT"));
        f.maker = card.text(QStringLiteral("URETICI_KODU"));
        f.brand = card.text(QStringLiteral("MARKA"));
        f.aciklama = card.text(QStringLiteral("ACIKLAMA"));
        f.aciklama1 = card.text(QStringLiteral("ACIKLAMA1"));
        f.aciklama2 = card.text(QStringLiteral("ACIKLAMA2"));
        const auto purchases = bought.value(f.code, {false, false});
        f.boughtThisYear = purchases.first;
        f.boughtLastYear = purchases.second;
        f.inBasket = inBasket.contains(f.code);
        f.aracMarka = card.text(QStringLiteral("ARAC_MARKA"));
        f.equivalenceGroup = card.toInt(QStringLiteral("MUADILID"));
        f.equivalents = equivalents.value(f.code, 0);
        f.complementary = card.toInt(QStringLiteral("TAMAMLAYICI"));
        f.olcuBr1 = card.text(QStringLiteral("OLCU_BR1"));
        f.br1Payda = card.toDouble(QStringLiteral("BR1_PAYDA"));
        f.br2Payda = card.toDouble(QStringLiteral("BR2_PAYDA"));
        const Card c{card.text(QStringLiteral("DURUM_KODU")),
                     card.toDouble(QStringLiteral("ASGARI_STOK"))};
        const Stock stock = stocks.value(f.code);
        for (std::size_t i = 0; i < 4; ++i) {
            f.balances[i] = stock.balances[i];
            f.states[i] = stateOf(c, stock.balances[i], ordered.contains(f.code));
        }
        f.factoryStock = card.toInt(QStringLiteral("TSTOKDURUM"));
        f.quantityIn = stock.in;
        f.quantityOut = stock.out;
        f.dovFiat = card.toDouble(QStringLiteral("DOV_FIAT"));
        const int currency = card.toInt(QStringLiteral("DOVIZ_TIPI"));
        f.dovizAciklama = currency > 0 ? currencies.value(currency) : QString();
        f.listPrice = card.toDouble(QStringLiteral("SATIS_FIAT1"));
        const QString brand = card.isNull(QStringLiteral("MARKA")) ? QString() : f.brand;
        const auto own = card.isNull(QStringLiteral("MARKA")) ? discounts.constEnd()
                                                              : discounts.constFind(brand);
        const auto general = discounts.constFind(QStringLiteral(""));
        if (own != discounts.constEnd()) {
            f.rates = own->rates;
        } else if (general != discounts.constEnd()) {
            f.rates = general->rates;
        }
        f.vatRate = card.toDouble(QStringLiteral("KDV_ORANI"));
        const auto campaign = campaigns.constFind(f.code);
        if (campaign != campaigns.constEnd()) {
            f.campaignType = campaign->type;
            f.campaignPrice = campaign->price;
            f.campaignRate = campaign->rate;
        }
        f.puan = card.toDouble(QStringLiteral("PUAN"));
        f.puanDeger = card.toDouble(QStringLiteral("PUAN_DEGER"));
        f.rafKodu = card.text(QStringLiteral("RAF_KODU"));
        f.renk = card.toInt(QStringLiteral("RENK"));
        built.insert(f.code, site::listeRow(f, customer_, withPictures_));
    }
    std::vector<QVariantList> out;
    out.reserve(static_cast<std::size_t>(codes.size()));
    for (const QString& code : codes) {
        const auto it = built.find(code);
        if (it != built.end()) {
            out.push_back(std::move(*it));
        }
    }
    return out;
}

QHash<QString, QString> ResultRows::firstWarehouseStates(db::Database& db,
                                                         const QStringList& codes) {
    QHash<QString, QString> states;
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        const QStringList part = codes.mid(from, kBatch);
        const QString list = codeListSql(db, kCodes);
        const db::Params params{{kCodes, codeListValue(part)}};
        const QHash<QString, Stock> stocks = readStocks(db, part);
        QHash<QString, Card> cards;
        QStringList unsure;
        for (const db::Row row :
             db.query(QStringLiteral("SELECT STOK_KODU, DURUM_KODU, ASGARI_STOK FROM TB_STOKSABIT "
                                     "WHERE STOK_KODU IN %1")
                          .arg(list),
                      params)) {
            const QString code = row.text(QStringLiteral("STOK_KODU"));
            const Card c{row.text(QStringLiteral("DURUM_KODU")),
                         row.toDouble(QStringLiteral("ASGARI_STOK"))};
            cards.insert(code, c);
            if (needsOrders(c, stocks.value(code).balances[0])) {
                unsure.append(code);
            }
        }
        const QSet<QString> ordered = onTheWay(db, unsure);
        for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
            states.insert(it.key(), stateOf(*it, stocks.value(it.key()).balances[0],
                                            ordered.contains(it.key())));
        }
    }
    return states;
}

} // namespace trelvanto::search
