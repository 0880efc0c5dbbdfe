#pragma once
// The add-to-basket dialog TfrmSiparisEkle as logic: what its set-up shows, the values it edits,
// the pocket discount and price kept in step, and the confirmation that checks the rules in
// order and writes exactly one basket line. The dialog only binds its controls to this form and
// shows what it decides. GUI thread only; database errors propagate as db::DbError.
#include "basket/StokBilgi.h"
#include "db/RecordSet.h"

#include <QString>
#include <array>
#include <optional>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
class TProperties;
} // namespace trelvanto::shell
namespace trelvanto::catalogue::layout {
class ResultGridLayout;
}

namespace trelvanto::basket {

// What the catalogue grid shows; the dialog's prices, stock boxes and factory box follow it.
struct CatalogueColumnsShown {
    bool listPrice = true;
    bool netPrice = true;
    bool vatNetPrice = true;
    // The second and third stock boxes (index 1 and 2) with their store labels: shown when the
    // catalogue's stock state or balance column of that store is. Index 0 is always shown.
    std::array<bool, 3> stores{true, false, false};
    std::array<QString, 3> storeCaptions; // the captions of the catalogue's state columns
    bool factoryColumn = false;
    QString factoryCaption;

    static CatalogueColumnsShown from(const catalogue::layout::ResultGridLayout& grid);
};

// The caption of a stock state in the dialog's boxes ("1VAR" "Var", ..., "3MAL" none); empty for
// a code outside the table, which selects no entry.
QString stockStateCaption(const QString& code);
// Whether the code is one of the seven stock states.
bool isStockState(const QString& code);

// What the dialog shows after its set-up.
struct AddToBasketView {
    QString heading;        // "Sepete Ürün Ekleme", or "Siparişi Güncelle" for a basket line
    QString confirmCaption; // "Sepete Ekle", or "Sepeti Güncelle"
    QString stockCodeLabel; // "Stok Kodu  :", with the discount limit "Stok Kodu  : (10)"
    bool listPriceVisible = true;
    bool netPriceVisible = true;
    bool vatNetPriceVisible = true;
    std::array<QString, 3> stockStates; // the three state codes
    std::array<bool, 3> storeVisible{true, false, false};
    std::array<QString, 3> storeCaptions; // store labels
    bool factorySelected = false;         // the factory value is 1
    bool factoryVisible = false;
    QString factoryCaption;
    bool puanVisible = false;      // "Puan"
    bool puanDegerVisible = false; // "Puan Degeri"
    bool noteVisible = false;      // "Not"
    bool ozelFiyatVisible = false; // "Özel Fiyat"
    bool discountVisible = false;  // "Cep İskonto" and "Fiyat"
    bool boxPanelVisible = false;  // "Koli Adedi"
    bool pictureVisible = false;   // the picture button
    bool mainStateRed = false;     // the main store is "5YOK": its box red with white text
    bool quantityRed = false;      // updating a basket line: the quantity red with white text
    // The main store is "5YOK": the product's equivalents that are in stock (main store balance
    // above 0), priced for the customer (the columns of ap_MuadilStok), offered in one click.
    db::RecordSet inStockEquivalents;
};

// The fields the user edits.
enum class FormField { Quantity, Discount, Price, SpecialPrice, Note };

struct AddToBasketValues {
    double miktar = 0;    // whole number, 0 .. 1 000 000
    double cepIsk = 0;    // pocket discount percent, 2 decimals
    double fiyat = 0;     // the price after the pocket discount
    double ozelFiyat = 0; // special unit price
    QString note;         // at most kNoteLength characters
};

inline constexpr int kNoteLength = 35;
inline constexpr double kMaxQuantity = 1000000;

class AddToBasketForm {
public:
    // The references must outlive the form. `info` carries the product (BilgiGetir done).
    AddToBasketForm(TStokBilgi& info, db::Database& db, const shell::TProgramUser& user,
                    const shell::TProperties& properties, Interaction& interaction);

    // The set-up on showing, in the dialog's order: visibility by the catalogue's columns, the
    // factory box, points, note and special price by settings and rights, SepetKotrol (which may
    // show the "kullanıcı tarafından" notice), the values from the basket line, the default
    // quantity (the minimum with MinSiparisGelsin, else 0; a basket line's own quantity), the
    // box panel, picture button and colours, the pocket discount for representatives with the
    // right CepIsk on a product with a limit, and the resulting price. A product out of stock
    // ("5YOK") gets its in-stock equivalents.
    const AddToBasketView& setUp(const CatalogueColumnsShown& columns);

    const AddToBasketView& view() const { return view_; }
    const TStokBilgi& info() const { return info_; }
    AddToBasketValues values;

    // Leaving "Cep İskonto": the price follows the discount.
    void discountEdited();
    // Leaving "Fiyat": the discount follows the price (kept as it is for a net price of 0).
    void priceEdited();

    struct Outcome {
        bool written = false;
        std::optional<FormField> focus; // where the focus goes when refused
        double storedQuantity = 0;      // what was written
    };
    // "Sepete Ekle": quantity above 0 (else focus, no message), minimum multiple, pocket discount
    // limit (only with CepIskKisit), then the box question decided on the entered quantity, then
    // the write: an insert for a new product, else an update of the basket line. A refused check
    // writes nothing and keeps the values.
    Outcome confirm();
    // Whether a confirmation has written the line (the dialog closes then).
    bool wasWritten() const { return written_; }

private:
    TStokBilgi& info_;
    db::Database& db_;
    const shell::TProgramUser& user_;
    const shell::TProperties& properties_;
    Interaction& interaction_;
    AddToBasketView view_;
    bool written_ = false;
};

} // namespace trelvanto::basket
