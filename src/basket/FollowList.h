#pragma once
// The follow list (TB_STOKTAKIPLISTESI): products a customer waits for, with the quantity
// wanted. Adding a product ("Takip Listesine Ekle"), the check for followed products back in
// stock ("Takip Listesi Gelenler"), moving ticked arrivals into the basket, the list of the
// customer acted for ("Takip Edilecek Stok Listesi") with its "Satır Sil", and the lists of all
// customers of a representative ("Takip Listesi Kontrol").
//
// Every row a user touches is addressed by its key and by the customer acted for, so a key of
// another customer changes nothing. GUI thread (the site connection's thread); database errors
// propagate as db::DbError and leave everything as it was.
#include "db/Params.h"
#include "db/RecordSet.h"
#include "pages/PageSpec.h"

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

// Fields of the follow-list results.
namespace follow {
inline constexpr auto IncKeyNo = "INCKEYNO";
inline constexpr auto StokKodu = "STOK_KODU";
inline constexpr auto StokAdi = "STOK_ADI";
inline constexpr auto Miktar = "MIKTAR";
inline constexpr auto StokDurum = "STOK_DURUM";
inline constexpr auto Onay = "onay";
} // namespace follow

enum class FollowAddEnd {
    AlreadyFollowed, // caution "Daha önce Takip listesine eklemişsiniz."; nothing written
    Added,           // one row written
    NothingWritten,  // a quantity of 0 (or less)
};

// "Takibe Ekle": a product the customer follows already ends with the caution (also when another
// user adds it at the same moment: the table keeps one row per customer and product); otherwise
// a quantity above 0 writes the row, 0 writes nothing.
FollowAddEnd addToFollowList(db::Database& db, Interaction& interaction, const QString& cariKodu,
                             const QString& stokKodu, int miktar);

// The back-in-stock query: the customer's followed products whose stock state is "1VAR" or
// "2KRT", with their key, code, name, quantity, state, tick, brand and maker's code; oldest
// entry first.
db::RecordSet followArrivals(db::Database& db, const QString& cariKodu);

// Posts a tick of "Takip Listesi Gelenler" into the row's onay column (1 ticked, 0 not).
void postFollowTick(db::Database& db, const QString& cariKodu, int inckeyno, bool ticked);

enum class FollowMoveEnd {
    NothingTicked, // caution "Sepete ekleme istediğiniz satırları Onaylamalısınız..."
    Moved,         // positive "Takip listesindeki ürünler sepete eklendi..."
};

// "Sepete Ekle" over the dialog's rows with their ticks (onay): every ticked row becomes a basket
// line of the customer acted for, written by `user` (the followed quantity, no discount, note or
// special price, the owner as the add-to-basket dialog sets it) and leaves the follow list; all
// of them in one transaction. A product in the basket already takes the quantity on top of its
// line (one line per customer and product). A row another user moved or deleted meanwhile is
// skipped. Unticked rows stay.
FollowMoveEnd moveArrivalsToBasket(db::Database& db, const shell::TProgramUser& user,
                                   Interaction& interaction, const db::RecordSet& rows);

// "Takip Edilecek Stok Listesi": ap_TakipListesi for the customer acted for.
db::RecordSet followList(db::Database& db, const QString& cariKodu);

// "Satır Sil": asks "Satır silinecek eminmisiniz..."; on "Evet" deletes the row of the customer
// acted for; true when the question was confirmed.
bool deleteFollowRow(db::Database& db, Interaction& interaction, const QString& cariKodu,
                     int inckeyno);

// "Takip Listesi Kontrol": ap_TakipListesiTum with the user's CariPlasiyerKodu, NULL (every
// representative) when that is empty.
db::Params allFollowListsParams(const shell::TProgramUser& user);
// The page tabTakipListesiKontrol: "Yenile" (btnTakipKontrolYenile) runs ap_TakipListesiTum into
// grdTakipListesiKontrol.
pages::PageSpec followListControlPage();

} // namespace trelvanto::basket
