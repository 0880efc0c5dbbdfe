#pragma once
// The control sheet of a waybill, "S İ P A R İ Ş  K O N T R O L  F İ Ş İ": the waybill's
// customer block, date, print time, sales representative and the orders it serves, one row per
// line (stock code, quantity, name, brand, line note, the main store's balance before the
// waybill, shelf) ordered by shelf, and the notes ACIK4, ACIK8, ACIK9, ACIK10. Content only: it
// is rendered by accounts/ui/ReportPrinter (A4, "Sayfa N / M"). No widgets.
#include "accounts/AccountReports.h"

#include <QDateTime>
#include <optional>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::waybills {

inline constexpr auto kControlSheetTitle = u"S İ P A R İ Ş  K O N T R O L  F İ Ş İ";

// Reads the waybill (kind '3') of that number and customer over the ERP company's connection.
// Without it: the caution "Sipariş bulunamadı tekrar kontrol ediniz..." and nullopt. Variables:
// FATIRS_NO, CARI_KODU, CARI_ISIM, CARI_ADRES, CARI_ILILCE, CARI_TEL, TARIH, PLASIYER_KODU,
// ACIK4, ACIK8, ACIK9, ACIK10, SiparisNumaralari (each order number preceded by one space).
// Throws db::DbError.
std::optional<accounts::ReportDocument> controlSheet(db::Database& erp, const QString& number,
                                                     const QString& customer,
                                                     const QDateTime& printedAt,
                                                     Interaction& interaction);

} // namespace trelvanto::waybills
