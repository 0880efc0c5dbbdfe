/*
 * Backs the dialog that moves basket lines to another customer. The current customer comes from
 * the signed-in user, customerName checks a typed code against TB_CARISABIT, and degistir
 * validates the code, asks for confirmation, then calls ap_SepetCariDegisim. The user is held by
 * reference and read at each call, while the scope is fixed when the object is built.
 */
#include "basket/BasketTransfer.h"

#include "basket/BasketMessages.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::basket {

BasketTransfer::BasketTransfer(db::Database& db, const shell::TProgramUser& user,
                               Interaction& interaction, BasketScope scope)
    : db_(db), user_(user), interaction_(interaction), scope_(scope) {}

QString BasketTransfer::currentCode() const {
    return user_.CariKodu;
}

QString BasketTransfer::currentName() const {
    return user_.Cariisim;
}

std::optional<QString> BasketTransfer::customerName(const QString& code) {
    // The code is trimmed, so " C001 " looks up "C001".
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString sql = QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE "
                                 "CARI_KOD=:CARIKOD");
    db::Params params{{QStringLiteral("CARIKOD"), trimmed}};
    // Only a non-blank CariPlasiyerKodu narrows the look-up; without one, any customer code in the
    // table is accepted.
    if (!user_.CariPlasiyerKodu.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND PLASIYER_KODU =:PLASIYERKODU");
        params.set(QStringLiteral("PLASIYERKODU"), user_.CariPlasiyerKodu);
    }
    const db::RecordSet rows = db_.query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    // Only the first row's CARI_ISIM is used.
    return rows.row(0).text(QStringLiteral("CARI_ISIM"));
}

QStringList BasketTransfer::lookupRestrictions() const {
    return user_.PlasiyerCariKisit;
}

BasketTransfer::End BasketTransfer::degistir(const QString& newCode) {
    const QString code = newCode.trimmed();
    // The cheap checks run first; customerName then repeats the query, so the new code passes the
    // same representative limit as when leaving the code box.
    if (code.isEmpty() || code == user_.CariKodu || !customerName(code)) {
        interaction_.inform(MessageKind::Caution, text::newCustomerRequired());
        return End::Refused;
    }
    if (!interaction_.confirm(text::transferQuestion()))
        return End::NotConfirmed;
    // The user's own KullaniciKodu goes as PLASIYERKODU; TumSepet is true only for
    // BasketScope::All.
    db_.call(QStringLiteral("ap_SepetCariDegisim"),
             {{QStringLiteral("EskiCariKod"), user_.CariKodu},
              {QStringLiteral("YeniCariKod"), code},
              {QStringLiteral("PLASIYERKODU"), user_.KullaniciKodu},
              {QStringLiteral("TumSepet"), scope_ == BasketScope::All}});
    return End::Moved;
}

} // namespace trelvanto::basket
