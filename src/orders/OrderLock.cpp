#include "orders/OrderLock.h"

#include "common/Interaction.h"
#include "common/LockPassword.h"
#include "db/Database.h"
#include "orders/OrderMessages.h"
#include "orders/OrderStates.h"
#include "shell/ProgramUser.h"

namespace trelvanto::orders {

LockTarget LockTarget::fromRow(const db::Row& row) {
    LockTarget target;
    target.siparisNo = row.toInt(QStringLiteral("siparis_no"));
    target.kilitli = row.text(QStringLiteral("kilitli"));
    target.aciklama = row.text(QStringLiteral("KILIT_ACIKLAMA"));
    return target;
}

QString LockTarget::caption() const {
    return text::lockCaption(kilitli);
}

OrderLock::OrderLock(db::Database& site, const shell::TProgramUser& user, Interaction& interaction)
    : site_(site), user_(user), interaction_(interaction) {}

LockOutcome OrderLock::tamam(const LockTarget& target, const QString& sifre,
                             const QString& aciklama) {
    if (sifre.isEmpty())
        return LockOutcome::FocusPassword;
    if (target.locking()) {
        if (!lockOrder(site_, target.siparisNo, hashLockPassword(sifre), aciklama.left(150),
                       user_.KullaniciKodu)) {
            interaction_.inform(MessageKind::Caution, text::notWaitingNoLock());
            return LockOutcome::Refused;
        }
        interaction_.inform(MessageKind::Positive, text::locked());
        return LockOutcome::Locked;
    }
    const db::RecordSet stored = site_.query(
        QStringLiteral("SELECT kilit_sifre FROM tb_siparis WHERE siparis_no = :siparis_no AND "
                       "kilitli = 'E'"),
        {{QStringLiteral("siparis_no"), target.siparisNo}});
    if (stored.isEmpty())
        return LockOutcome::Refused; // unlocked by someone else meanwhile
    const QString digest = stored.row(0).text(QStringLiteral("kilit_sifre"));
    if (!lockPasswordMatches(sifre, digest)) {
        interaction_.inform(MessageKind::Caution, text::wrongPassword());
        return LockOutcome::WrongPassword;
    }
    if (!unlockOrder(site_, target.siparisNo, digest))
        return LockOutcome::Refused;
    interaction_.inform(MessageKind::Positive, text::unlocked());
    return LockOutcome::Unlocked;
}

} // namespace trelvanto::orders
