// The account statement and aging procedures. Rules of this site:
//
// ap_CariHareket(CARIKOD): every movement of the customer in date order, each with its running
//   BAKIYE; EBELGE
//   "Getir" when an e-document exists (UUID, TIP), KARGO "Getir" when the document has a tracking
//   address (KARGOHTML). Outputs TBORC, TALACAK: the totals of the lines shown.
// ap_CariHareketDokumu(CARIKOD): the same lines for printing, with the customer's card in the
//   outputs CARIISIM, CARIADRES, CARIL, CARIILCE, CARITEL.
// ap_OncekiSeneCariHareket(CARIKOD) / ap_OncekiSeneCariToplam(CARIKOD): the previous calendar
//   year, the balance of the years before it carried in as the first line (AccountLedger.h) /
//   the debit and credit total of those lines.
// ap_GetYaslandirma(CARIKOD): the open debits by due date: TUTAR the open part, GUN the days
//   overdue (negative: not yet due), ADAT = TUTAR x GUN, TOPLAM the running open total. Outputs:
//   GECIKMEGUN, the amount-weighted average of GUN rounded half to even; ODEMEVADE, the date that
//   average stands for (today - GECIKMEGUN) plus the customer's payment days (TB_CARISABIT.VADE);
//   the card; CARIKOSULKOD. No open debt: no rows.
// ap_GetYaslandirmaRNK(CARIKOD): the same open debits for the aging screen, with ORTALAMA (the
//   running weighted average of GUN) and Kirmizimi (1 when the debit is due: GUN >= 0), and the
//   card's KULL2S, KULL3S, KULL4S, KULL6S, KULL8S and KULL8N in the outputs.
// ap_GetAylikBorc(CARIKOD): the open debt by the month it falls due: SURE ("Ocak 2026"), BORCT.
// ap_BolgeYaslandirmaListesi(PLASIYERKODU or NULL): every customer (of that representative)
//   with a balance: region, card, VADE (payment days), BAKIYE, KILIT ("Fatura" for account state
//   B, "Tümü" for C) and the open debt by days overdue: S1 up to 0 (not yet due), S2 1..15,
//   S3 16..30, S4 31..45, S5 46..90, S6 above 90.
// ap_CekSenet_BuGun(CARIKOD): the customer's cheques and notes in the portfolio (DURUM 'B') that
//   fall due today: EVRAK_TIPI, EVRAK_NO, VADE_TARIHI, TUTAR.
#include "site/procedures/AccountProcedures.h"

#include "db/Database.h"
#include "site/procedures/AccountLedger.h"

#include <QMap>
#include <cmath>

namespace trelvanto::site {

namespace {

using namespace ledger;

QString cariKodOf(const db::Params& params) {
    return params.text(QStringLiteral("CARIKOD"));
}

QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

void putCard(db::ProcResult& result, const db::RecordSet& card) {
    const bool found = !card.isEmpty();
    const auto text = [&](const char* column) {
        return found ? card.row(0).text(QLatin1String(column)) : QString();
    };
    result.out.insert(QStringLiteral("CARIISIM"), text("CARI_ISIM"));
    result.out.insert(QStringLiteral("CARIADRES"), text("ADRES1").left(100));
    result.out.insert(QStringLiteral("CARIL"), text("IL"));
    result.out.insert(QStringLiteral("CARIILCE"), text("ILCE"));
    result.out.insert(QStringLiteral("CARITEL"), text("TEL1").left(30));
}

db::ProcResult statementResult(const Statement& statement, bool forScreen) {
    db::ProcResult result;
    QStringList columns{QStringLiteral("TARIH"),       QStringLiteral("BELGE_NO"),
                        QStringLiteral("ACIKLAMA"),    QStringLiteral("PLASIYER_KODU"),
                        QStringLiteral("VADE_TARIHI"), QStringLiteral("BORC"),
                        QStringLiteral("ALACAK"),      QStringLiteral("BAKIYE")};
    if (forScreen)
        columns << QStringLiteral("EBELGE") << QStringLiteral("KARGO") << QStringLiteral("UUID")
                << QStringLiteral("TIP") << QStringLiteral("KARGOHTML")
                << QStringLiteral("HAREKET_TURU");
    result.rows = db::RecordSet(columns);
    for (const StatementLine& line : statement.lines) {
        const Movement& m = line.movement;
        QVariantList values{m.tarih,
                            m.belgeNo,
                            m.aciklama,
                            m.plasiyer,
                            dateOrNull(m.vade),
                            toAmount(m.borc),
                            toAmount(m.alacak),
                            toAmount(line.bakiye)};
        if (forScreen)
            values << (m.uuid.isEmpty() ? QString() : QStringLiteral("Getir"))
                   << (m.kargoHtml.isEmpty() ? QString() : QStringLiteral("Getir")) << m.uuid
                   << m.tip << m.kargoHtml << m.hareketTuru;
        result.rows.appendRow(values);
    }
    result.out.insert(QStringLiteral("TBORC"), toAmount(statement.borc));
    result.out.insert(QStringLiteral("TALACAK"), toAmount(statement.alacak));
    return result;
}

QDate yearStart(int yearsBack) {
    return QDate(QDate::currentDate().year() - yearsBack, 1, 1);
}

db::ProcResult cariHareket(db::Database& db, const db::Params& params) {
    return statementResult(statement(movements(db, cariKodOf(params)), {}, {}), true);
}

db::ProcResult cariHareketDokumu(db::Database& db, const db::Params& params) {
    const QString cari = cariKodOf(params);
    db::ProcResult result = statementResult(statement(movements(db, cari), {}, {}), false);
    putCard(result, customerCard(db, cari));
    return result;
}

Statement previousYear(db::Database& db, const db::Params& params) {
    return statement(movements(db, cariKodOf(params)), yearStart(1), yearStart(0).addDays(-1));
}

db::ProcResult oncekiSeneCariHareket(db::Database& db, const db::Params& params) {
    return statementResult(previousYear(db, params), false);
}

db::ProcResult oncekiSeneCariToplam(db::Database& db, const db::Params& params) {
    const Statement year = previousYear(db, params);
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("TBORC"), QStringLiteral("TALACAK")});
    result.rows.appendRow({toAmount(year.borc), toAmount(year.alacak)});
    return result;
}

// Half to even, as the due-date tools round.
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

struct Aging {
    std::vector<OpenItem> items;
    std::vector<int> days;
    int averageDays = 0;
};

Aging aging(db::Database& db, const QString& cari) {
    Aging result;
    result.items = openItems(movements(db, cari));
    const QDate today = QDate::currentDate();
    double weighted = 0;
    Units total = 0;
    for (const OpenItem& item : result.items) {
        const int days = daysOverdue(item.movement.vade, today);
        result.days.push_back(days);
        weighted += static_cast<double>(days) * toAmount(item.open);
        total += item.open;
    }
    if (total > 0)
        result.averageDays = roundHalfEven(weighted / toAmount(total));
    return result;
}

void putAgingOutputs(db::ProcResult& result, const Aging& aged, const db::RecordSet& card) {
    putCard(result, card);
    const int paymentDays = card.isEmpty() ? 0 : card.row(0).toInt(QStringLiteral("VADE"));
    result.out.insert(QStringLiteral("GECIKMEGUN"), aged.averageDays);
    result.out.insert(QStringLiteral("ODEMEVADE"),
                      QDate::currentDate().addDays(paymentDays - aged.averageDays));
    result.out.insert(QStringLiteral("CARIKOSULKOD"),
                      card.isEmpty() ? QString() : card.row(0).text(QStringLiteral("KOSUL_KODU")));
}

db::ProcResult getYaslandirma(db::Database& db, const db::Params& params) {
    const QString cari = cariKodOf(params);
    const Aging aged = aging(db, cari);
    db::ProcResult result;
    result.rows =
        db::RecordSet({QStringLiteral("FISNO"), QStringLiteral("ACIKLAMA"), QStringLiteral("VADE"),
                       QStringLiteral("TUTAR"), QStringLiteral("ADAT"), QStringLiteral("GUN"),
                       QStringLiteral("TOPLAM"), QStringLiteral("TARIH")});
    Units running = 0;
    for (std::size_t i = 0; i < aged.items.size(); ++i) {
        const OpenItem& item = aged.items[i];
        running += item.open;
        result.rows.appendRow({item.movement.belgeNo, item.movement.aciklama, item.movement.vade,
                               toAmount(item.open), toAmount(item.open) * aged.days[i],
                               aged.days[i], toAmount(running), item.movement.tarih});
    }
    putAgingOutputs(result, aged, customerCard(db, cari));
    return result;
}

db::ProcResult getYaslandirmaRnk(db::Database& db, const db::Params& params) {
    const QString cari = cariKodOf(params);
    const Aging aged = aging(db, cari);
    db::ProcResult result;
    result.rows = db::RecordSet(
        {QStringLiteral("tarih"), QStringLiteral("fisno"), QStringLiteral("aciklama"),
         QStringLiteral("vade"), QStringLiteral("tutar"), QStringLiteral("gun"),
         QStringLiteral("TOPLAM"), QStringLiteral("ORTALAMA"), QStringLiteral("Kirmizimi")});
    Units running = 0;
    double weighted = 0;
    for (std::size_t i = 0; i < aged.items.size(); ++i) {
        const OpenItem& item = aged.items[i];
        running += item.open;
        weighted += static_cast<double>(aged.days[i]) * toAmount(item.open);
        result.rows.appendRow({item.movement.tarih, item.movement.belgeNo, item.movement.aciklama,
                               item.movement.vade, toAmount(item.open), aged.days[i],
                               toAmount(running), roundHalfEven(weighted / toAmount(running)),
                               aged.days[i] >= 0 ? 1 : 0});
    }
    const db::RecordSet card = customerCard(db, cari);
    putAgingOutputs(result, aged, card);
    for (const char* column : {"KULL2S", "KULL3S", "KULL4S", "KULL6S", "KULL8S", "KULL8N"}) {
        const QString name = QLatin1String(column);
        result.out.insert(name, card.isEmpty() ? QVariant() : card.row(0).value(name));
    }
    return result;
}

QString monthName(int month) {
    static const char* const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    return QString::fromUtf8(names[month - 1]);
}

db::ProcResult getAylikBorc(db::Database& db, const db::Params& params) {
    QMap<int, Units> byMonth; // year * 100 + month
    for (const OpenItem& item : openItems(movements(db, cariKodOf(params)))) {
        const QDate due = item.movement.vade;
        byMonth[due.year() * 100 + due.month()] += item.open;
    }
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("SURE"), QStringLiteral("BORCT")});
    for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it)
        result.rows.appendRow(
            {QString(monthName(it.key() % 100) + u' ' + QString::number(it.key() / 100)),
             toAmount(it.value())});
    return result;
}

int bucketOf(int days) {
    if (days <= 0)
        return 0;
    if (days <= 15)
        return 1;
    if (days <= 30)
        return 2;
    if (days <= 45)
        return 3;
    if (days <= 90)
        return 4;
    return 5;
}

db::ProcResult bolgeYaslandirmaListesi(db::Database& db, const db::Params& params) {
    QString sql = QStringLiteral(
        "SELECT c.CARI_KOD, c.CARI_ISIM, c.PLASIYER_KODU, c.IL, c.ILCE, c.KOSUL_KODU, c.VADE, "
        "c.CARI_DURUMU, b.KOD_ACIKLAMA FROM TB_CARISABIT c "
        "LEFT JOIN TB_BOLGE b ON b.BOLGE_KODU = c.BOLGE_KODU "
        "WHERE EXISTS (SELECT 1 FROM TBLCAHAR h WHERE h.CARI_KOD = c.CARI_KOD)");
    db::Params bound;
    const QVariant representative = params.value(QStringLiteral("PLASIYERKODU"));
    if (!representative.isNull() && !representative.toString().isEmpty()) {
        sql += QStringLiteral(" AND c.PLASIYER_KODU = :PLASIYERKODU");
        bound.set(QStringLiteral("PLASIYERKODU"), representative.toString());
    }
    sql += QStringLiteral(" ORDER BY b.KOD_ACIKLAMA, c.CARI_KOD");
    const db::RecordSet customers = db.query(sql, bound);

    db::ProcResult result;
    result.rows = db::RecordSet(
        {QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("IL"),
         QStringLiteral("ILCE"), QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"),
         QStringLiteral("KOSUL_KODU"), QStringLiteral("VADE"), QStringLiteral("BAKIYE"),
         QStringLiteral("KILIT"), QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
         QStringLiteral("S4"), QStringLiteral("S5"), QStringLiteral("S6")});
    const QDate today = QDate::currentDate();
    for (const db::Row& c : customers) {
        const std::vector<Movement> all = movements(db, c.text(QStringLiteral("CARI_KOD")));
        Units balance = 0;
        for (const Movement& m : all)
            balance += m.borc - m.alacak;
        if (balance == 0)
            continue;
        Units buckets[6] = {0, 0, 0, 0, 0, 0};
        for (const OpenItem& item : openItems(all))
            buckets[bucketOf(daysOverdue(item.movement.vade, today))] += item.open;
        const QString state = c.text(QStringLiteral("CARI_DURUMU"));
        const QString lock = state == QLatin1String("B")   ? QStringLiteral("Fatura")
                             : state == QLatin1String("C") ? QStringLiteral("Tümü")
                                                           : QString();
        QVariantList values{c.value(QStringLiteral("KOD_ACIKLAMA")),
                            c.value(QStringLiteral("PLASIYER_KODU")),
                            c.value(QStringLiteral("IL")),
                            c.value(QStringLiteral("ILCE")),
                            c.value(QStringLiteral("CARI_KOD")),
                            c.value(QStringLiteral("CARI_ISIM")),
                            c.value(QStringLiteral("KOSUL_KODU")),
                            c.toDouble(QStringLiteral("VADE")),
                            toAmount(balance),
                            lock};
        for (Units bucket : buckets)
            values << toAmount(bucket);
        result.rows.appendRow(values);
    }
    return result;
}

db::ProcResult cekSenetBuGun(db::Database& db, const db::Params& params) {
    db::ProcResult result;
    result.rows = db.query(QStringLiteral("SELECT EVRAK_TIPI, EVRAK_NO, VADE_TARIHI, TUTAR "
                                          "FROM TBLCEKSENET WHERE CARI_KOD = :CARIKOD "
                                          "AND DURUM = 'B' AND VADE_TARIHI = :BUGUN "
                                          "ORDER BY INCKEYNO"),
                           {{QStringLiteral("CARIKOD"), cariKodOf(params)},
                            {QStringLiteral("BUGUN"), QDate::currentDate()}});
    return result;
}

} // namespace

void addAccountStatementProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_CariHareket"), cariHareket);
    registry.add(QStringLiteral("ap_CariHareketDokumu"), cariHareketDokumu);
    registry.add(QStringLiteral("ap_OncekiSeneCariHareket"), oncekiSeneCariHareket);
    registry.add(QStringLiteral("ap_OncekiSeneCariToplam"), oncekiSeneCariToplam);
    registry.add(QStringLiteral("ap_GetYaslandirma"), getYaslandirma);
    registry.add(QStringLiteral("ap_GetYaslandirmaRNK"), getYaslandirmaRnk);
    registry.add(QStringLiteral("ap_GetAylikBorc"), getAylikBorc);
    registry.add(QStringLiteral("ap_BolgeYaslandirmaListesi"), bolgeYaslandirmaListesi);
    registry.add(QStringLiteral("ap_CekSenet_BuGun"), cekSenetBuGun);
}

} // namespace trelvanto::site
