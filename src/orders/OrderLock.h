#pragma once
// The lock dialog TfrmSiparisKilit, opened from the approval list for the focused order: locks
// an order with a password and a reason, or unlocks it with the same password. The password is
// kept only as a salted digest (common/LockPassword.h) and never shown.
#include "orders/OrderCommand.h"

#include <QString>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
class Row;
} // namespace trelvanto::db
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::orders {

// What the dialog is opened with, from the list's focused row.
struct LockTarget {
    int siparisNo = 0;
    QString kilitli;  // "H" or "E"
    QString aciklama; // KILIT_ACIKLAMA, into the box "Kilit Sebebi" (at most 150 characters)

    static LockTarget fromRow(const db::Row& row);
    bool locking() const { return kilitli != QLatin1String("E"); }
    QString caption() const; // "Sipariş Kilitle" / "Sipariş Kilit Aç"
};

enum class LockOutcome {
    FocusPassword, // empty password: focus on "Şifre", the dialog stays open
    WrongPassword, // "Girdiğiniz şifre hatalı" shown; focus on "Şifre", the dialog stays open
    Locked,        // "Sipariş İşleme Kilitlenmiştir.." shown; the list is reopened
    Unlocked,      // "Sipariş Kilidi Açılmıştır.." shown; the list is reopened
    Refused,       // the order left the queue or changed meanwhile: nothing changed (message
                   // shown when there is one to give); the list is reopened
};

class OrderLock {
public:
    // The references must outlive the object. GUI thread (the connection's thread).
    OrderLock(db::Database& site, const shell::TProgramUser& user, Interaction& interaction);

    // "Tamam". Throws db::DbError.
    LockOutcome tamam(const LockTarget& target, const QString& sifre, const QString& aciklama);

private:
    db::Database& site_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
};

} // namespace trelvanto::orders
