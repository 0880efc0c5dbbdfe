#pragma once
// The order-line correction ("Stok Güncelleme", TfrmSepetStokGuncel) used by the order detail:
// quantity (a whole number) and the six line discounts of one tb_siparisdetay line, each rate to
// 4 decimals as the ERP keeps them (a line placed with an added rate such as 14.9999 keeps its
// price when it is saved unchanged).
#include <QString>
#include <array>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::placement {

struct OrderLineEdit {
    int inckeyno = 0;
    int miktar = 0;
    std::array<double, 6> isk{}; // "İsk 1" … "İsk 6", percent, taken to 4 decimals
};

// "Güncelle": begins a transaction unless one is open, takes the line's order when it is still
// in the office's queue (waiting 'H' or failed 'X'), updates miktar and ISK1 … ISK6 of the
// line, and its netfiyat to the cascade of brutfiyat under the new rates as the ERP works it
// out (erp/ErpArithmetic.h), and commits. A transferred or deleted order (or a line that is
// gone) changes nothing and shows the caution orders::text::notWaitingNoChange(); on any error
// it rolls back and shows the caution text::correctionFailed(). True only when the line was
// updated. The caller reloads the lines and the totals.
bool guncelle(db::Database& site, const OrderLineEdit& edit, Interaction& interaction);

} // namespace trelvanto::placement
