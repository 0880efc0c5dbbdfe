#pragma once
// The quantity rules on basket lines, whatever way they came into the basket (the add-to-basket
// dialog, the follow list, an order balance, a re-order, a file): the quantity must be a multiple
// of the product's minimum (rules::isMinimumMultiple) and the product's list price must not be
// exactly 0 (the add-to-basket entry refuses such a product). A basket line that breaks one is
// marked in the basket (the column KURAL) and keeps the order from being placed until it is
// fixed ("Miktar Değiştir") or deleted. The site switches this off with TB_AYARLAR.
// SEPET_KURAL_DENETIM 'H', which keeps the basket as it was (no marker, no refusal).
// GUI thread (the site connection's thread); database errors propagate as db::DbError.
#include "db/RecordSet.h"

#include <QString>
#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::basket {

// The marker column added to the basket's rows: the breach's text, "" for a sound line.
inline constexpr auto kRuleField = "KURAL";

enum class RuleBreach { None, ZeroPrice, NotMultiple };

// A zero list price first (nothing can be ordered at 0), then the minimum multiple.
RuleBreach ruleBreach(double quantity, double minimum, double listPrice);
// "Fiyatı sıfır" / "Minimum 3 adedin katı değil"; "" for None.
QString ruleBreachText(RuleBreach breach, double minimum);

// Whether the site checks the rules: every value of SEPET_KURAL_DENETIM but 'H' (also a missing
// settings row).
bool quantityRulesEnforced(db::Database& db);

// ap_Sepet's rows with the column KURAL appended: each line's breach text from its miktar,
// BR1_PAYDA and Liste_fiat; "" everywhere when `enforced` is false.
db::RecordSet withRuleMarkers(const db::RecordSet& basketRows, bool enforced);

// "Sipariş Gönder" over marked rows: the ticked lines (sp_onay 1) with a marker refuse the order
// with a Turkish message naming each (code and breach); nullopt when none does.
std::optional<QString> placementRefusal(const db::RecordSet& markedRows);

} // namespace trelvanto::basket
