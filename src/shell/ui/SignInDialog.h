#pragma once
// TfrmGirisEkrani, the modal sign-in dialog. It binds its controls to SignInForm, which holds
// every rule: what is shown, what one "Giriş" does, what closing stores.
//
// Object names: ImageLogo, lblVersiyon, lblTerminal, edtKullaniciKodu, edtKullaniciSifre,
// chkSifre ("Şifremi Hatırla"), chkLocal ("Local", sign-in mode 0 only), btnEvet ("Giriş",
// default), btnHayir ("Vazgeç"), lnkPortKontrol ("Port Kontrol"), lnkYardim ("Yardım").
//
// "Giriş" runs one attempt under the wait window and shows its message (a caution); a wrong
// password or an unreachable site keeps the dialog open, anything else closes it. exec() gives
// Accepted only when the session opened; the caller still checks SessionFlags::GirisYapildi,
// because a close requested while an attempt runs passes through. Every way of closing stores
// the boxes and the remembered password (SignInForm::close). GUI thread only.
#include "common/Interaction.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trelvanto::ui {
class TfrmPreloader;
}

namespace trelvanto::shell {

class SignInForm;
class TProperties;

class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    // `form`, `properties` and `interaction` must outlive the dialog; `waitWindow` may be null.
    // `portKontrol` opens the port-check dialog (none: the link does nothing).
    TfrmGirisEkrani(SignInForm& form, const TProperties& properties, Interaction& interaction,
                    ui::TfrmPreloader* waitWindow, std::function<void()> portKontrol = {},
                    QWidget* parent = nullptr);

    // Every close comes here: "Giriş" (Accepted) runs an attempt, the rest just close.
    void done(int result) override;

    // The picture shown when the web gives none: the brand on the name-bar gradient.
    QPixmap builtInPicture() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture();
    void startRemoteSupport();

    SignInForm& form_;
    const TProperties& properties_;
    Interaction& interaction_;
    ui::TfrmPreloader* waitWindow_;
    std::function<void()> portKontrol_;
    bool shown_ = false;

    QLabel* imageLogo_;
    QLabel* lblVersiyon_;
    QLabel* lblTerminal_;
    QLineEdit* edtKullaniciKodu_;
    QLineEdit* edtKullaniciSifre_;
    QCheckBox* chkSifre_;
    QCheckBox* chkLocal_;
    QPushButton* btnEvet_;
    QPushButton* btnHayir_;
};

} // namespace trelvanto::shell
