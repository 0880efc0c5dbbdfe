/*
 * Builds the content of the printable account reports from stored procedure results: the account
 * statement, the previous-year statement and the aging report. Each report calls its procedures,
 * gathers the firm and customer details into a variables hash, and then fills a ReportDocument
 * with the title, a customer block, column heads with page-width shares, one row of texts per
 * record and footer totals. The two statements share statementDocument, while the aging report
 * builds its own columns and footer. Every amount is printed through reportAmount. An empty result
 * gives nullopt, and only the previous-year and aging reports tell the user why.
 */
#include "accounts/AccountReports.h"

#include "accounts/AccountStatement.h"
#include "common/Interaction.h"
#include "common/NumberFormat.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <stdexcept>

namespace trelvanto::accounts {

namespace {

// A null or invalid date prints as an empty cell.
QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The title block both reports share, from the variables.
QStringList customerBlock(const QHash<QString, QString>& v) {
    // Missing keys read as empty strings through QHash::value, so a label can print with nothing
    // after it. The address line joins address, district and province as "address district /
    // province".
    return {QStringLiteral("Kod        : ") + v.value(QStringLiteral("CariKod")),
            QStringLiteral("Sayın     : ") + v.value(QStringLiteral("CariIsim")),
            QStringLiteral("Adres    : ") + v.value(QStringLiteral("CariAdres")) + u' ' +
                v.value(QStringLiteral("CariILCE")) + QStringLiteral(" / ") +
                v.value(QStringLiteral("CariIL")),
            QStringLiteral("Tel  : ") + v.value(QStringLiteral("CariTEL"))};
}

// The shares add up to the full width: 0.11+0.14+0.27+0.11+0.12+0.12+0.13 = 1.00. Only the three
// amount columns align right.
std::vector<ReportColumn> statementColumns() {
    return {{QStringLiteral("Tarih"), 0.11, false},    {QStringLiteral("Fiş No"), 0.14, false},
            {QStringLiteral("Açıklama"), 0.27, false}, {QStringLiteral("Vade Tarihi"), 0.11, false},
            {QStringLiteral("Borç"), 0.12, true},      {QStringLiteral("Alacak"), 0.12, true},
            {QStringLiteral("Bakiye"), 0.13, true}};
}

// The seven texts must stay in the same order as statementColumns, because the renderer pairs them
// by position.
std::vector<QStringList> statementRows(const db::RecordSet& rows) {
    std::vector<QStringList> out;
    for (const db::Row& row : rows)
        out.push_back({dateText(row.date(QStringLiteral("TARIH"))),
                       row.text(QStringLiteral("BELGE_NO")), row.text(QStringLiteral("ACIKLAMA")),
                       dateText(row.date(QStringLiteral("VADE_TARIHI"))),
                       reportAmount(row.toDouble(QStringLiteral("BORC"))),
                       reportAmount(row.toDouble(QStringLiteral("ALACAK"))),
                       reportAmount(row.toDouble(QStringLiteral("BAKIYE")))});
    return out;
}

// Takes variables by value so it can add the totals and then move the hash into the document.
// Bakiye keeps its sign, unlike balanceBox: debit 1500 and credit 2000 give -500 here.
ReportDocument statementDocument(const db::RecordSet& rows, QHash<QString, QString> variables,
                                 double debit, double credit, const QString& subtitle) {
    variables.insert(QStringLiteral("ToplamBorc"), reportAmount(debit));
    variables.insert(QStringLiteral("ToplamAlacak"), reportAmount(credit));
    variables.insert(QStringLiteral("Bakiye"), reportAmount(debit - credit));
    ReportDocument doc;
    doc.name = QStringLiteral("CariHareketReport");
    doc.title = variables.value(QStringLiteral("FirmaUnvan"));
    doc.subtitle = subtitle;
    doc.headerLines = customerBlock(variables);
    doc.columns = statementColumns();
    doc.rows = statementRows(rows);
    // The footer reads its totals back from the variables, so the printed lines and the stored
    // variables always agree.
    doc.footerLines = {
        QStringLiteral("Toplam Borç      : ") + variables.value(QStringLiteral("ToplamBorc")),
        QStringLiteral("Toplam Alacak   : ") + variables.value(QStringLiteral("ToplamAlacak")),
        QStringLiteral("Bakiye               : ") + variables.value(QStringLiteral("Bakiye"))};
    // The move comes last because the header and footer lines above still read the hash.
    doc.variables = std::move(variables);
    return doc;
}

// Output parameters are read from the same result as the rows and converted to text.
QString outText(const db::ProcResult& result, const char* name) {
    return result.outValue(QLatin1String(name)).toString();
}

} // namespace

// All report amounts go through this one pattern via format::formatString.
QString reportAmount(double value) {
    return format::formatString(QStringLiteral("%2.2n"), {value});
}

std::optional<ReportDocument> accountStatementReport(db::Database& site,
                                                     const shell::TProperties& properties,
                                                     const QString& cariKod) {
    // Customer name, address and telephone come from the procedure's output parameters. Unlike the
    // other two reports, an empty result returns nullopt without any message.
    const db::ProcResult result =
        site.call(QStringLiteral("ap_CariHareketDokumu"), {{QStringLiteral("CARIKOD"), cariKod}});
    if (result.rows.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> variables{
        {QStringLiteral("FirmaUnvan"), properties.FirmaUnvan},
        {QStringLiteral("CariKod"), cariKod},
        {QStringLiteral("CariIsim"), outText(result, "CARIISIM")},
        {QStringLiteral("CariAdres"), outText(result, "CARIADRES")},
        {QStringLiteral("CariIL"), outText(result, "CARIL")},
        {QStringLiteral("CariILCE"), outText(result, "CARIILCE")},
        {QStringLiteral("CariTEL"), outText(result, "CARITEL")}};
    return statementDocument(result.rows, variables,
                             result.outValue(QStringLiteral("TBORC")).toDouble(),
                             result.outValue(QStringLiteral("TALACAK")).toDouble(),
                             QStringLiteral("Cari Hesap Ekstresi"));
}

std::optional<ReportDocument> previousYearReport(db::Database& site,
                                                 const shell::TProperties& properties,
                                                 const shell::TProgramUser& user,
                                                 Interaction& interaction) {
    // The customer is always the user's own CariKodu. The same key serves both procedure calls.
    const db::Params key{{QStringLiteral("CARIKOD"), user.CariKodu}};
    const db::RecordSet rows = site.call(QStringLiteral("ap_OncekiSeneCariHareket"), key).rows;
    // When there are no movements, the totals procedure is not called.
    if (rows.isEmpty()) {
        interaction.inform(MessageKind::Positive, noPreviousYearMessage());
        return std::nullopt;
    }
    // The totals procedure gives debit in column 0 and credit in column 1 of its first row. With
    // no row, both totals are 0.
    const db::RecordSet totals = site.call(QStringLiteral("ap_OncekiSeneCariToplam"), key).rows;
    const double debit = totals.isEmpty() ? 0 : totals.at(0, 0).toDouble();
    const double credit = totals.isEmpty() ? 0 : totals.at(0, 1).toDouble();
    // The customer details here come from the loaded user, not from the procedure.
    const QHash<QString, QString> variables{{QStringLiteral("FirmaUnvan"), properties.FirmaUnvan},
                                            {QStringLiteral("CariKod"), user.CariKodu},
                                            {QStringLiteral("CariIsim"), user.Cariisim},
                                            {QStringLiteral("CariAdres"), user.CariAdres},
                                            {QStringLiteral("CariIL"), user.CariIl},
                                            {QStringLiteral("CariILCE"), user.CariIlce},
                                            {QStringLiteral("CariTEL"), user.CariTel}};
    return statementDocument(rows, variables, debit, credit,
                             QStringLiteral("Önceki Sene Cari Hesap Ekstresi"));
}

std::optional<ReportDocument> YaslandirmaRaporu(db::Database& site,
                                                const shell::TProperties& properties,
                                                const shell::TProgramUser& user,
                                                const QString& cariKod, Interaction& interaction) {
    const db::ProcResult result =
        site.call(QStringLiteral("ap_GetYaslandirma"), {{QStringLiteral("CARIKOD"), cariKod}});
    if (result.rows.isEmpty()) {
        interaction.inform(MessageKind::Positive, noDebtMessage());
        return std::nullopt;
    }
    // KOSUL stays empty for anyone who is not a representative, so the "Koşul :" line prints blank
    // for them.
    QHash<QString, QString> v{{QStringLiteral("CariKod"), cariKod},
                              {QStringLiteral("FirmaUnvan"), properties.FirmaUnvan},
                              {QStringLiteral("CariIsim"), outText(result, "CARIISIM")},
                              {QStringLiteral("CariAdres"), outText(result, "CARIADRES")},
                              {QStringLiteral("CariIL"), outText(result, "CARIL")},
                              {QStringLiteral("CariILCE"), outText(result, "CARIILCE")},
                              {QStringLiteral("CariTEL"), outText(result, "CARITEL")},
                              {QStringLiteral("KOSUL"), user.isRepresentative()
                                                            ? outText(result, "CARIKOSULKOD")
                                                            : QString()}};
    // Both values must read correctly before either is stored. If GECIKMEGUN is numeric but
    // ODEMEVADE is not a valid date, neither CariGun nor OdemeTarihi is inserted, and their footer
    // lines print empty after the caution.
    try {
        bool ok = false;
        const int days = result.outValue(QStringLiteral("GECIKMEGUN")).toInt(&ok);
        const QDate payBy = db::variantToDate(result.outValue(QStringLiteral("ODEMEVADE")));
        if (!ok || !payBy.isValid())
            throw std::runtime_error("ap_GetYaslandirma gecikme günü okunamadı.");
        v.insert(QStringLiteral("CariGun"), QString::number(days));
        v.insert(QStringLiteral("OdemeTarihi"), dateText(payBy));
    } catch (const std::exception& error) {
        interaction.inform(MessageKind::Caution, errorMessage(QString::fromUtf8(error.what())));
    }
    const db::RecordSet& rows = result.rows;
    // The early return guarantees at least one row, so size() - 1 is never negative. With 3 rows,
    // row(2)'s TOPLAM becomes the debt total.
    v.insert(QStringLiteral("BorcToplami"),
             reportAmount(rows.row(rows.size() - 1).toDouble(QStringLiteral("TOPLAM"))));

    ReportDocument doc;
    doc.name = QStringLiteral("YaslandirmaReport");
    doc.title = properties.FirmaUnvan;
    doc.subtitle = QStringLiteral("Yaşlandırma Raporu");
    doc.headerLines = customerBlock(v);
    doc.headerLines.append(QStringLiteral("Koşul : ") + v.value(QStringLiteral("KOSUL")));
    // The shares add up to the full width: 0.11+0.15+0.29+0.11+0.13+0.07+0.14 = 1.00. Both "Tutar"
    // heads exist: the first is TUTAR and the last is TOPLAM.
    doc.columns = {
        {QStringLiteral("Tarih"), 0.11, false},    {QStringLiteral("Fiş No"), 0.15, false},
        {QStringLiteral("Açıklama"), 0.29, false}, {QStringLiteral("Vade Tarihi"), 0.11, false},
        {QStringLiteral("Tutar"), 0.13, true},     {QStringLiteral("Gün"), 0.07, true},
        {QStringLiteral("Tutar"), 0.14, true}};
    // Each row's cells follow the column order above, and GUN prints as a plain integer.
    for (const db::Row& row : rows)
        doc.rows.push_back({dateText(row.date(QStringLiteral("TARIH"))),
                            row.text(QStringLiteral("FISNO")), row.text(QStringLiteral("ACIKLAMA")),
                            dateText(row.date(QStringLiteral("VADE"))),
                            reportAmount(row.toDouble(QStringLiteral("TUTAR"))),
                            QString::number(row.toInt(QStringLiteral("GUN"))),
                            reportAmount(row.toDouble(QStringLiteral("TOPLAM")))});
    doc.footerLines = {QStringLiteral("Borç Toplamı                              : ") +
                           v.value(QStringLiteral("BorcToplami")),
                       QStringLiteral("Toplam Gecikme Günü               : ") +
                           v.value(QStringLiteral("CariGun")),
                       QStringLiteral("Kabul Edilebilir Ödeme Tarihi    : ") +
                           v.value(QStringLiteral("OdemeTarihi"))};
    doc.variables = std::move(v);
    return doc;
}

} // namespace trelvanto::accounts
