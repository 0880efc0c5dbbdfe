#pragma once
// Reading one order of this system as the detail and the transfer see it: the order record
// (the header joined with the customer card) and its lines (ap_SiparisDetayKalem).
#include "db/RecordSet.h"

#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::orders {

// The order record: ISKOSUL (1 when the customer card has a condition code), siparis_no,
// cari_kodu, cari_isim, tarih, plasiyermi, plasiyer_kodu, muhasebe_onay, kosul_kodu, ISNAKLIYE,
// kart_plasiyer_kodu, siparis_not, brut_toplam, iskonto, CARICARPAN, SUBE_KODU, DEPO_KODU,
// NAKLIYE_TUTAR, satir_isk, aratoplam, kdv, genel_toplam, vade, genel_isk1t..3t,
// genel_isk1o..3o, kayit_carikodu, SEVKTIPI, SEVKFIRMA, and the state columns onaylanmis and
// kilitli. None when the order or its customer card does not exist. Throws db::DbError.
std::optional<db::Row> readOrderRecord(db::Database& db, int siparisNo);

// The order's lines in their order (ap_SiparisDetayKalem). Throws db::DbError.
db::RecordSet readOrderLines(db::Database& db, int siparisNo);

} // namespace trelvanto::orders
