/*
 * Registers seven read procedures for documents, card payments and bank details, plus
 * ap_PosMessage. Each one runs a single bound query and copies every row into a fresh record set,
 * giving each column a fixed type such as text, int, double, date or date-time. The representative
 * helper turns a missing or blank filter into "". The SQL then tests ":X = ''" to mean "every
 * customer". ap_BABS groups in memory with exact integer sums. ap_PosMessage is the only writer:
 * inside one transaction it marks unreported payments and returns just those it marked.
 */
#include "site/procedures/InvoiceProcedures.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "site/procedures/ProcedureHelpers.h"

#include <QMap>

namespace trelvanto::site {

namespace {

using procedure::result;
using procedure::str;

// A code filter: NULL and "" both mean every customer; "" is bound as text, never as NULL.
QString representative(const db::Params& params, const char* name) {
    // Surrounding spaces are trimmed, so a filter of only spaces also means every customer.
    const QString code = params.text(str(name)).trimmed();
    return code.isEmpty() ? QStringLiteral("") : code;
}

// Looks up the BELGENO parameter, bound under the name NO, and lists every e-document row for that
// number in insertion order.
db::ProcResult eBelgeBilgi(db::Database& db, const db::Params& params) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT TIP, UUID FROM TB_EBELGE WHERE BELGE_NO = :NO "
                                "ORDER BY INCKEYNO"),
                 {{str("NO"), params.text(str("BELGENO"))}});
    db::RecordSet out({str("TIP"), str("UUID")});
    for (const db::Row row : rows)
        out.appendRow({row.text(str("TIP")), row.text(str("UUID"))});
    return result(std::move(out));
}

// Lists kind '3' records not yet referenced by a TBLSTHAR line of kind '1' that carries the same
// number in IRSALIYE_NO and the same customer code in STHAR_ACIKLAMA. The TBLFATUEK join is a left
// join, so a record without an extra row is still listed. Newest comes first.
db::ProcResult plsIrsaliye(db::Database& db, const db::Params& params) {
    const db::RecordSet rows =
        db.query(QStringLiteral(
                     "SELECT f.TARIH, f.FATIRS_NO, e.ACIK4, f.CARI_KODU, c.CARI_ISIM, f.ACIKLAMA, "
                     "f.FATKALEM_ADEDI, f.GENELTOPLAM FROM TBLFATUIRS f "
                     "JOIN TB_CARISABIT c ON c.CARI_KOD = f.CARI_KODU "
                     "LEFT JOIN TBLFATUEK e ON e.FKOD = f.FTIRSIP AND e.FATIRSNO = f.FATIRS_NO "
                     "AND e.CKOD = f.CARI_KODU "
                     "WHERE f.FTIRSIP = '3' AND (:REP = '' OR c.PLASIYER_KODU = :REP) "
                     "AND NOT EXISTS (SELECT 1 FROM TBLSTHAR t WHERE t.STHAR_FTIRSIP = '1' "
                     "AND t.IRSALIYE_NO = f.FATIRS_NO AND t.STHAR_ACIKLAMA = f.CARI_KODU) "
                     "ORDER BY f.TARIH DESC, f.FATIRS_NO DESC"),
                 {{str("REP"), representative(params, "PLASIYERKODU")}});
    db::RecordSet out({str("TARIH"), str("FATIRS_NO"), str("ACIK4"), str("CARI_KODU"),
                       str("CARI_ISIM"), str("ACIKLAMA"), str("FATKALEM_ADEDI"),
                       str("GENELTOPLAM")});
    for (const db::Row row : rows) {
        out.appendRow({row.date(str("TARIH")), row.text(str("FATIRS_NO")), row.text(str("ACIK4")),
                       row.text(str("CARI_KODU")), row.text(str("CARI_ISIM")),
                       row.text(str("ACIKLAMA")), row.toInt(str("FATKALEM_ADEDI")),
                       row.toDouble(str("GENELTOPLAM"))});
    }
    return result(std::move(out));
}

db::ProcResult sanalPosOdeme(db::Database& db, const db::Params& params) {
    QString sql = QStringLiteral(
        "SELECT p.CARI_KOD, c.CARI_ISIM, p.PLASIYER_KODU, p.ISLEMTARIHI, p.BANKAADI, "
        "p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.IS3D, p.TUTAR FROM TB_SANALPOSODEME p "
        "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD "
        "WHERE (:REP = '' OR c.PLASIYER_KODU = :REP)");
    // BASLAMA and BITIS are each optional. A missing or unreadable date adds no condition on that
    // side.
    db::Params bound{{str("REP"), representative(params, "PLASIYERKODU")}};
    const QDate from = db::variantToDate(params.value(str("BASLAMA")));
    const QDate to = db::variantToDate(params.value(str("BITIS")));
    if (from.isValid()) {
        sql += QStringLiteral(" AND p.ISLEMTARIHI >= :BAS");
        bound.set(str("BAS"), QDateTime(from, QTime(0, 0)));
    }
    if (to.isValid()) {
        sql += QStringLiteral(" AND p.ISLEMTARIHI < :SON");
        // The end bound is midnight of the next day and is exclusive, so payments at any time on
        // BITIS are included.
        bound.set(str("SON"), QDateTime(to.addDays(1), QTime(0, 0)));
    }
    sql += QStringLiteral(" ORDER BY p.ISLEMTARIHI, p.INCKEYNO");
    const db::RecordSet rows = db.query(sql, bound);
    db::RecordSet out({str("cari_kod"), str("cari_isim"), str("PLASIYER_KODU"), str("ISLEMTARIHI"),
                       str("BANKAADI"), str("TAKSITSAYISI"), str("KARTUZERINDEKIISIM"), str("IS3D"),
                       str("TUTAR")});
    for (const db::Row row : rows) {
        out.appendRow({row.text(str("CARI_KOD")), row.text(str("CARI_ISIM")),
                       row.text(str("PLASIYER_KODU")), row.dateTime(str("ISLEMTARIHI")),
                       row.text(str("BANKAADI")), row.toInt(str("TAKSITSAYISI")),
                       row.text(str("KARTUZERINDEKIISIM")), row.toInt(str("IS3D")),
                       row.toDouble(str("TUTAR"))});
    }
    return result(std::move(out));
}

// With CARIKOD blank, every customer's kind '1' and '2' records are summed. Kind '1' is reported
// as BS and every other kind as BA.
db::ProcResult baBs(db::Database& db, const db::Params& params) {
    const QString cari = representative(params, "CARIKOD");
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT f.CARI_KODU, c.CARI_ISIM, c.VERGI_DAIRESI, c.VERGI_NO, f.TARIH, "
                       "f.FTIRSIP, f.GENELTOPLAM, f.KDV FROM TBLFATUIRS f "
                       "JOIN TB_CARISABIT c ON c.CARI_KOD = f.CARI_KODU "
                       "WHERE f.FTIRSIP IN ('1', '2') AND (:CARI = '' OR f.CARI_KODU = :CARI)"),
        {{str("CARI"), cari}});
    // Key: customer, month (descending through the inverted text), kind.
    struct Sum {
        QString cari, isim, daire, vergiNo, ay, tip;
        int adet = 0;
        // Each row's net (GENELTOPLAM - KDV) is rounded to whole kuruş before it is added, so sums
        // carry no floating drift. For example, 118.00 - 18.00 adds 10000.
        qint64 kurus = 0; // exact sum in kuruş
    };
    QMap<QString, Sum> sums;
    for (const db::Row row : rows) {
        const QDate tarih = row.date(str("TARIH"));
        // AY is the text "yyyy/MM". The sort order comes from the key, not from this text.
        const QString ay = tarih.toString(QStringLiteral("yyyy/MM"));
        const QString tip = row.text(str("FTIRSIP")) == QLatin1String("1") ? str("BS") : str("BA");
        // QMap orders by key text. QChar(1) sorts below every printable character, so a code never
        // mixes with a longer code that starts with it. For four-digit years, year*100+month has
        // six digits, so 999999 minus it always has six digits too. A later month gives a smaller
        // number and is listed first within a customer.
        const QString key = row.text(str("CARI_KODU")) + QChar(1) +
                            QString::number(999999 - (tarih.year() * 100 + tarih.month())) +
                            QChar(1) + tip;
        Sum& s = sums[key];
        // adet is 0 only on a key's first row, which fills in the descriptive fields once.
        if (s.adet == 0) {
            s = {row.text(str("CARI_KODU")),
                 row.text(str("CARI_ISIM")),
                 row.text(str("VERGI_DAIRESI")),
                 row.text(str("VERGI_NO")),
                 ay,
                 tip,
                 0,
                 0};
        }
        ++s.adet;
        s.kurus += qRound64((row.toDouble(str("GENELTOPLAM")) - row.toDouble(str("KDV"))) * 100.0);
    }
    db::RecordSet out({str("CARI_KOD"), str("CARI_ISIM"), str("vergi_dairesi"), str("vergi_no"),
                       str("AY"), str("BELGE_ADEDI"), str("TIP"), str("NETTOPLAM")});
    for (const Sum& s : sums) {
        out.appendRow({s.cari, s.isim, s.daire, s.vergiNo, s.ay, s.adet, s.tip,
                       static_cast<double>(s.kurus) / 100.0});
    }
    return result(std::move(out));
}

// Takes no parameters. Accounts are listed in SIRA order, with insertion order breaking ties.
db::ProcResult bankaBilgileri(db::Database& db, const db::Params&) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT banka_adi, subesi, hesap_no, iban_no, aciklama "
                                "FROM TB_BANKAHESAP ORDER BY SIRA, INCKEYNO"));
    db::RecordSet out(
        {str("banka_adi"), str("subesi"), str("hesap_no"), str("iban_no"), str("aciklama")});
    for (const db::Row row : rows) {
        out.appendRow({row.text(str("banka_adi")), row.text(str("subesi")),
                       row.text(str("hesap_no")), row.text(str("iban_no")),
                       row.text(str("aciklama"))});
    }
    return result(std::move(out));
}

// Lists every card payment of exactly the customer code KOD, oldest first. No representative
// filter applies here.
db::ProcResult bankaMakbuz(db::Database& db, const db::Params& params) {
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, "
                       "p.CepTelefonu, p.ONAYKODU, p.ISLEMNO, p.KOMISYONLUTUTAR, p.CARI_KOD, "
                       "c.CARI_ISIM, p.KARTNO, p.TUTAR, p.IPADRES FROM TB_SANALPOSODEME p "
                       "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD "
                       "WHERE p.CARI_KOD = :KOD ORDER BY p.ISLEMTARIHI, p.INCKEYNO"),
        {{str("KOD"), params.text(str("KOD"))}});
    db::RecordSet out({str("ISLEMTARIHI"), str("BANKAADI"), str("TAKSITSAYISI"),
                       str("KARTUZERINDEKIISIM"), str("CepTelefonu"), str("ONAYKODU"),
                       str("ISLEMNO"), str("KOMISYONLUTUTAR"), str("CARI_KOD"), str("CARI_ISIM"),
                       str("KARTNO"), str("TUTAR"), str("IPADRES")});
    for (const db::Row row : rows) {
        out.appendRow({row.dateTime(str("ISLEMTARIHI")), row.text(str("BANKAADI")),
                       row.toInt(str("TAKSITSAYISI")), row.text(str("KARTUZERINDEKIISIM")),
                       row.text(str("CepTelefonu")), row.text(str("ONAYKODU")),
                       row.text(str("ISLEMNO")), row.toDouble(str("KOMISYONLUTUTAR")),
                       row.text(str("CARI_KOD")), row.text(str("CARI_ISIM")),
                       row.text(str("KARTNO")), row.toDouble(str("TUTAR")),
                       row.text(str("IPADRES"))});
    }
    return result(std::move(out));
}

db::ProcResult posMessage(db::Database& db, const db::Params&) {
    // The select and all the updates run in one transaction, committed only after every row has
    // been processed.
    db::Transaction transaction(db);
    const db::RecordSet rows = db.query(QStringLiteral(
        "SELECT p.INCKEYNO, p.CARI_KOD, c.CARI_ISIM, p.TUTAR FROM TB_SANALPOSODEME p "
        "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD "
        "WHERE p.BILDIRILDI = 0 ORDER BY p.ISLEMTARIHI, p.INCKEYNO"));
    db::RecordSet out({str("CARI_KOD"), str("CARI_ISIM"), str("TUTAR")});
    for (const db::Row row : rows) {
        // Only the payments this call marks are reported: another office user's call that
        // marked one first reports it instead.
        if (db.exec(QStringLiteral("UPDATE TB_SANALPOSODEME SET BILDIRILDI = 1 "
                                   "WHERE INCKEYNO = :ID AND BILDIRILDI = 0"),
                    {{str("ID"), row.toLongLong(str("INCKEYNO"))}}) != 1)
            continue;
        out.appendRow(
            {row.text(str("CARI_KOD")), row.text(str("CARI_ISIM")), row.toDouble(str("TUTAR"))});
    }
    transaction.commit();
    return result(std::move(out));
}

} // namespace

void addInvoiceProcedures(db::ProcedureRegistry& registry) {
    registry.add(str("ap_eBelgeBilgi"), eBelgeBilgi);
    registry.add(str("ap_PlsIrsaliye"), plsIrsaliye);
    registry.add(str("ap_SanalPOSOdeme"), sanalPosOdeme);
    registry.add(str("ap_BABS"), baBs);
    registry.add(str("ap_BankaBilgileri"), bankaBilgileri);
    registry.add(str("ap_BankaMakbuz"), bankaMakbuz);
    registry.add(str("ap_PosMessage"), posMessage);
}

} // namespace trelvanto::site
