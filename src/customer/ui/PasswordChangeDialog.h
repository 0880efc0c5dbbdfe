#pragma once
// TfrmUserPasswordChange ("Şifre Değiştirme"): a tool window of 340 by 142 pixels, centred on and
// coloured like the main window, with the boxes edtOldPassword ("Eski Şifre"), edtNewPassword
// ("Yeni Şifre") and edtConfirmPassword ("Şifre Tekrarı"), all masked with "*", and the buttons
// btnTamam ("Tamam") and btnIptal ("İptal"). Enter moves the focus to the next control; the old
// password box has the focus when the dialog opens. The rules live in customer/PasswordChange.h.
//
// In the mandatory mode (Zorunlu) "İptal", Esc and the close box keep the dialog open with the
// caution "İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."; only a successful change closes
// it. exec() gives Accepted exactly when the password was changed. GUI thread only.
#include "customer/CommandErrors.h"
#include "customer/PasswordChange.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace trelvanto::customer::ui {

class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    static constexpr int DialogWidth = 340;
    static constexpr int DialogHeight = 142;

    // `site`, `user` and `interaction` must outlive the dialog. A database error during "Tamam"
    // goes to `errorCapture` and leaves the dialog open.
    TfrmUserPasswordChange(db::Database& site, const shell::TProgramUser& user,
                           Interaction& interaction, ErrorCapture errorCapture = {},
                           QWidget* parent = nullptr);

    // The mandatory mode; set before showing.
    void setZorunlu(bool on) { logic_.Zorunlu = on; }
    bool zorunlu() const { return logic_.Zorunlu; }

    // Every close comes here: Accepted only from a successful "Tamam", anything else only when
    // the mandatory mode allows it.
    void done(int result) override;

    // The toolbar's "Şifre değiştir" (mandatory false) and the start-up's mandatory change:
    // shows the dialog modally over `mainWindow`; true when the password was changed.
    static bool run(db::Database& site, const shell::TProgramUser& user, Interaction& interaction,
                    bool mandatory, QWidget* mainWindow, ErrorCapture errorCapture = {});

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tamam();

    PasswordChange logic_;
    Interaction& interaction_;
    ErrorCapture errorCapture_;
    bool changed_ = false;
    QLineEdit* edtOldPassword_;
    QLineEdit* edtNewPassword_;
    QLineEdit* edtConfirmPassword_;
    QPushButton* btnTamam_;
    QPushButton* btnIptal_;
};

} // namespace trelvanto::customer::ui
