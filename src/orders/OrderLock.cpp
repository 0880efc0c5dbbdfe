/*
 * Carries out the lock dialog's confirm step. An empty password returns at once without touching
 * the database; otherwise one of two site procedures runs, chosen by whether the target is being
 * locked or unlocked. The procedure's answer is read from the SONUC column of its first row, a
 * message is shown through the Interaction port, and the answer is mapped to a LockOutcome the
 * dialog acts on.
 */
#include "orders/OrderLock.h"

#include "common/Interaction.h"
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

namespace {

int answerOf(const db::ProcResult& result) {
    // A result without rows counts as answer 0.
    return result.rows.isEmpty() ? 0 : result.rows.row(0).toInt(QStringLiteral("SONUC"));
}

} // namespace

OrderLock::OrderLock(db::Database& site, const shell::TProgramUser& user, Interaction& interaction)
    : site_(site), user_(user), interaction_(interaction) {}

LockOutcome OrderLock::tamam(const LockTarget& target, const QString& sifre,
                             const QString& aciklama) {
    if (sifre.isEmpty())
        return LockOutcome::FocusPassword;
    // The site keeps the password as a digest and compares it itself (ap_SiparisKilitle,
    // ap_SiparisKilitAc); on PostgreSQL the client never reads the stored digest.
    const db::Params order{{QStringLiteral("SIPARISNO"), target.siparisNo},
                           {QStringLiteral("SIFRE"), sifre}};
    // Locking sends a copy of the order parameters plus the reason, cut to 150 characters, and the
    // user code; any answer other than 1 is refused with the queue message.
    if (target.locking()) {
        db::Params lock = order;
        lock.set(QStringLiteral("ACIKLAMA"), aciklama.left(150));
        lock.set(QStringLiteral("KULLANICI"), user_.KullaniciKodu);
        if (answerOf(site_.call(QStringLiteral("ap_SiparisKilitle"), lock)) != 1) {
            interaction_.inform(MessageKind::Caution, text::notWaitingNoLock());
            return LockOutcome::Refused;
        }
        interaction_.inform(MessageKind::Positive, text::locked());
        return LockOutcome::Locked;
    }
    // Unlocking reads three cases: 0 is refused without a message, 1 is a wrong password, and any
    // other value means the lock was removed.
    const int unlocked = answerOf(site_.call(QStringLiteral("ap_SiparisKilitAc"), order));
    if (unlocked == 0)
        return LockOutcome::Refused; // unlocked by someone else meanwhile
    if (unlocked == 1) {
        interaction_.inform(MessageKind::Caution, text::wrongPassword());
        return LockOutcome::WrongPassword;
    }
    interaction_.inform(MessageKind::Positive, text::unlocked());
    return LockOutcome::Unlocked;
}

} // namespace trelvanto::orders
