#pragma once
// The customer's order lists on the order page: the waiting orders ("Onaylanmamış Siparişler"),
// the transferred ones ("Onaylanmış Siparişler"), each with the lines of every listed order, the
// open balances of the customer's ERP order lines ("Sipariş Bakiyeleri"), and copying a placed
// order back into the basket ("Sipariş içeriğini sepete ekle"). Columns are declared here as
// data; the widgets in basket/ui show them. GUI thread (the site connection's thread); database
// errors propagate as db::DbError.
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <QDate>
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

// Which orders a list shows: tb_siparis.onaylanmis.
enum class OrderListKind {
    Waiting,     // "H": "Onaylanmamış Siparişler"
    Transferred, // "E": "Onaylanmış Siparişler"
};
QString onayOf(OrderListKind kind); // "H" / "E"

struct OrderListData {
    db::RecordSet orders; // ap_Siparis
    db::RecordSet lines;  // ap_SiparisDetay; empty when the lines query did not run
    bool linesLoaded = false;
};

// The order query, then, only when it returned rows, the lines query with the same customer and
// state.
OrderListData loadOrderList(db::Database& db, const QString& cariKodu, OrderListKind kind);

// The lines of one order among the loaded ones (the detail grid follows the focused order).
db::RecordSet linesOfOrder(const db::RecordSet& lines, int siparisNo);

std::vector<grid::ColumnSpec> orderColumns(OrderListKind kind);
std::vector<grid::ColumnSpec> orderLineColumns(OrderListKind kind);

enum class CopyOrderEnd {
    NotConfirmed, // "Hayır": nothing happens
    Copied,       // the lines written (none when there was no order); the positive message shown
};

// "Sipariş içeriğini sepete ekle": asks "Siparişin içeriğini sepete tekrar eklensin mi?"; on
// "Evet" and with a focused order (none when the list is empty), ap_SiparisToSepet adds its lines
// to the basket with the user's columns and the row owner; then, order or not, the positive
// message "Siparişin tüm kalemleri sepete eklendi".
CopyOrderEnd copyOrderToBasket(db::Database& db, const shell::TProgramUser& user,
                               Interaction& interaction, std::optional<int> siparisNo);

// --- "Sipariş Bakiyeleri" ---
// The default range: 1 January of the previous year to 31 December of the current year.
QDate defaultBalanceStart(const QDate& today);
QDate defaultBalanceEnd(const QDate& today);
// ap_MSiparisBak for the customer acted for.
db::RecordSet loadOrderBalances(db::Database& db, const QString& cariKodu, const QDate& from,
                                const QDate& to);
// The columns; "Bakiye" (STOK_BAKIYE) hidden, "Stok Durumu" with the state pictures.
std::vector<grid::ColumnSpec> balanceColumns();

// Fields the pages refer to.
namespace orderfield {
inline constexpr auto SiparisNo = "siparis_no";
inline constexpr auto StokKodu = "stok_kodu";
inline constexpr auto StokAdi = "stok_adi";
inline constexpr auto Muadil = "muadil";
inline constexpr auto MuadilKod = "muadil_kod";
inline constexpr auto FisNo = "FISNO";
inline constexpr auto KalanMik = "KALANMIK";
} // namespace orderfield

} // namespace trelvanto::basket
