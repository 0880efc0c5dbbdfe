#pragma once
// TfrmNetsisSifre, "Şifrenizi giriniz..": the password gate of "Cari Hareket". Shows the user
// code in "Kullanıcı Adı" (read only) and asks for "Şifre" (masked). "Tamam" checks it
// (accounts/StatementGate.h): no account or a wrong password keeps the dialog open, the latter
// with the caution "Gridiğiniz bilgiler yanlış tekrar deneyiniz.."; a match accepts the dialog.
// GUI thread only.
#include <QDialog>
#include <functional>

class QLineEdit;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::accounts::ui {

class TfrmNetsisSifre : public QDialog {
    Q_OBJECT
public:
    TfrmNetsisSifre(db::Database& site, Interaction& interaction, QString userCode, int terminal,
                    QWidget* parent = nullptr);

private:
    void tamam();

    db::Database& site_;
    Interaction& interaction_;
    QString userCode_;
    int terminal_;
    QLineEdit* password_;
};

} // namespace trelvanto::accounts::ui
