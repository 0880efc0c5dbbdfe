#pragma once
// The office's maintenance of the equivalence groups (TB_STOKSABIT.MUADILID, 0 = none): the
// list of stock cards to choose from, making the chosen cards one new group, and taking cards
// out of their group. GUI thread (the site connection's thread); database errors propagate as
// db::DbError.
#include "db/RecordSet.h"

#include <QStringList>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::equivalents {

// ap_HizliStok: the cards for the quick text, the brand and the "Muadil id" text (columns in
// site/procedures/EquivalentProcedures.h).
db::RecordSet hizliStok(db::Database& db, const QString& metin, const QString& marka,
                        const QString& muadilId);

// Puts every card of `stokKodlari` into one new group, numbered the current highest group plus
// one, and returns that number (0 when the list is empty: nothing is written). Cards leave their
// old groups; the other members of those stay where they are. The number is taken and used in
// one write transaction that allocators pass one at a time, so two users creating groups at the
// same moment never get the same number.
int makeEquivalent(db::Database& db, const QStringList& stokKodlari);

// Takes every card of `stokKodlari` out of its group (MUADILID 0), in one transaction.
void removeFromEquivalents(db::Database& db, const QStringList& stokKodlari);

} // namespace trelvanto::equivalents
