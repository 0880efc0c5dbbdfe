#pragma once
// SiparisEkle(sStokkodu, sGonderimYeri): the one entry every add-to-basket place goes through
// (the catalogue grid, the basket grid, the follow list, the analysis pages). It loads the
// product into TStokBilgi, asks the product warning and the open-order question, refuses a zero
// list price, and shows the add-to-basket dialog, which writes the line (AddToBasketForm).
// GUI thread only; database errors propagate as db::DbError.
#include "basket/AddToBasketForm.h"

#include <functional>

namespace trelvanto::basket {

struct SiparisEkleServices {
    db::Database& db;
    const shell::TProgramUser& user;
    const shell::TProperties& properties;
    Interaction& interaction;
};

struct SiparisEkleSeams {
    // What the catalogue grid shows now; not set: every price and the first stock box shown.
    std::function<CatalogueColumnsShown()> catalogueColumns;
    // Shows the dialog modally over a set-up form; the dialog writes through form.confirm().
    // Not set: nothing is shown and nothing written.
    std::function<void(AddToBasketForm& form)> showDialog;
};

enum class SiparisEkleEnd {
    Declined,   // "Hayır" to the product warning or to the open-order question
    ZeroPrice,  // list price exactly 0 (also a product the site does not know)
    Written,    // the dialog wrote the line
    NotWritten, // the dialog was closed without writing
};

// Steps: code and origin into `info` and BilgiGetir (the previous product's facts are forgotten
// first, so an unknown code ends as a zero price); the warning UYARI asked as a question; with
// SiparisUyarisi the open quantity SiparisKontrol asked about when above 0; a list price of
// exactly 0 refused with zeroPriceMessage (a negative one is not); then the form's set-up and
// the dialog.
SiparisEkleEnd SiparisEkle(TStokBilgi& info, const QString& sStokkodu, const QString& sGonderimYeri,
                           const SiparisEkleServices& services, const SiparisEkleSeams& seams);

} // namespace trelvanto::basket
