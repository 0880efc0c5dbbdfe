#pragma once
// The quick order from a file ("Dosyadan Sipariş"): the lines of a file (QuickOrderFile.h) matched
// to products and priced for the customer acted for in bulk (ap_DosyadanSiparis, one call per
// file or per edited code), shown with their problems, fixed or dropped by the user, and added to
// the basket under the add-to-basket rules:
//   * the quantity a whole number from 1 to 1 000 000 and a multiple of the minimum;
//   * no product with a list price of exactly 0;
//   * box completion offered per line (the dialog's rule, rules::offersBoxCompletion), taken
//     when the user ticks it: the quantity is completed to whole boxes;
//   * a product already in the basket takes the file's quantity in place of its own and keeps its
//     pocket discount, note and special price (as the dialog updates a line); the same product on
//     several lines of the file is added once with the quantities summed.
// Everything is written in one transaction through the basket's line writer, or nothing is.
// GUI thread (the site connection's thread); database errors propagate as db::DbError.
#include "basket/QuickOrderFile.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::basket {

// A product a code of the file stands for, priced for the customer acted for.
struct QuickOrderProduct {
    QString stokKodu;
    QString stokAdi;
    QString ureticiKodu;
    QString marka;
    QString birim;        // OLCU_BR1
    QString stokDurum;    // the main store's state code
    QString eslesme;      // how it was found: "STOK", "URETICI", "OEM"
    double minimum = 0;   // BR1_PAYDA
    double koliAdedi = 0; // BR2_PAYDA
    double listeFiat = 0;
    double netFiat = 0;
    double kdvliNetFiat = 0;
};

enum class LineProblem {
    None,
    NoQuantity,  // "Miktar yok"
    BadQuantity, // not a whole number from 1 to 1 000 000
    Unknown,     // no product has the code
    Several,     // more than one product has it: the user writes the stock code
    ZeroPrice,   // list price exactly 0
    NotMultiple, // not a multiple of the minimum
};

struct QuickOrderLine {
    int row = 0; // the file's row
    QString code;
    QString quantityText;
    std::optional<double> quantity;
    std::vector<QuickOrderProduct> matches;
    bool included = true;     // "Al": the user drops a line by unticking it
    bool completeBox = false; // "Koliye Tamamla", only where box completion is offered
    double inBasket = 0;      // the quantity of the product in the basket now, 0 when none

    // The product when exactly one matches.
    const QuickOrderProduct* product() const;
    LineProblem problem() const;
    // A Turkish text of the problem ("" for none); Several names the products.
    QString problemText() const;
    bool boxOffered() const;
    // What is written: the quantity, completed to whole boxes when that was ticked.
    double storedQuantity() const;
};

class QuickOrder {
public:
    // The references must outlive the object.
    QuickOrder(db::Database& db, const shell::TProgramUser& user, Interaction& interaction);

    // Reads the file and previews its lines. A file that cannot be read shows its Turkish
    // message (caution), keeps the lines there were and answers false.
    bool load(const QString& path);
    // Previews lines already read: every code matched and priced in one call.
    void preview(const FileContents& contents);

    const std::vector<QuickOrderLine>& lines() const { return lines_; }
    // Edits of one line by its index: a new code is matched and priced again.
    void setCode(int index, const QString& code);
    void setQuantity(int index, const QString& text);
    void setIncluded(int index, bool included);
    void setCompleteBox(int index, bool complete);
    // Unticks every line with a problem; the number of lines dropped.
    int dropProblemLines();

    int includedCount() const;
    int problemCount() const; // included lines with a problem

    struct Added {
        int inserted = 0; // new basket lines
        int updated = 0;  // lines of products that were in the basket
    };
    // "Sepete Ekle": refuses (caution, nothing written) when no customer is acted for (a
    // representative who has chosen none), when nothing is included or an included line has a
    // problem; otherwise writes every included line in one transaction and shows
    // the positive message "<n> ürün sepete eklendi.".
    std::optional<Added> addToBasket();

private:
    // ap_DosyadanSiparis for the codes: the products of each code.
    QHash<QString, std::vector<QuickOrderProduct>> match(const QStringList& codes);
    void refreshBasketQuantities();

    db::Database& db_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    std::vector<QuickOrderLine> lines_;
};

} // namespace trelvanto::basket
