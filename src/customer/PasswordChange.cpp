/*
 * Validates and applies a password change. Tamam checks the three boxes locally, then checks the
 * terminal range for customers, and only then calls ap_SifreDegistir, whose SONUC decides the
 * outcome. Every refusal goes through refuse. While Zorunlu is set, mayClose keeps the dialog
 * open, and only a successful Tamam clears it.
 */
#include "customer/PasswordChange.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::customer {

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

// Example: terminal 15 gives "Terminal 15 için ..." with 12 as the upper bound in the text.
QString terminalWithoutPasswordMessage(int terminal) {
    return QStringLiteral("Terminal %1 için şifre değiştirilemez. Müşteri şifreleri yalnızca 1 "
                          "ile %2 arasındaki terminaller için tutulur. Satıcınızı arayın.")
        .arg(terminal)
        .arg(kPasswordTerminals);
}

// Types 0, 3 and 4 count as customers; any other type, an unknown one included, counts as a
// representative.
bool hasTerminalPasswords(const shell::TProgramUser& user) {
    return user.KullaniciTipi == 0 || user.KullaniciTipi == 3 || user.KullaniciTipi == 4;
}

PasswordChange::PasswordChange(db::Database& site, const shell::TProgramUser& user,
                               Interaction& interaction)
    : site_(site), user_(user), interaction_(interaction) {}

// Shows the message as a caution and returns an unchanged result with the given focus.
PasswordChangeResult PasswordChange::refuse(const QString& message, PasswordBox focus) {
    interaction_.inform(MessageKind::Caution, message);
    return {false, focus};
}

PasswordChangeResult PasswordChange::Tamam(const QString& oldPassword, const QString& newPassword,
                                           const QString& confirmPassword) {
    // The checks stop at the first failure, and all three empty checks come before the
    // comparisons, so an empty new box and an empty repeat box report the new box.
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

    // ISPLASIYER is the inverse of hasTerminalPasswords: true for every non-customer type.
    const bool representative = !hasTerminalPasswords(user_);
    // Example: a customer on terminal 0 or 13 is refused before any database call; representatives
    // skip this check and send their terminal as it is.
    if (!representative && (user_.TerninalNo < 1 || user_.TerninalNo > kPasswordTerminals))
        return refuse(terminalWithoutPasswordMessage(user_.TerninalNo), PasswordBox::None);

    // The site checks the old password and stores the new one in one step; on PostgreSQL the
    // client's login never reads a stored password.
    const db::RecordSet answer = site_
                                     .call(QStringLiteral("ap_SifreDegistir"),
                                           {{QStringLiteral("ISPLASIYER"), representative},
                                            {QStringLiteral("KOD"), user_.KullaniciKodu},
                                            {QStringLiteral("TERMINAL"), user_.TerninalNo},
                                            {QStringLiteral("ESKI"), oldPassword},
                                            {QStringLiteral("YENI"), newPassword}})
                                     .rows;
    // No row, or a SONUC other than 1, is treated as a wrong old password.
    if (answer.isEmpty() || answer.row(0).toInt(QStringLiteral("SONUC")) != 1)
        return refuse(wrongOldPasswordMessage(), PasswordBox::Old);

    interaction_.inform(MessageKind::Positive, passwordChangedMessage());
    // Clearing Zorunlu here is what lets mayClose return true afterwards.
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
