#pragma once
// The office's order approval list (page "Sipariş Onay") without its widgets: the list's rows,
// its columns, and what "Sipariş Aç" and "Kilitle / Aç" do with the focused row.
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <optional>
#include <vector>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::orders {

// "EXEC ap_BekleyenSiparis :KILIT": KILIT "H" when "Kilitliler Gelmesin" is checked (locked
// orders left out), no value otherwise. Throws db::DbError.
db::RecordSet loadApprovalList(db::Database& site, bool kilitlilerGelmesin);

// The grid's columns in their order, with "Kilit" as a picture for "E", "Tutar" as
// ",0.00;-,0.00" and "İşlem Durumu" as its state texts; "Sebep" is hidden (the hint of "Kilit").
std::vector<grid::ColumnSpec> approvalColumns();
// The footer: the count of orders under "Sipariş No" and the sum of "Tutar" ("###,##0.00").
std::vector<grid::FooterSummary> approvalSummaries();
// The hint of the "Kilit" cell: the lock reason.
QString lockHint(const db::Row& row);

// "Sipariş Aç" (and a double-click) on the focused row: none when the list has no rows or no
// row is focused; the caution "Sipariş Kilitlenmiş işlem yapamazsınız..." and none when the
// row's kilitli is not "H"; else the order number for the detail window.
std::optional<int> orderToOpen(const db::RecordSet& rows, int focusedRow, Interaction& interaction);

} // namespace trelvanto::orders
