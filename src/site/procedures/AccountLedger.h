#pragma once
// The customer ledger as the account procedures read it: the movements of TBLCAHAR with their
// e-document and cargo references, the statement lines of a period with the balance carried in,
// and the open debits that make up a positive balance. Amounts are kept in ten-thousandths of a
// lira (the ERP's four decimals) so that sums and balances are exact; they leave as doubles.
#include <QDate>
#include <QString>
#include <vector>

namespace trelvanto::db {
class Database;
class RecordSet;
} // namespace trelvanto::db

namespace trelvanto::site::ledger {

using Units = qint64; // 1/10000 lira

Units toUnits(double amount);
double toAmount(Units units);

struct Movement {
    qint64 key = 0; // INCKEYNO
    QDate tarih;
    QDate vade; // VADE_TARIHI, or TARIH when the movement has none
    QString belgeNo;
    QString aciklama;
    QString hareketTuru;
    QString plasiyer;
    Units borc = 0;
    Units alacak = 0;
    QString uuid;      // TB_EBELGE.UUID; empty: no e-document
    QString tip;       // TB_EBELGE.TIP
    QString kargoHtml; // TB_KARGOTAKIP.TAKIP_URL; empty: no tracking
};

// Every movement of the customer in date order (TARIH, then INCKEYNO). Throws db::DbError.
std::vector<Movement> movements(db::Database& db, const QString& cariKod);

// A statement of the movements dated from `from` to `to` (both inclusive; an invalid date leaves
// that end open). When earlier movements leave a balance, the first line carries it in: dated
// `from`, document "DEVIR", text "Önceki dönemden devir", as a debit or a credit.
struct StatementLine {
    Movement movement;
    Units bakiye = 0; // running debit minus credit up to and including this line
};
struct Statement {
    std::vector<StatementLine> lines;
    Units borc = 0;
    Units alacak = 0;
};
Statement statement(const std::vector<Movement>& all, const QDate& from, const QDate& to);

// The debits still open: credits settle the oldest debits first, so what stays open of a
// positive balance B are the newest debits (newest TARIH first, then the newest row), each
// taking min(its debit, what is left of B). Ordered by due date, then date, then row. Empty
// when the balance is zero or negative.
struct OpenItem {
    Movement movement;
    Units open = 0;
};
std::vector<OpenItem> openItems(const std::vector<Movement>& all);

// Whole days from `due` to `today`: positive when overdue.
int daysOverdue(const QDate& due, const QDate& today);

// The customer card fields the reports print: CARI_ISIM, ADRES1, IL, ILCE, TEL1, KOSUL_KODU,
// VADE (payment days), KULL2S .. KULL8N. An unknown code gives an empty RecordSet.
db::RecordSet customerCard(db::Database& db, const QString& cariKod);

} // namespace trelvanto::site::ledger
