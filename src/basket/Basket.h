#pragma once
// The basket of the customer acted for (the basket page): reading it through ap_Sepet with its
// totals, ticking lines, "Tümünü Seç", deleting a line or the basket, and the check the main
// window makes before closing. Questions go through the Interaction port. GUI thread only (the
// site connection's thread); database errors propagate as db::DbError.
#include "db/Params.h"
#include "db/RecordSet.h"

#include <QString>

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

// "Kullanıcı Sepeti": the lines the user wrote last from this terminal; "Tüm Sepet": every line
// of the customer acted for.
enum class BasketScope { User, All };

// The totals under the grid ("Alt Toplamlar"): over the ticked lines of the scope.
struct BasketTotals {
    double brutTutar = 0; // "Brüt Tutar"  @BRUTTUTAR
    double satirIsk = 0;  // hidden        @SATIRISK (line discounts)
    double toplamIsk = 0; // "İskonto"     @TOPLAMISK
    double kdv = 0;       // "KDV"         @KDV
    double araToplam() const { return brutTutar - toplamIsk; }         // "Ara Toplam"
    double genelToplam() const { return brutTutar - toplamIsk + kdv; } // "Genel Toplam"
    bool operator==(const BasketTotals&) const = default;
};

struct BasketContents {
    db::RecordSet rows;  // the columns of ap_Sepet
    BasketTotals totals; // all 0 for an empty basket
};

class Basket {
public:
    // The references must outlive the object.
    Basket(db::Database& db, const shell::TProgramUser& user, Interaction& interaction);

    // actSepetOpen: "EXEC ap_Sepet" for the customer acted for and the user's columns, TUMU for
    // the whole basket; with no rows the totals are 0. The rows carry the quantity rules'
    // marker KURAL (QuantityRules.h).
    BasketContents open(BasketScope scope);

    // Posting a tick of "Onay": sp_onay of the line whose inckeyno is `inckeyno`.
    void postTick(int inckeyno, bool ticked);

    // "Tümünü Seç" checked (ticked true) or unchecked: every line of the scope gets the tick.
    // Nothing happens when the basket shows no rows (`shownRows` 0). Returns the lines changed.
    int tickAll(bool ticked, BasketScope scope, int shownRows);

    // "Satır Sil": asks deleteLineQuestion; on "Evet" ap_SepetDeleteID. True when deleted.
    bool satirSil(int inckeyno);

    // "Tüm Sepeti Sil": only when the basket shows rows; asks deleteBasketQuestion; on "Evet"
    // ap_SepetDelete for the scope (every line of it, ticked or not). True when deleted.
    bool tumSepetiSil(BasketScope scope, int shownRows);

    // The check before closing: whether the whole basket of the customer acted for has lines.
    bool hasItems();

private:
    db::Params scopeParams(BasketScope scope) const;

    db::Database& db_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
};

// The caption of the "Tümünü Seç" box for its state: "Tümünü Seç" checked, "Tümünü Boşalt" not.
QString tickAllCaption(bool checked);

} // namespace trelvanto::basket
