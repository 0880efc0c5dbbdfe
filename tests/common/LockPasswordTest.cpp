// The lock password of an order as the site keeps it: a salted digest that fits the column and
// is compared exactly; a password an older site wrote in the clear still opens its lock.
#include "common/LockPassword.h"

#include <gtest/gtest.h>

using namespace trelvanto;

namespace {

TEST(LockPassword, DigestFitsTheColumnAndComparesExactly) {
    const QString stored = hashLockPassword(QStringLiteral("Gizli.42"));
    EXPECT_LE(stored.size(), 50);
    EXPECT_TRUE(stored.startsWith(QLatin1String("p1$")));
    EXPECT_FALSE(stored.contains(QLatin1String("Gizli")));
    EXPECT_NE(stored, hashLockPassword(QStringLiteral("Gizli.42"))); // fresh salt each time
    EXPECT_TRUE(lockPasswordMatches(QStringLiteral("Gizli.42"), stored));
    for (const char* wrong : {"gizli.42", "GIZLI.42", "Gizli.4", "Gizli.42 ", ""})
        EXPECT_FALSE(lockPasswordMatches(QString::fromLatin1(wrong), stored)) << wrong;
    const QByteArray salt("123456789");
    EXPECT_EQ(hashLockPassword(QStringLiteral("1234"), salt),
              hashLockPassword(QStringLiteral("1234"), salt));
    // An older site's password in the clear still opens its lock, exactly.
    EXPECT_TRUE(lockPasswordMatches(QStringLiteral("1234"), QStringLiteral("1234")));
    EXPECT_FALSE(lockPasswordMatches(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_FALSE(lockPasswordMatches(QString(), QString()));
}

} // namespace
