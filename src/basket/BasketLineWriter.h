#pragma once
// Writing one basket line (tb_sepet): the insert and the update every add-to-basket path uses.
//
// A customer has at most one line per product (the table's unique key), also when two users add
// the same product for the same customer at the same moment: the insert merges into a line that
// appeared meanwhile, adding its quantity to the one there, so no second line is made and no
// quantity is lost. Each write is one statement (atomic on its own); a conflict with another
// session is retried. GUI thread (the site connection's thread); throws db::DbError.
#include <QString>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::basket {

struct BasketLine {
    QString cariKodu; // the customer the basket belongs to
    QString stokKodu;
    double miktar = 0;
    QString plasiyermi;   // "E" representative, "H" customer: who writes the line
    QString plasiyerKodu; // the writer's representative code, "" for customers
    int terminalNo = 0;
    double cepIsk = 0;
    QString kayitId; // the row owner (rules::rowOwner)
    QString spNot;
    double ozelFiyat = 0;

    // A line of `stokKodu` for the customer acted for, written by `user`: the customer, the
    // writer's columns and the owner filled; no discount, note or special price.
    static BasketLine byUser(const shell::TProgramUser& user, const QString& stokKodu,
                             double miktar);
};

// Inserts the line. A line of the same customer and product that is there already (added by
// someone else meanwhile) keeps its key and sp_onay, takes this line's quantity on top of its
// own, and passes to this writer with this line's discount, note and special price.
void insertBasketLine(db::Database& db, const BasketLine& line);

// Updates the line `inckeyno`: the quantity replaced, the writer's columns, discount, note and
// special price set ("the row passes to the user who changed it last"); true. A line deleted
// meanwhile is inserted again as by insertBasketLine; false.
bool updateBasketLine(db::Database& db, int inckeyno, const BasketLine& line);

} // namespace trelvanto::basket
