/*
 * Runs the ERP query object's statements on the company database and builds a saved order or
 * waybill for printing. companyStatement rewrites the ERP's table names and GETDATE() before
 * TableQuery sends a statement. TableQuery keeps the whole result of open in memory and walks it
 * with current_, which is -1 when no row is current. TablePrinter reads the document through
 * loadPrintedDocument, stamps the print time and hands it to the company's output.
 */
#include "erp/TableObjects.h"
#include "erp/ErpArithmetic.h"

#include "db/Database.h"
#include "db/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace trelvanto::erp {

// Word boundaries decide what is renamed: "select * from sthar" becomes "select * from TBLSTHAR",
// while TBLSTHAR or STHAR_KOD stay as they are, because a letter or underscore next to the name
// leaves no boundary. The patterns are static, so they are compiled once.
QString companyStatement(const QString& statement, const db::Dialect& dialect) {
    // The ERP's own names of its order-line and stock-movement tables, and the server's clock.
    static const QRegularExpression orderLines(QStringLiteral("\\bSIPATRA\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression movements(QStringLiteral("\\bSTHAR\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression now(QStringLiteral("\\bGETDATE\\s*\\(\\s*\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out = statement;
    out.replace(orderLines, QStringLiteral("TBLSIPATRA"));
    out.replace(movements, QStringLiteral("TBLSTHAR"));
    out.replace(now, dialect.now());
    return out;
}

// The rows are assigned only after the query returns, so a query that throws leaves the previous
// rows and cursor as they were.
void TableQuery::open(const QString& select, const db::Params& params) {
    company_->gate->pass(ErpCall::QueryOpen);
    db::Database& db = company_->db();
    rows_ = asErp([&] { return db.query(companyStatement(select, db.dialect()), params); });
    // The first row is current right after open, so a caller reads it before calling next: with
    // three rows, next moves to 1, then to 2, then returns false and leaves no row current.
    current_ = rows_.isEmpty() ? -1 : 0;
}

int TableQuery::execute(const QString& statement, const db::Params& params) {
    company_->gate->pass(ErpCall::QueryExecute);
    db::Database& db = company_->db();
    return asErp([&] { return db.exec(companyStatement(statement, db.dialect()), params); });
}

bool TableQuery::next() {
    // Once the cursor is -1, whether after the last row or on an empty result, next keeps
    // returning false until open runs again.
    if (current_ < 0 || current_ + 1 >= rows_.size()) {
        current_ = -1;
        return false;
    }
    ++current_;
    return true;
}

QString TableQuery::fieldText(const QString& field) {
    company_->gate->pass(ErpCall::QueryField);
    company_->db();
    // The column is checked before the cursor, so an unknown field name throws even when no row is
    // current.
    const int column = rows_.columnIndex(field);
    if (column < 0) {
        throw ErpError(QStringLiteral("Sorguda alan bulunamadı: %1").arg(field));
    }
    if (current_ < 0) {
        return {};
    }
    const QVariant value = rows_.at(current_, column);
    return value.isNull() ? QString() : value.toString();
}

void TablePrinter::print(DocumentKind kind, const QString& number, const QString& customer) {
    company_->gate->pass(ErpCall::Print);
    db::Database& db = company_->db();
    if (!company_->output) {
        throw ErpError(QStringLiteral("Yazdırma için çıktı tanımlı değil."));
    }
    PrintedDocument document =
        asErp([&] { return loadPrintedDocument(db, kind, number, customer); });
    // Stamped after loading, so the time is the moment of this print.
    document.printedAt = QDateTime::currentDateTime();
    company_->output->output(document);
}

PrintedDocument loadPrintedDocument(db::Database& db, DocumentKind kind, const QString& number,
                                    const QString& customer) {
    // Waybills read their header from TBLFATUIRS and their lines from TBLSTHAR; every other kind
    // uses TBLSIPAMAS and TBLSIPATRA.
    const bool waybill = kind == DocumentKind::Waybill;
    // The same three bound values serve all three queries below.
    const db::Params key{{QStringLiteral("FTIRSIP"), storedKind(kind)},
                         {QStringLiteral("FATIRS_NO"), number},
                         {QStringLiteral("CARI_KODU"), customer}};
    const db::RecordSet headers = db.query(
        QStringLiteral("SELECT h.FATIRS_NO, h.CARI_KODU, h.TARIH, h.PLA_KODU, h.ACIKLAMA, "
                       "h.BRUTTUTAR, h.SAT_ISKT, h.KDV, h.GENELTOPLAM, c.CARI_ISIM, c.CARI_ADRES, "
                       "c.CARI_IL, c.CARI_ILCE FROM ") +
            (waybill ? QStringLiteral("TBLFATUIRS") : QStringLiteral("TBLSIPAMAS")) +
            QStringLiteral(" h LEFT OUTER JOIN TBLCASABIT c ON c.CARI_KOD = h.CARI_KODU "
                           "WHERE h.FTIRSIP = :FTIRSIP AND h.FATIRS_NO = :FATIRS_NO "
                           "AND h.CARI_KODU = :CARI_KODU"),
        key);
    if (headers.isEmpty()) {
        throw ErpError(QStringLiteral("Belge bulunamadı: %1 / %2").arg(number, customer));
    }
    const db::Row h = headers.row(0);
    PrintedDocument document;
    document.kind = kind;
    document.title = waybill ? QStringLiteral("İRSALİYE") : QStringLiteral("SİPARİŞ");
    document.number = h.text(QStringLiteral("FATIRS_NO"));
    document.date = h.date(QStringLiteral("TARIH"));
    document.customerCode = h.text(QStringLiteral("CARI_KODU"));
    document.customerName = h.text(QStringLiteral("CARI_ISIM"));
    document.customerAddress = h.text(QStringLiteral("CARI_ADRES"));
    // District and province are joined as "district / province"; when both are empty the result is
    // exactly " / " and nothing is added. For example, address "X Cad. 5" with district "A" and
    // province "B" becomes "X Cad. 5, A / B", and an empty address becomes just "A / B".
    const QString place = h.text(QStringLiteral("CARI_ILCE")) + QStringLiteral(" / ") +
                          h.text(QStringLiteral("CARI_IL"));
    if (place != QLatin1String(" / ")) {
        document.customerAddress +=
            (document.customerAddress.isEmpty() ? QString() : QStringLiteral(", ")) + place;
    }
    document.salesRep = h.text(QStringLiteral("PLA_KODU"));
    document.explanation = h.text(QStringLiteral("ACIKLAMA"));
    document.gross = h.toDouble(QStringLiteral("BRUTTUTAR"));
    document.discount = h.toDouble(QStringLiteral("SAT_ISKT"));
    document.vat = h.toDouble(QStringLiteral("KDV"));
    document.total = h.toDouble(QStringLiteral("GENELTOPLAM"));

    const db::RecordSet explanations = db.query(
        QStringLiteral("SELECT ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6, ACIK7, ACIK8, ACIK9, "
                       "ACIK10, ACIK11, ACIK12, ACIK13, ACIK14 FROM TBLFATUEK "
                       "WHERE FKOD = :FTIRSIP AND FATIRSNO = :FATIRS_NO AND CKOD = :CARI_KODU"),
        key);
    // Only the first row is read, column by column from ACIK1 to ACIK14; each text is trimmed and
    // blanks are skipped, so the list can be shorter than fourteen, or empty when no row exists.
    if (!explanations.isEmpty()) {
        for (int k = 0; k < explanations.columnCount(); ++k) {
            const QString text = explanations.at(0, k).toString().trimmed();
            if (!text.isEmpty()) {
                document.explanations.append(text);
            }
        }
    }

    // Order lines tie to the customer through STHAR_ACIKLAMA and sort by STRA_SIPKONT; waybill
    // lines use STHAR_CARIKOD and sort by SIRA then INCKEYNO. Both name their note column NOTU so
    // the loop reads either.
    const QString lines =
        waybill ? QStringLiteral("SELECT l.STOK_KODU, s.STOK_ADI, l.STHAR_GCMIK, l.STHAR_BF, "
                                 "l.STHAR_NF, l.STHAR_KDV, l.EKALAN AS NOTU FROM TBLSTHAR l "
                                 "LEFT OUTER JOIN TBLSTSABIT s ON s.STOK_KODU = l.STOK_KODU "
                                 "WHERE l.STHAR_FTIRSIP = :FTIRSIP AND l.FISNO = :FATIRS_NO "
                                 "AND l.STHAR_CARIKOD = :CARI_KODU ORDER BY l.SIRA, l.INCKEYNO")
                : QStringLiteral("SELECT l.STOK_KODU, s.STOK_ADI, l.STHAR_GCMIK, l.STHAR_BF, "
                                 "l.STHAR_NF, l.STHAR_KDV, l.EKALAN1 AS NOTU FROM TBLSIPATRA l "
                                 "LEFT OUTER JOIN TBLSTSABIT s ON s.STOK_KODU = l.STOK_KODU "
                                 "WHERE l.STHAR_FTIRSIP = :FTIRSIP AND l.FISNO = :FATIRS_NO "
                                 "AND l.STHAR_ACIKLAMA = :CARI_KODU ORDER BY l.STRA_SIPKONT");
    for (const db::Row& row : db.query(lines, key)) {
        PrintedLine line;
        line.stockCode = row.text(QStringLiteral("STOK_KODU"));
        line.stockName = row.text(QStringLiteral("STOK_ADI"));
        line.quantity = row.toDouble(QStringLiteral("STHAR_GCMIK"));
        line.grossPrice = row.toDouble(QStringLiteral("STHAR_BF"));
        line.netPrice = row.toDouble(QStringLiteral("STHAR_NF"));
        line.vatRate = row.toDouble(QStringLiteral("STHAR_KDV"));
        // The amount is recomputed, not read: quantity 3 at net price 12.5 gives
        // roundAmount(37.5).
        line.amount = roundAmount(line.quantity * line.netPrice);
        line.note = row.text(QStringLiteral("NOTU"));
        document.lines.push_back(line);
    }
    return document;
}

} // namespace trelvanto::erp
