#pragma once
// The printable account reports as content: the account statement (CariHareketReport), also for
// the previous year, and the aging report (YaslandirmaReport). Logic builds a ReportDocument
// (title block, column heads, rows with amounts in "%2.2n", the footer lines) and keeps the
// report variables by name; accounts/ui/ReportPrinter renders it on A4 pages with
// "Sayfa N / M" to a PDF file or the print preview. No widgets here.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::accounts {

struct ReportColumn {
    QString caption;
    double share = 0; // of the page width
    bool alignRight = false;
};

struct ReportDocument {
    QString name;                      // "CariHareketReport" or "YaslandirmaReport"
    QString title;                     // the firm title (FirmaUnvan)
    QString subtitle;                  // what the report is ("Cari Hesap Ekstresi", ...)
    QStringList headerLines;           // the customer block under the title
    std::vector<ReportColumn> columns; // the column heads
    std::vector<QStringList> rows;     // one text per column
    QStringList footerLines;           // after the last row
    QHash<QString, QString> variables; // the report variables by name, each as text
};

// The account statement of a customer: ap_CariHareketDokumu; nullopt when it returns no rows.
// Variables: FirmaUnvan, CariKod, CariIsim, CariAdres, CariIL, CariILCE, CariTEL, ToplamBorc,
// ToplamAlacak, Bakiye (debit - credit, signed). Throws db::DbError.
std::optional<ReportDocument> accountStatementReport(db::Database& site,
                                                     const shell::TProperties& properties,
                                                     const QString& cariKod);

// "Önceki Sene ": the previous year of the customer acted for; without rows the positive
// message "Önceki seneden cari hareketi bulunmamaktadır." and nullopt. The customer's name,
// address and telephone are those loaded for the user. Throws db::DbError.
std::optional<ReportDocument> previousYearReport(db::Database& site,
                                                 const shell::TProperties& properties,
                                                 const shell::TProgramUser& user,
                                                 Interaction& interaction);

// YaslandirmaRaporu: the aging report of a customer; without open debt the positive message
// "Müşterinin borcu bulunmamaktadır." and nullopt. KOSUL is the condition code only for a
// representative. An error reading the outputs shows the caution "Hata : " + text and the report
// goes on with what was read. Throws db::DbError.
std::optional<ReportDocument> YaslandirmaRaporu(db::Database& site,
                                                const shell::TProperties& properties,
                                                const shell::TProgramUser& user,
                                                const QString& cariKod, Interaction& interaction);

// An amount as the reports print it: "%2.2n".
QString reportAmount(double value);

} // namespace trelvanto::accounts
