#pragma once
// The figures the detail shows beside an order: the customer's balance and the margin grade.
#include <QString>
#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::orders {

// "Borç", "Alacak" and "Bakiye" of an account: the sums of its debit and credit movements
// (a negative sum counts as 0) and the absolute value of their difference.
struct CustomerBalance {
    double borc = 0;
    double alacak = 0;
    double bakiye = 0;
};

// The balance of the booking account (kayit_carikodu) from the ERP's movements (TBLCAHAR);
// all 0 when there are none. Throws db::DbError.
CustomerBalance readCustomerBalance(db::Database& db, const QString& kayitCariKodu);

// The grade "PUAN" of a margin in percent, upper bounds inclusive: m <= 0 "H", up to 5 "G",
// 10 "F", 15 "E", 20 "D", 25 "C", 30 "B", above 30 "A".
QString gradeForMargin(double margin);

// The margin grade of an order: m = (net - cost) * 100 / net over its lines, net = sum of
// netfiyat * miktar, cost = sum of the stock cards' ALIS_FIAT1 * miktar. An order whose net
// total is 0 (no lines, or only free lines) has no margin to speak of and is graded "H", the
// grade of a margin that is not positive. Throws db::DbError.
QString readMarginGrade(db::Database& db, int siparisNo);

} // namespace trelvanto::orders
