/*
 * Saves a document record straight into the ERP tables. writeDocument first runs the checks that
 * need no database and works out the totals. Then, inside a transaction, it checks the customer
 * card and the number, writes the header row and its explanation row, and writes the lines. Orders
 * go to TBLSIPAMAS and TBLSIPATRA. Waybills go to TBLFATUIRS and TBLSTHAR, and each waybill line
 * also raises the warehouse's out-quantity in TBLSTOKPH and the delivered quantity of the order
 * line it names. Every row goes through insertRow as a list of name and value pairs, so a column
 * is added by appending one pair.
 */
#include "erp/DocumentWriter.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "erp/CompanyState.h"

#include <QDateTime>
#include <utility>
#include <vector>

namespace trelvanto::erp {

namespace {

using Columns = std::vector<std::pair<QString, QVariant>>;

// Builds one INSERT whose placeholders carry the column names themselves: the pair {CARI_KODU, x}
// becomes column CARI_KODU with placeholder :CARI_KODU bound to x, and the order of the pairs is
// the column order.
void insertRow(db::Database& db, const QString& table, const Columns& columns) {
    QStringList names;
    QStringList placeholders;
    db::Params params;
    for (const auto& [name, value] : columns) {
        names.append(name);
        placeholders.append(u':' + name);
        params.set(name, value);
    }
    db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                placeholders.join(QStringLiteral(", ")) + u')',
            params);
}

// Names a line in error messages by its 1-based position and stock code: position 0 with stock
// code ABC gives "1. kalem (ABC)".
QString lineLabel(const LineValues& line, int position) {
    return QStringLiteral("%1. kalem (%2)")
        .arg(position + 1)
        .arg(valueOf(line, LineField::StokKodu).toString());
}

bool isWaybill(const DocumentRecord& r) {
    return r.kind == DocumentKind::Waybill;
}

// The checks that need no database.
void checkValues(const DocumentRecord& r) {
    // The checks stop at the first failure, so a record missing both number and customer reports
    // only the number; trimmed() makes a number made of blanks count as missing.
    if (r[HeaderField::BelgeNo].toString().trimmed().isEmpty()) {
        throw ErpError(QStringLiteral("Belge numarası verilmemiş."));
    }
    if (r[HeaderField::CariKod].toString().trimmed().isEmpty()) {
        throw ErpError(QStringLiteral("Cari kodu verilmemiş."));
    }
    if (r.lines.empty()) {
        throw ErpError(QStringLiteral("Belgede kalem yok."));
    }
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        const LineValues& line = r.lines[k];
        const int position = static_cast<int>(k);
        if (valueOf(line, LineField::Miktar).toDouble() <= 0) {
            throw ErpError(lineLabel(line, position) +
                           QStringLiteral(": miktar sıfırdan büyük olmalı."));
        }
        // The warehouse and order-link checks apply to waybills only; an order line may leave its
        // warehouse unset.
        if (!isWaybill(r)) {
            continue;
        }
        if (!valueOf(line, LineField::DepoKodu).isValid()) {
            throw ErpError(lineLabel(line, position) + QStringLiteral(": depo kodu verilmemiş."));
        }
        // A waybill line names either both the order number and the order line's sequence or
        // neither. writeWaybillLines uses the pair together to find the order line, and skips that
        // lookup when the number is unset.
        if (valueOf(line, LineField::SiparisNo).isValid() !=
            valueOf(line, LineField::SiparisSira).isValid()) {
            throw ErpError(lineLabel(line, position) +
                           QStringLiteral(": sipariş numarası ve sırası birlikte verilmeli."));
        }
    }
}

// Gives E for a true flag and H for false or unset.
QString yesNo(const QVariant& flag) {
    return flag.toBool() ? QStringLiteral("E") : QStringLiteral("H");
}

// Only an invalid value falls back, so a valid value holding 0 or an empty text is kept as it is.
QVariant orDefault(const QVariant& value, const QVariant& fallback) {
    return value.isValid() ? value : fallback;
}

// Runs inside the retried block, so every run of that block reads the tables again before writing.
void checkAgainstTables(db::Database& db, const DocumentRecord& r) {
    const QString customer = r[HeaderField::CariKod].toString();
    const QString number = r[HeaderField::BelgeNo].toString();
    // The customer must exist as a card in TBLCASABIT.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCASABIT WHERE CARI_KOD = :CARI_KOD"),
                  {{QStringLiteral("CARI_KOD"), customer}})
            .toLongLong() == 0) {
        throw ErpError(QStringLiteral("Cari kart bulunamadı: %1").arg(customer));
    }
    // A waybill counts as a duplicate only for the same kind, number and customer. An order number
    // counts as taken for its kind whatever the customer. The query text decides which of the
    // bound values it uses.
    const QString existing =
        isWaybill(r) ? QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = :FTIRSIP "
                                      "AND FATIRS_NO = :FATIRS_NO AND CARI_KODU = :CARI_KODU")
                     : QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = :FTIRSIP "
                                      "AND FATIRS_NO = :FATIRS_NO");
    if (db.scalar(existing, {{QStringLiteral("FTIRSIP"), storedKind(r.kind)},
                             {QStringLiteral("FATIRS_NO"), number},
                             {QStringLiteral("CARI_KODU"), customer}})
            .toLongLong() > 0) {
        throw ErpError(QStringLiteral("Bu numarayla kayıtlı bir belge var: %1").arg(number));
    }
}

// Writes the header row of the kind's table, then the TBLFATUEK row with the explanation fields;
// both carry kind, number, customer and branch. The stored gross, discount, general amounts, VAT
// and grand total come from documentTotals, so they agree with the lines written afterwards.
void writeHeader(db::Database& db, const DocumentRecord& r, const DocumentTotals& totals,
                 const QDate& date) {
    // Unset optional values get fixed defaults here: type 2, general rates, freight and payment
    // days 0, and the current date-time as the record time. Other unset values are passed on as
    // they are.
    Columns columns{
        {QStringLiteral("SUBE_KODU"), r.branch},
        {QStringLiteral("FTIRSIP"), storedKind(r.kind)},
        {QStringLiteral("FATIRS_NO"), r[HeaderField::BelgeNo]},
        {QStringLiteral("CARI_KODU"), r[HeaderField::CariKod]},
        {QStringLiteral("TARIH"), date},
        {QStringLiteral("TIPI"), orDefault(r[HeaderField::Tipi], 2)},
        {QStringLiteral("KDV_DAHILMI"), yesNo(r[HeaderField::KdvDahil])},
        {QStringLiteral("ACIKLAMA"), r[HeaderField::Aciklama]},
        {QStringLiteral("KOSULKODU"), r[HeaderField::KosulKodu]},
        {QStringLiteral("PLA_KODU"), r[HeaderField::PlasiyerKodu]},
        {QStringLiteral("PROJE_KODU"), r[HeaderField::ProjeKodu]},
        {QStringLiteral("FATKALEM_ADEDI"), totals.lineCount},
        {QStringLiteral("BRUTTUTAR"), totals.gross},
        {QStringLiteral("SAT_ISKT"), totals.discount},
        {QStringLiteral("GEN_ISK1O"), orDefault(r[HeaderField::GenelIsk1], 0.0)},
        {QStringLiteral("GEN_ISK2O"), orDefault(r[HeaderField::GenelIsk2], 0.0)},
        {QStringLiteral("GEN_ISK3O"), orDefault(r[HeaderField::GenelIsk3], 0.0)},
        {QStringLiteral("GEN_ISK1T"), totals.general[0]},
        {QStringLiteral("GEN_ISK2T"), totals.general[1]},
        {QStringLiteral("GEN_ISK3T"), totals.general[2]},
        {QStringLiteral("FAT_ALTM1"), orDefault(r[HeaderField::NakliyeTutari], 0.0)},
        {QStringLiteral("KDV"), totals.vat},
        {QStringLiteral("GENELTOPLAM"), totals.total},
        {QStringLiteral("ODEMEGUNU"), orDefault(r[HeaderField::OdemeGunu], 0)},
        {QStringLiteral("ODEMETARIHI"), r[HeaderField::OdemeTarihi]},
        {QStringLiteral("KAYITYAPANKUL"), r.erpUser},
        {QStringLiteral("KAYITTARIHI"),
         orDefault(r[HeaderField::KayitTarihi], QDateTime::currentDateTime())},
        {QStringLiteral("DUZELTMETARIHI"), r[HeaderField::DuzeltmeTarihi]},
    };
    // Only orders carry a delivery date, a price date and a special code in the header; the two
    // dates fall back to the document date.
    if (!isWaybill(r)) {
        columns.emplace_back(QStringLiteral("SIPARIS_TEST"),
                             orDefault(r[HeaderField::TeslimTarihi], date));
        columns.emplace_back(QStringLiteral("FIYATTARIHI"),
                             orDefault(r[HeaderField::FiyatTarihi], date));
        columns.emplace_back(QStringLiteral("C_YEDEK6"), r[HeaderField::OzelKod]);
    }
    insertRow(db, isWaybill(r) ? QStringLiteral("TBLFATUIRS") : QStringLiteral("TBLSIPAMAS"),
              columns);

    Columns explanations{
        {QStringLiteral("FKOD"), storedKind(r.kind)},
        {QStringLiteral("FATIRSNO"), r[HeaderField::BelgeNo]},
        {QStringLiteral("CKOD"), r[HeaderField::CariKod]},
        {QStringLiteral("SUBE_KODU"), r.branch},
    };
    // The header field acikField(k) gives for k from 1 to 14 goes into column ACIKk, whether it is
    // set or not.
    for (int k = 1; k <= 14; ++k) {
        explanations.emplace_back(QStringLiteral("ACIK%1").arg(k), r[acikField(k)]);
    }
    insertRow(db, QStringLiteral("TBLFATUEK"), explanations);
}

// The columns an order line and a waybill line share.
Columns commonLineColumns(const DocumentRecord& r, const LineValues& line, const QDate& date) {
    const QString customer = r[HeaderField::CariKod].toString();
    // The header's KdvDahil decides whether grossPrice and netPrice take the sent prices out of
    // their VAT.
    const bool vatIncluded = r[HeaderField::KdvDahil].toBool();
    // The customer code goes into both STHAR_ACIKLAMA and STHAR_CARIKOD. The waybill's order-line
    // update finds the order line by STHAR_ACIKLAMA, so that match depends on this column.
    // Discounts 2 to 6 read 0 when unset.
    return {
        {QStringLiteral("STOK_KODU"), valueOf(line, LineField::StokKodu)},
        {QStringLiteral("FISNO"), r[HeaderField::BelgeNo]},
        {QStringLiteral("STHAR_FTIRSIP"), storedKind(r.kind)},
        {QStringLiteral("STHAR_GCKOD"), QStringLiteral("C")},
        {QStringLiteral("STHAR_HTUR"), QStringLiteral("H")},
        {QStringLiteral("STHAR_TARIH"), date},
        {QStringLiteral("STHAR_GCMIK"), valueOf(line, LineField::Miktar)},
        // Line prices are kept without VAT, however they were sent.
        {QStringLiteral("STHAR_BF"), grossPrice(line, vatIncluded)},
        {QStringLiteral("STHAR_NF"), netPrice(line, vatIncluded)},
        {QStringLiteral("STHAR_KDV"), orDefault(valueOf(line, LineField::KdvOrani), 0.0)},
        // The ERP keeps the first discount rate divided by 100000.
        {QStringLiteral("STHAR_SATISK"), valueOf(line, LineField::Isk1).toDouble() / 100000.0},
        {QStringLiteral("STHAR_SATISK2"), valueOf(line, LineField::Isk2).toDouble()},
        {QStringLiteral("STRA_SATISK3"), valueOf(line, LineField::Isk3).toDouble()},
        {QStringLiteral("STRA_SATISK4"), valueOf(line, LineField::Isk4).toDouble()},
        {QStringLiteral("STRA_SATISK5"), valueOf(line, LineField::Isk5).toDouble()},
        {QStringLiteral("STRA_SATISK6"), valueOf(line, LineField::Isk6).toDouble()},
        {QStringLiteral("STHAR_ODEGUN"), orDefault(valueOf(line, LineField::OdemeGunu), 0)},
        {QStringLiteral("STHAR_DOVTIP"), orDefault(valueOf(line, LineField::DovizTipi), 0)},
        {QStringLiteral("STHAR_DOVFIAT"), orDefault(valueOf(line, LineField::DovizFiyati), 0.0)},
        {QStringLiteral("STHAR_ACIKLAMA"), customer},
        {QStringLiteral("STHAR_CARIKOD"), customer},
        {QStringLiteral("SUBE_KODU"), r.branch},
        {QStringLiteral("DEPO_KODU"), valueOf(line, LineField::DepoKodu)},
        {QStringLiteral("PLASIYER_KODU"), r[HeaderField::PlasiyerKodu]},
        {QStringLiteral("PROJE_KODU"), valueOf(line, LineField::ProjeKodu)},
        {QStringLiteral("VADE_TARIHI"), valueOf(line, LineField::VadeTarihi)},
    };
}

void writeOrderLines(db::Database& db, const DocumentRecord& r, const QDate& date) {
    // A line's delivery date falls back to the header's delivery date, and that falls back to the
    // document date.
    const QVariant delivery = orDefault(r[HeaderField::TeslimTarihi], date);
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        const LineValues& line = r.lines[k];
        Columns columns = commonLineColumns(r, line, date);
        // The order line's sequence is its 1-based position; a waybill line refers to it through
        // SiparisSira.
        columns.emplace_back(QStringLiteral("STRA_SIPKONT"), static_cast<int>(k) + 1);
        columns.emplace_back(QStringLiteral("STHAR_TESTAR"),
                             orDefault(valueOf(line, LineField::TeslimTarihi), delivery));
        columns.emplace_back(QStringLiteral("KOSULKODU"), r[HeaderField::KosulKodu]);
        columns.emplace_back(QStringLiteral("EKALAN1"), valueOf(line, LineField::Aciklama));
        insertRow(db, QStringLiteral("TBLSIPATRA"), columns);
    }
}

// A waybill line moves its quantity out of the warehouse's stock balance and onto the
// delivered quantity of the order line it serves.
void writeWaybillLines(db::Database& db, const DocumentRecord& r, const QDate& date) {
    const QString customer = r[HeaderField::CariKod].toString();
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        const LineValues& line = r.lines[k];
        const QVariant order = valueOf(line, LineField::SiparisNo);
        Columns columns = commonLineColumns(r, line, date);
        columns.emplace_back(QStringLiteral("STHAR_BGTIP"), QStringLiteral("I"));
        columns.emplace_back(QStringLiteral("STHAR_SIPNUM"), order);
        // The order-type marker is written only for lines that name an order; otherwise the column
        // gets an invalid value.
        columns.emplace_back(QStringLiteral("STHAR_SIP_TURU"),
                             order.isValid() ? QVariant(QStringLiteral("H")) : QVariant());
        // STRA_SIPKONT here is the sequence of the served order line, while SIRA is the waybill
        // line's own 1-based position.
        columns.emplace_back(QStringLiteral("STRA_SIPKONT"), valueOf(line, LineField::SiparisSira));
        columns.emplace_back(QStringLiteral("SIRA"), static_cast<int>(k) + 1);
        columns.emplace_back(QStringLiteral("EKALAN"), valueOf(line, LineField::Aciklama));
        insertRow(db, QStringLiteral("TBLSTHAR"), columns);

        const QVariant quantity = valueOf(line, LineField::Miktar);
        // The first waybill line for a stock code and warehouse creates the balance row, with this
        // quantity out and nothing in. Later lines add to its out-quantity, so two lines for the
        // same pair in one waybill add up.
        db.exec(QStringLiteral(
                    "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) "
                    "VALUES (:STOK_KODU, :DEPO_KODU, 0, :MIKTAR) "
                    "ON CONFLICT (STOK_KODU, DEPO_KODU) DO UPDATE "
                    "SET TOP_CIKIS_MIK = TBLSTOKPH.TOP_CIKIS_MIK + excluded.TOP_CIKIS_MIK"),
                {{QStringLiteral("STOK_KODU"), valueOf(line, LineField::StokKodu)},
                 {QStringLiteral("DEPO_KODU"), valueOf(line, LineField::DepoKodu)},
                 {QStringLiteral("MIKTAR"), quantity}});
        // A line without an order only moves stock.
        if (!order.isValid()) {
            continue;
        }
        // Adds the quantity to the kind '6' order line that matches the order number, sequence,
        // customer and stock code. The count exec returns must be exactly 1.
        const int served = db.exec(
            QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR "
                           "WHERE STHAR_FTIRSIP = '6' AND FISNO = :FISNO "
                           "AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_ACIKLAMA = :CARI_KODU "
                           "AND STOK_KODU = :STOK_KODU"),
            {{QStringLiteral("MIKTAR"), quantity},
             {QStringLiteral("FISNO"), order},
             {QStringLiteral("STRA_SIPKONT"), valueOf(line, LineField::SiparisSira)},
             {QStringLiteral("CARI_KODU"), customer},
             {QStringLiteral("STOK_KODU"), valueOf(line, LineField::StokKodu)}});
        // No match, or more than one, throws before commit, so none of the document's rows written
        // so far are committed. Example message: "2. kalem (ABC): sipariş kalemi bulunamadı (S1 /
        // 3)."
        if (served != 1) {
            throw ErpError(lineLabel(line, static_cast<int>(k)) +
                           QStringLiteral(": sipariş kalemi bulunamadı (%1 / %2).")
                               .arg(order.toString())
                               .arg(valueOf(line, LineField::SiparisSira).toInt()));
        }
    }
}

} // namespace

// The record checks and the totals need no database, so they run once before the retried block.
void writeDocument(db::Database& db, const DocumentRecord& record) {
    checkValues(record);
    const DocumentTotals totals = documentTotals(record);
    // An unset document date becomes today's date. That date is fixed before the block, so a
    // retried run uses the same date for the header, every line and the order defaults.
    const QDate date = record[HeaderField::Tarih].isValid() ? record[HeaderField::Tarih].toDate()
                                                            : QDate::currentDate();
    asErp([&] {
        db::withRetry(db, [&] {
            // Checks and writes share this transaction, and only commit() at the end makes them
            // stay; any ErpError thrown on the way leaves the block before commit.
            db::Transaction transaction(db);
            checkAgainstTables(db, record);
            writeHeader(db, record, totals, date);
            if (isWaybill(record)) {
                writeWaybillLines(db, record, date);
            } else {
                writeOrderLines(db, record, date);
            }
            transaction.commit();
        });
    });
}

} // namespace trelvanto::erp
