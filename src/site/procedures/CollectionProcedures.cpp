// Visits, collections and the statement's password gate. Rules of this site:
//
// ap_ZiyaretListesi(PLSKODU or NULL, BAS, BIT): one row per customer and day from BAS to BIT
//   (inclusive) on which a visit (TB_ZIYARET) or a collection (TB_TAHSILATLISTESI) was recorded:
//   PLASIYER_KODU (who recorded it, else the customer's representative), TARIH, CARI_KOD,
//   CARI_ISIM, IL, ILCE and TAHSILAT, the day's collected amount (0 for a visit alone). With
//   PLSKODU only that representative's rows. Ordered by day, then customer.
// ap_PlsOdemeAnalizi(PLASIYERKODU or NULL, BAS, BIT): the months BAS..BIT (1..12) of the current
//   year, over the customers of the representative (all with NULL): two rows ISLEM / MIKTAR,
//   the collections (credits of kinds D, G, E, F, K) and the returns (credits of kind C) as a
//   percentage of the sales (debits of kind B), with two decimals; 0 when nothing was sold.
// ap_HesapSifreKontrol(CARIKOD, TERMINAL, SIFRE): the password gate of the account statement.
//   SIFRE is the typed password; it is checked on the site against sifre<TERMINAL> of the
//   customer (either stored form, common/PasswordDigest.h), so no stored digest leaves the
//   database. One row SONUC: 1 equal, 0 not
//   equal (also for a terminal outside 1..12 or no stored password); no row for an unknown code.
#include "site/procedures/AccountProcedures.h"

#include "common/PasswordDigest.h"
#include "db/Database.h"
#include "site/procedures/AccountLedger.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace trelvanto::site {

namespace {

QVariant representativeOf(const db::Params& params, const QString& name) {
    const QVariant value = params.value(name);
    return value.isNull() || value.toString().trimmed().isEmpty() ? QVariant()
                                                                  : QVariant(value.toString());
}

db::ProcResult ziyaretListesi(db::Database& db, const db::Params& params) {
    const QVariant rep = representativeOf(params, QStringLiteral("PLSKODU"));
    const db::Params range{{QStringLiteral("BAS"), params.value(QStringLiteral("BAS")).toDate()},
                           {QStringLiteral("BIT"), params.value(QStringLiteral("BIT")).toDate()}};
    struct Day {
        QString representative;
        ledger::Units collected = 0;
    };
    QMap<std::pair<QDate, QString>, Day> days;
    for (const db::Row& row :
         db.query(QStringLiteral("SELECT cari_kod, tarih, plasiyer_kodu FROM TB_ZIYARET "
                                 "WHERE tarih >= :BAS AND tarih <= :BIT"),
                  range)) {
        Day& day = days[{row.date(QStringLiteral("tarih")), row.text(QStringLiteral("cari_kod"))}];
        day.representative = row.text(QStringLiteral("plasiyer_kodu"));
    }
    for (const db::Row& row : db.query(
             QStringLiteral("SELECT TL_CARIKOD, TL_TARIH, TL_KAYDEDEN, SUM(TL_MIKTAR) AS TOPLAM "
                            "FROM TB_TAHSILATLISTESI WHERE TL_TARIH >= :BAS AND TL_TARIH <= :BIT "
                            "GROUP BY TL_CARIKOD, TL_TARIH, TL_KAYDEDEN"),
             range)) {
        Day& day =
            days[{row.date(QStringLiteral("TL_TARIH")), row.text(QStringLiteral("TL_CARIKOD"))}];
        if (day.representative.isEmpty())
            day.representative = row.text(QStringLiteral("TL_KAYDEDEN"));
        day.collected += ledger::toUnits(row.toDouble(QStringLiteral("TOPLAM")));
    }

    db::ProcResult result;
    result.rows =
        db::RecordSet({QStringLiteral("PLASIYER_KODU"), QStringLiteral("TARIH"),
                       QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"),
                       QStringLiteral("IL"), QStringLiteral("ILCE"), QStringLiteral("TAHSILAT")});
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const db::RecordSet card = db.query(QStringLiteral("SELECT CARI_ISIM, IL, ILCE, "
                                                           "PLASIYER_KODU FROM TB_CARISABIT "
                                                           "WHERE CARI_KOD = :CARIKOD"),
                                            {{QStringLiteral("CARIKOD"), it.key().second}});
        const bool found = !card.isEmpty();
        QString representative = it.value().representative;
        if (representative.isEmpty() && found)
            representative = card.row(0).text(QStringLiteral("PLASIYER_KODU"));
        if (!rep.isNull() && representative != rep.toString())
            continue;
        const auto text = [&](const char* column) {
            return found ? card.row(0).value(QLatin1String(column)) : QVariant();
        };
        result.rows.appendRow({representative, it.key().first, it.key().second, text("CARI_ISIM"),
                               text("IL"), text("ILCE"), ledger::toAmount(it.value().collected)});
    }
    return result;
}

db::ProcResult plsOdemeAnalizi(db::Database& db, const db::Params& params) {
    const int year = QDate::currentDate().year();
    const int first = std::clamp(params.toInt(QStringLiteral("BAS")), 1, 12);
    const int last = std::clamp(params.toInt(QStringLiteral("BIT")), 1, 12);
    QString sql = QStringLiteral(
        "SELECT h.HAREKET_TURU, SUM(h.BORC) AS BORC, SUM(h.ALACAK) AS ALACAK FROM TBLCAHAR h "
        "WHERE h.TARIH >= :BAS AND h.TARIH < :BIT");
    db::Params bound{{QStringLiteral("BAS"), QDate(year, first, 1)},
                     {QStringLiteral("BIT"), QDate(year, std::max(first, last), 1).addMonths(1)}};
    const QVariant rep = representativeOf(params, QStringLiteral("PLASIYERKODU"));
    if (!rep.isNull()) {
        sql += QStringLiteral(" AND h.CARI_KOD IN (SELECT c.CARI_KOD FROM TB_CARISABIT c "
                              "WHERE c.PLASIYER_KODU = :PLASIYERKODU)");
        bound.set(QStringLiteral("PLASIYERKODU"), rep);
    }
    sql += QStringLiteral(" GROUP BY h.HAREKET_TURU");
    double sales = 0;
    double collections = 0;
    double returns = 0;
    for (const db::Row& row : db.query(sql, bound)) {
        const QString kind = row.text(QStringLiteral("HAREKET_TURU"));
        if (kind == QLatin1String("B"))
            sales += row.toDouble(QStringLiteral("BORC"));
        else if (kind == QLatin1String("C"))
            returns += row.toDouble(QStringLiteral("ALACAK"));
        else if (QStringLiteral("DGEFK").contains(kind) && !kind.isEmpty())
            collections += row.toDouble(QStringLiteral("ALACAK"));
    }
    const auto percent = [sales](double part) {
        return sales > 0 ? std::round(part / sales * 10000.0) / 100.0 : 0.0;
    };
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("ISLEM"), QStringLiteral("MIKTAR")});
    result.rows.appendRow({QStringLiteral("Tahsilatın Toplam Satışa Oranı"), percent(collections)});
    result.rows.appendRow({QStringLiteral("İadenin Toplam Satışa Oranı"), percent(returns)});
    return result;
}

constexpr int kTerminals = 12;

db::ProcResult hesapSifreKontrol(db::Database& db, const db::Params& params) {
    const int terminal = params.toInt(QStringLiteral("TERMINAL"));
    if (db.backend() == db::Backend::PostgreSQL) {
        // The client role cannot read passwords: the owner's function compares.
        const QVariant answer =
            db.scalar(QStringLiteral("SELECT site_statement_password(:CARIKOD, :TERMINAL, :SIFRE)"),
                      {{QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD"))},
                       {QStringLiteral("TERMINAL"), terminal},
                       {QStringLiteral("SIFRE"), params.text(QStringLiteral("SIFRE"))}});
        db::ProcResult result;
        result.rows = db::RecordSet({QStringLiteral("SONUC")});
        if (!answer.isNull())
            result.rows.appendRow({answer.toInt()});
        return result;
    }
    // The column name comes from a whole number checked against 1..12, never from the caller's
    // text; outside that range no column is read.
    const QString column = terminal >= 1 && terminal <= kTerminals
                               ? QStringLiteral("sifre") + QString::number(terminal)
                               : QStringLiteral("NULL");
    const db::RecordSet found =
        db.query(QStringLiteral("SELECT %1 AS SIFRE FROM TB_CARISABIT WHERE CARI_KOD = :CARIKOD")
                     .arg(column),
                 {{QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD"))}});
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("SONUC")});
    if (found.isEmpty())
        return result;
    const bool equal = passwordMatches(found.row(0).text(QStringLiteral("SIFRE")),
                                       params.text(QStringLiteral("SIFRE")));
    result.rows.appendRow({equal ? 1 : 0});
    return result;
}

} // namespace

void addCollectionProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_ZiyaretListesi"), ziyaretListesi);
    registry.add(QStringLiteral("ap_PlsOdemeAnalizi"), plsOdemeAnalizi);
    registry.add(QStringLiteral("ap_HesapSifreKontrol"), hesapSifreKontrol);
}

} // namespace trelvanto::site
