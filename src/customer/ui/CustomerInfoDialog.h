#pragma once
// TfrmMusteriBilgi ("Müşteri Bilgileri"): the customer acted for in four read-only boxes,
// "Müşteri Ünvanı" (edtMusteriUnvani), "Müşteri Adresi" (edtMusteriAdresi), "İl / İlçe"
// (edtIlIlce) and "Telefon" (edtTelefon); "Tamam" (btnTamam) closes it. GUI thread only.
#include <QDialog>

namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::customer::ui {

class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    // Shows what `user` holds now; the dialog keeps no reference to it.
    explicit TfrmMusteriBilgi(const shell::TProgramUser& user, QWidget* parent = nullptr);

    // actMusteriBilgileri: shows the dialog modally over `mainWindow`.
    static void showModal(const shell::TProgramUser& user, QWidget* mainWindow);
};

} // namespace trelvanto::customer::ui
