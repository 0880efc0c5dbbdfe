// The stored password forms: new passwords salted and slow, older MD5 digests still recognised.
#include "common/PasswordDigest.h"

using namespace trelvanto;

namespace {

TEST(PasswordForms, NewHashesAreSaltedAndMatchOnlyTheirPassword) {
    const QString password = QStringLiteral("Şifre-ğüİ 1");
    const QString first = passwordHash(password);
    const QString second = passwordHash(password);
    EXPECT_TRUE(first.startsWith(QLatin1String("$2a$10$")));
    EXPECT_EQ(first.size(), 60);
    EXPECT_NE(first, second) << "every hash has its own salt";
    EXPECT_FALSE(isLegacyDigest(first));
    EXPECT_TRUE(passwordMatches(first, password));
    EXPECT_TRUE(passwordMatches(second, password));
    EXPECT_FALSE(passwordMatches(first, QStringLiteral("şifre-ğüİ 1")));
    EXPECT_FALSE(passwordMatches(first, QString()));
}

TEST(PasswordForms, OldDigestsMatchInEitherCaseAndNothingElseDoes) {
    const QString digest = passwordDigest(QStringLiteral("gizli2"));
    const struct {
        QString stored;
        QString password;
        bool matches;
    } cases[] = {
        {digest, QStringLiteral("gizli2"), true},
        {digest.toLower(), QStringLiteral("gizli2"), true},
        {QStringLiteral(" ") + digest + QStringLiteral(" "), QStringLiteral("gizli2"), true},
        {digest, QStringLiteral("gizli3"), false},
        {digest, digest, false}, // the digest itself is no password
        {QString(), QString(), false},
        {QString(), QStringLiteral("gizli2"), false},
        {QStringLiteral("gizli2"), QStringLiteral("gizli2"), false}, // plain text is no form
        {QStringLiteral("$2a$10$bozuk"), QStringLiteral("gizli2"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passwordMatches(c.stored, c.password), c.matches) << c.stored.toStdString();
    EXPECT_TRUE(isLegacyDigest(digest));
    EXPECT_TRUE(isLegacyDigest(digest.toLower()));
    EXPECT_FALSE(isLegacyDigest(digest.left(31) + u'G'));
}

} // namespace
