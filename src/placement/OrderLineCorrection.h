#pragma once
// The order-line correction ("Stok Güncelleme", TfrmSepetStokGuncel) used by the order detail:
// quantity and the six line discounts of one tb_siparisdetay line, as whole numbers.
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
    std::array<int, 6> isk{}; // "İsk 1" … "İsk 6"
};

// "Güncelle": begins a transaction unless one is open, updates miktar and ISK1 … ISK6 of the
// line, and its netfiyat to the cascade of brutfiyat under the new rates as the ERP works it
// out (erp/ErpArithmetic.h), and commits; on any error rolls back and shows the caution
// text::correctionFailed(). True when the line was updated. The caller reloads the lines and the
// totals.
bool guncelle(db::Database& site, const OrderLineEdit& edit, Interaction& interaction);

} // namespace trelvanto::placement
