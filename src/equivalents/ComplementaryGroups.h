#pragma once
// Complementary groups (products bought together): the groups of one product, the members of a
// group for the complementary search, and the office's maintenance of groups and members.
// Refusals of the maintenance are silent, as the grids' refused saves: the caller keeps the row
// in editing. GUI thread (the site connection's thread); database errors propagate as
// db::DbError.
#include "db/RecordSet.h"

#include <QStringList>
#include <optional>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::equivalents {

// The group list of a product: vw_tamamlayici_grupstok rows of `stokKodu` (stok_kodu,
// tamamlayici_id, aciklama), by name.
db::RecordSet groupsOfStock(db::Database& db, const QString& stokKodu);
// The members' stock codes of a group, in the order they were added.
QStringList groupMembers(db::Database& db, int tamamlayiciId);

// --- maintenance ---
// Every group (tamamlayici_id, aciklama), by name.
db::RecordSet complementaryGroups(db::Database& db);
// The members of a group: inckeyno, tamamlayici_id, stok_kodu and the card's name stok_adi
// ("" when the code names no card), in the order they were added.
db::RecordSet membersWithNames(db::Database& db, int tamamlayiciId);

// Saves a group's name: a new group when `tamamlayiciId` is empty, else a rename. An empty (or
// blank) name is refused: nothing written, nullopt. Returns the group's id.
std::optional<int> saveGroup(db::Database& db, std::optional<int> tamamlayiciId,
                             const QString& aciklama);
// Asks "Kayıt silinecek eminmisiniz...."; on yes deletes the group with its members. True when
// deleted.
bool deleteGroup(db::Database& db, Interaction& interaction, int tamamlayiciId);

enum class MemberSave {
    Saved,
    NoGroup, // no saved group chosen: caution "Tamamlayıcı Grubunu tanımlamalısınız..."
    Refused, // empty code, a code that names no stock card, or one the group holds already
};
// Saves a member of the group `tamamlayiciId` (nullopt: no group chosen, or a new group not yet
// saved): a new member when `inckeyno` is empty, else the member's code changed.
MemberSave saveMember(db::Database& db, Interaction& interaction, std::optional<int> tamamlayiciId,
                      std::optional<int> inckeyno, const QString& stokKodu);
// Asks "Kayıt silinecek eminmisiniz...."; on yes deletes the member. True when deleted.
bool deleteMember(db::Database& db, Interaction& interaction, int inckeyno);

} // namespace trelvanto::equivalents
