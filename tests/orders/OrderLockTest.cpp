// The lock dialog: locks and unlocks with the same password only, and locks that never touch a
// transferred order (the digest itself: tests/common/LockPasswordTest.cpp).
#include "orders/OrderLock.h"
#include "orders/OrderMessages.h"
#include "orders/OrdersFixture.h"

namespace trelvanto::orders_test {
namespace {

using namespace orders;

class OrderLockTest : public OrdersSiteTest {
protected:
    // The dialog works on the office's connection: on PostgreSQL the workstations' role, which
    // never reads the stored lock digest (the site compares it).
    LockOutcome tamam(int no, const QString& sifre, const QString& reason = {}) {
        // The dialog is given the order's current kilitli, which decides whether tamam() locks or
        // unlocks.
        const QString kilitli = orderValue(no, QStringLiteral("kilitli")).toString();
        OrderLock lock(office(), user, ui);
        return lock.tamam({no, kilitli, {}}, sifre, reason);
    }
};

TEST_P(OrderLockTest, LockAndUnlockWithTheSamePasswordOnly) {
    const int no = addOrder({});
    // The caption follows kilitli: H captions a lock and E an unlock.
    EXPECT_EQ((LockTarget{no, QStringLiteral("H"), {}}.caption()),
              QStringLiteral("Sipariş Kilitle"));
    EXPECT_EQ((LockTarget{no, QStringLiteral("E"), {}}.caption()),
              QStringLiteral("Sipariş Kilit Aç"));

    // An empty password only sends focus back to the password field: it shows no message and
    // changes nothing.
    EXPECT_EQ(tamam(no, QString()), LockOutcome::FocusPassword);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("H"));

    EXPECT_EQ(tamam(no, QStringLiteral("Kapat9"), QStringLiteral("Fiyat onayı")),
              LockOutcome::Locked);
    EXPECT_EQ(ui.lastMessage(), text::locked());
    EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("E"));
    EXPECT_EQ(orderValue(no, QStringLiteral("kilit_aciklama")).toString(),
              QStringLiteral("Fiyat onayı"));
    EXPECT_EQ(orderValue(no, QStringLiteral("kilit_kullanici")).toString(),
              QStringLiteral("OFIS1"));
    // The stored value must not contain the typed password in plain text.
    const QString stored = orderValue(no, QStringLiteral("kilit_sifre")).toString();
    EXPECT_FALSE(stored.contains(QLatin1String("Kapat9")));

    // Passwords are compared case-sensitively: the lowercase variant is refused and the order
    // stays locked.
    EXPECT_EQ(tamam(no, QStringLiteral("kapat9")), LockOutcome::WrongPassword);
    EXPECT_EQ(ui.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Caution, text::wrongPassword()}));
    EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("E"));

    EXPECT_EQ(tamam(no, QStringLiteral("Kapat9")), LockOutcome::Unlocked);
    EXPECT_EQ(ui.lastMessage(), text::unlocked());
    EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("H"));
    // Unlocking also clears the stored password.
    EXPECT_EQ(orderValue(no, QStringLiteral("kilit_sifre")).toString(), QString());
}

TEST_P(OrderLockTest, OnlyOrdersInTheQueueCanBeLocked) {
    const int transferred = addOrder({.onaylanmis = QStringLiteral("E")});
    // An order already transferred (E) cannot be locked, and its kilitli stays H.
    EXPECT_EQ(tamam(transferred, QStringLiteral("x")), LockOutcome::Refused);
    EXPECT_EQ(ui.lastMessage(), text::notWaitingNoLock());
    EXPECT_EQ(orderValue(transferred, QStringLiteral("kilitli")).toString(), QStringLiteral("H"));
}

TEST_P(OrderLockTest, OrderLockedByAnOlderSiteUnlocksWithItsPassword) {
    const int no = addOrder({.kilitli = QStringLiteral("E")});
    // The password is stored as plain text, the way an older site kept it. Unlocking still needs
    // an exact, case-sensitive match.
    db->exec(QStringLiteral("UPDATE tb_siparis SET kilit_sifre = 'Eski1'"));
    EXPECT_EQ(tamam(no, QStringLiteral("eski1")), LockOutcome::WrongPassword);
    EXPECT_EQ(tamam(no, QStringLiteral("Eski1")), LockOutcome::Unlocked);
}

// Runs each lock test on every backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, OrderLockTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::orders_test
