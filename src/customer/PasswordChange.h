#pragma once
// Changing one's own password: the rules of the dialog TfrmUserPasswordChange ("Şifre
// Değiştirme"). Representatives and office users keep one password per sign-in code
// (tb_plasiyer.sifre); a customer keeps one per terminal (TB_CARISABIT.sifre1 to sifre12). The
// site's ap_SifreDegistir checks the old password and stores the new one (on PostgreSQL inside the
// owner's function: the client never reads a stored password). The password changed is always the
// one the user signed in with: the signed-in code KullaniciKodu, on the user's terminal TerninalNo.
//
// Database errors are not caught here: they go to the caller's error capture.
// GUI thread only: the site connection belongs to the main thread.
#include <QString>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::customer {

// The terminals that have a password column.
inline constexpr int kPasswordTerminals = 12;

// The dialog's boxes, for the focus after a refusal.
enum class PasswordBox { None, Old, New, Confirm };

struct PasswordChangeResult {
    bool changed = false;                  // the new password is stored: the dialog closes
    PasswordBox focus = PasswordBox::None; // where the focus goes after a refusal
};

QString emptyPasswordMessage();     // "Şifre Boş Bırakılamaz"
QString passwordMismatchMessage();  // "Şifreler Uyuşmuyor...."
QString samePasswordMessage();      // "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."
QString wrongOldPasswordMessage();  // "Eski şifreniz doğru değil. Tekrar deneyiniz..."
QString passwordChangedMessage();   // "Şifreniz başarıyla değiştirildi...."
QString passwordMandatoryMessage(); // "İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."
// The refusal for a customer terminal without a password column (outside 1 to 12).
QString terminalWithoutPasswordMessage(int terminal);

// Customers (types 0, 3 and 4) keep their passwords per terminal; every other type is a
// representative's account.
bool hasTerminalPasswords(const shell::TProgramUser& user);

class PasswordChange {
public:
    // `site`, `user` and `interaction` must outlive this object.
    PasswordChange(db::Database& site, const shell::TProgramUser& user, Interaction& interaction);

    // The mandatory mode: set by the opener before showing; cleared by a successful change.
    bool Zorunlu = false;

    // "Tamam". Refusals, in this order, each a caution that stops the rest:
    //  1. old empty, 2. new empty, 3. repeat empty: "Şifre Boş Bırakılamaz" (focus on that box);
    //  4. repeat differs from new: "Şifreler Uyuşmuyor...." (focus on the repeat);
    //  5. new equals old: "Aynı Şifreyi koyamazsınız..." (focus on the new box);
    //  none of these reads the database;
    //  6. a customer on a terminal outside 1..12: terminalWithoutPasswordMessage (nothing read);
    //  7. ap_SifreDegistir refuses (the old password is wrong, the account is gone or its password
    //     changed meanwhile): "Eski şifreniz doğru değil..." (focus on the old box).
    // Otherwise the new password is stored, "Şifreniz başarıyla
    // değiştirildi...." is shown (positive), Zorunlu is cleared and the result says changed.
    // Throws db::DbError.
    PasswordChangeResult Tamam(const QString& oldPassword, const QString& newPassword,
                               const QString& confirmPassword);

    // "İptal" and the close box: true when the dialog may close. In the mandatory mode it may not:
    // "İlk şifreyi kesinlikle değiştirmeniz gerekiyor..." is shown (caution) and the result is
    // false.
    bool mayClose();

private:
    PasswordChangeResult refuse(const QString& message, PasswordBox focus);

    db::Database& site_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
};

} // namespace trelvanto::customer
