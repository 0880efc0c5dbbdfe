#pragma once
// "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" of the order-balance list "Sipariş
// Bakiyeleri": the open balance of an ERP order line goes into the basket of the customer acted
// for, and the cancellation of that balance is recorded (TB_SIPARISBAKIYEISLEM, 'IPTAL', open).
// GUI thread only; database errors propagate as db::DbError and change nothing.
#include <QString>
#include <optional>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::basket {

// The focused row of the balance list.
struct OrderBalanceRow {
    QString stokKodu;    // stok_kodu
    QString fisNo;       // FISNO: the ERP order number
    double kalanMik = 0; // KALANMIK: what is still open
};

enum class BalanceToBasketEnd {
    AlreadyInBasket, // caution "Bu ürün daha önce sepete eklenmiş.."; nothing written
    NotConfirmed,    // "Hayır", or the list is closed or empty
    Added,           // the request and the basket line written; positive message shown
};

// `row` is empty when the balance list is not open or has no rows. The product already in the
// basket of the customer acted for ends with the caution; otherwise the question is asked, and on
// "Evet" (with a row) the cancellation request (today's date from `clock`, owner as for the
// add-to-basket dialog, the user's terminal) and the basket line (the open quantity, no discount,
// note "Sipariş Bakiyeden", no special price) are written in one transaction. A line of the
// product that another user adds meanwhile makes the whole step end as AlreadyInBasket.
BalanceToBasketEnd orderBalanceToBasket(db::Database& db, const shell::TProgramUser& user,
                                        Interaction& interaction, const Clock& clock,
                                        const std::optional<OrderBalanceRow>& row);

} // namespace trelvanto::basket
