// Version 10: room for the salted password form. Passwords are stored as bcrypt (60 characters,
// common/PasswordDigest.h); the older 32-digit MD5 digests stay until their owner next signs in.
// SQLite does not enforce the declared length, so only PostgreSQL changes.
#include "db/Database.h"
#include "site/schema/Migrations.h"

#include <QStringList>

namespace trelvanto::site {

Migration passwordFormsMigration() {
    return {10, "şifre biçimi", [](db::Database& db) {
                if (db.backend() != db::Backend::PostgreSQL)
                    return;
                QStringList customer;
                for (int terminal = 1; terminal <= 12; ++terminal)
                    customer.append(
                        QStringLiteral("ALTER COLUMN sifre%1 TYPE VARCHAR(100)").arg(terminal));
                db.exec(QStringLiteral("ALTER TABLE TB_CARISABIT ") + customer.join(u','));
                db.exec(QStringLiteral("ALTER TABLE tb_plasiyer ALTER COLUMN sifre TYPE "
                                       "VARCHAR(100)"));
            }};
}

} // namespace trelvanto::site
