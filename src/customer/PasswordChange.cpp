#include "customer/PasswordChange.h"

#include "common/Interaction.h"
#include "common/PasswordDigest.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

#include <optional>

namespace trelvanto::customer {

namespace {

// Where one user's password lives: the statements that read and write it, both over :KOD.
struct PasswordColumn {
    QString read;  // one column, one row at most
    QString write; // :SIFRE the new digest, :OKUNAN the digest read before
};

PasswordColumn representativeColumn() {
    return {QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:KOD"),
            QStringLiteral("update tb_plasiyer set sifre=:SIFRE where plasiyer_giris_kodu=:KOD "
                           "and sifre=:OKUNAN")};
}

// `terminal` is checked to be 1..kPasswordTerminals before the column is named after it.
PasswordColumn customerColumn(int terminal) {
    const QString column = QStringLiteral("sifre") + QString::number(terminal);
    return {QStringLiteral("select %1 from tb_carisabit where cari_kod=:KOD").arg(column),
            QStringLiteral("update tb_carisabit set %1=:SIFRE where cari_kod=:KOD and %1=:OKUNAN")
                .arg(column)};
}

} // namespace

QString emptyPasswordMessage() {
    return QStringLiteral("Şifre Boş Bırakılamaz");
}

QString passwordMismatchMessage() {
    return QStringLiteral("Şifreler Uyuşmuyor....");
}

QString samePasswordMessage() {
    return QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...");
}

QString wrongOldPasswordMessage() {
    return QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");
}

QString passwordChangedMessage() {
    return QStringLiteral("Şifreniz başarıyla değiştirildi....");
}

QString passwordMandatoryMessage() {
    return QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
}

QString terminalWithoutPasswordMessage(int terminal) {
    return QStringLiteral("Terminal %1 için şifre değiştirilemez. Müşteri şifreleri yalnızca 1 "
                          "ile %2 arasındaki terminaller için tutulur. Satıcınızı arayın.")
        .arg(terminal)
        .arg(kPasswordTerminals);
}

bool hasTerminalPasswords(const shell::TProgramUser& user) {
    return user.KullaniciTipi == 0 || user.KullaniciTipi == 3 || user.KullaniciTipi == 4;
}

PasswordChange::PasswordChange(db::Database& site, const shell::TProgramUser& user,
                               Interaction& interaction)
    : site_(site), user_(user), interaction_(interaction) {}

PasswordChangeResult PasswordChange::refuse(const QString& message, PasswordBox focus) {
    interaction_.inform(MessageKind::Caution, message);
    return {false, focus};
}

PasswordChangeResult PasswordChange::Tamam(const QString& oldPassword, const QString& newPassword,
                                           const QString& confirmPassword) {
    if (oldPassword.isEmpty())
        return refuse(emptyPasswordMessage(), PasswordBox::Old);
    if (newPassword.isEmpty())
        return refuse(emptyPasswordMessage(), PasswordBox::New);
    if (confirmPassword.isEmpty())
        return refuse(emptyPasswordMessage(), PasswordBox::Confirm);
    if (confirmPassword != newPassword)
        return refuse(passwordMismatchMessage(), PasswordBox::Confirm);
    if (newPassword == oldPassword)
        return refuse(samePasswordMessage(), PasswordBox::New);

    std::optional<PasswordColumn> column;
    if (!hasTerminalPasswords(user_)) {
        column = representativeColumn();
    } else if (user_.TerninalNo >= 1 && user_.TerninalNo <= kPasswordTerminals) {
        column = customerColumn(user_.TerninalNo);
    } else {
        return refuse(terminalWithoutPasswordMessage(user_.TerninalNo), PasswordBox::None);
    }

    const db::Params key{{QStringLiteral("KOD"), user_.KullaniciKodu}};
    const db::RecordSet stored = site_.query(column->read, key);
    const QVariant storedDigest = stored.isEmpty() ? QVariant() : stored.at(0, 0);
    if (storedDigest.isNull() || !passwordMatches(storedDigest.toString(), oldPassword))
        return refuse(wrongOldPasswordMessage(), PasswordBox::Old);

    db::Params write = key;
    write.set(QStringLiteral("SIFRE"), passwordHash(newPassword));
    write.set(QStringLiteral("OKUNAN"), storedDigest.toString());
    if (site_.exec(column->write, write) != 1)
        return refuse(wrongOldPasswordMessage(), PasswordBox::Old);

    interaction_.inform(MessageKind::Positive, passwordChangedMessage());
    Zorunlu = false;
    return {true, PasswordBox::None};
}

bool PasswordChange::mayClose() {
    if (!Zorunlu)
        return true;
    interaction_.inform(MessageKind::Caution, passwordMandatoryMessage());
    return false;
}

} // namespace trelvanto::customer
