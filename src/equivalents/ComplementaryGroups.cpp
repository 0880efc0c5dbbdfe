/*
 * Reads and maintains complementary groups in tb_tamamlayici_urun and their members in
 * tb_tamamlayici_urundetay. Each function runs its SQL directly on the given Database, with named
 * placeholders, and opens no transaction of its own. The delete functions ask the user through
 * Interaction before writing. saveMember checks its input in a fixed order: a chosen group, a
 * non-empty code, an existing stock card, then no duplicate in the group. Only after all of these
 * pass does it write anything.
 */
#include "equivalents/ComplementaryGroups.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "equivalents/EquivalentMessages.h"

namespace trelvanto::equivalents {

db::RecordSet groupsOfStock(db::Database& db, const QString& stokKodu) {
    return db.query(QStringLiteral("select * from vw_tamamlayici_grupstok where "
                                   "stok_kodu=:stok_kodu ORDER BY aciklama, tamamlayici_id"),
                    {{QStringLiteral("stok_kodu"), stokKodu}});
}

QStringList groupMembers(db::Database& db, int tamamlayiciId) {
    QStringList codes;
    const db::RecordSet rows =
        db.query(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where "
                                "tamamlayici_id=:id ORDER BY inckeyno"),
                 {{QStringLiteral("id"), tamamlayiciId}});
    // The rows are already in the order they were added (ORDER BY inckeyno), and the codes keep
    // that order.
    for (const db::Row row : rows)
        codes.append(row.text(QStringLiteral("stok_kodu")));
    return codes;
}

db::RecordSet complementaryGroups(db::Database& db) {
    return db.query(QStringLiteral("SELECT tamamlayici_id, aciklama FROM tb_tamamlayici_urun "
                                   "ORDER BY aciklama, tamamlayici_id"));
}

db::RecordSet membersWithNames(db::Database& db, int tamamlayiciId) {
    return db.query(
        QStringLiteral("SELECT d.inckeyno, d.tamamlayici_id, d.stok_kodu, "
                       "COALESCE(s.STOK_ADI, '') AS stok_adi FROM tb_tamamlayici_urundetay d "
                       "LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu "
                       "WHERE d.tamamlayici_id = :tamamlayici_id ORDER BY d.inckeyno"),
        {{QStringLiteral("tamamlayici_id"), tamamlayiciId}});
}

std::optional<int> saveGroup(db::Database& db, std::optional<int> tamamlayiciId,
                             const QString& aciklama) {
    // A name of only spaces counts as empty. The name is stored untrimmed when it is accepted.
    if (aciklama.trimmed().isEmpty())
        return std::nullopt;
    if (tamamlayiciId) {
        db.exec(QStringLiteral("UPDATE tb_tamamlayici_urun SET aciklama = :aciklama "
                               "WHERE tamamlayici_id = :id"),
                {{QStringLiteral("aciklama"), aciklama}, {QStringLiteral("id"), *tamamlayiciId}});
        // The id that was passed in is returned as is; the count of updated rows is not looked at.
        return tamamlayiciId;
    }
    const db::RecordSet added =
        db.query(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama) "
                                "RETURNING tamamlayici_id"),
                 {{QStringLiteral("aciklama"), aciklama}});
    // RETURNING gives the id the database assigned to the new group, read from the single returned
    // row.
    return added.row(0).toInt(QStringLiteral("tamamlayici_id"));
}

bool deleteGroup(db::Database& db, Interaction& interaction, int tamamlayiciId) {
    // When the user says no, nothing is written and the result is false.
    if (!interaction.confirm(QString::fromUtf8(messages::kConfirmDelete)))
        return false;
    // The members go with their group (ON DELETE CASCADE).
    return db.exec(QStringLiteral("DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id = :id"),
                   {{QStringLiteral("id"), tamamlayiciId}}) > 0;
}

MemberSave saveMember(db::Database& db, Interaction& interaction, std::optional<int> tamamlayiciId,
                      std::optional<int> inckeyno, const QString& stokKodu) {
    if (!tamamlayiciId) {
        interaction.inform(MessageKind::Caution,
                           QString::fromUtf8(messages::kNoComplementaryGroup));
        return MemberSave::NoGroup;
    }
    // These checks return Refused silently. Only the missing-group case above shows a message.
    if (stokKodu.isEmpty())
        return MemberSave::Refused;
    // The code must name a row of tb_stoksabit.
    const bool known =
        !db.query(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"),
                  {{QStringLiteral("stok_kodu"), stokKodu}})
             .isEmpty();
    if (!known)
        return MemberSave::Refused;
    // The inckeyno <> :inckeyno condition leaves out the member being edited. Keeping a member's
    // own code is therefore not a duplicate: editing member 12 to the code it already has is
    // saved. A new member passes -1, so every row of the group is compared.
    const bool held =
        !db.query(QStringLiteral("SELECT inckeyno FROM tb_tamamlayici_urundetay WHERE "
                                 "tamamlayici_id = :id AND stok_kodu = :stok_kodu AND "
                                 "inckeyno <> :inckeyno"),
                  {{QStringLiteral("id"), *tamamlayiciId},
                   {QStringLiteral("stok_kodu"), stokKodu},
                   {QStringLiteral("inckeyno"), inckeyno.value_or(-1)}})
             .isEmpty();
    if (held)
        return MemberSave::Refused;
    if (inckeyno) {
        // The update finds the member by inckeyno alone; the group id is not part of the
        // condition.
        db.exec(QStringLiteral("UPDATE tb_tamamlayici_urundetay SET stok_kodu = :stok_kodu "
                               "WHERE inckeyno = :inckeyno"),
                {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("inckeyno"), *inckeyno}});
    } else {
        db.exec(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                               "VALUES (:id, :stok_kodu)"),
                {{QStringLiteral("id"), *tamamlayiciId}, {QStringLiteral("stok_kodu"), stokKodu}});
    }
    return MemberSave::Saved;
}

bool deleteMember(db::Database& db, Interaction& interaction, int inckeyno) {
    if (!interaction.confirm(QString::fromUtf8(messages::kConfirmDelete)))
        return false;
    // The result is false when no row had that key, for example when it was already deleted.
    return db.exec(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE inckeyno = :key"),
                   {{QStringLiteral("key"), inckeyno}}) > 0;
}

} // namespace trelvanto::equivalents
