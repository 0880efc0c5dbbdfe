#pragma once
// "Sepette seçili ürünleri Farklı Cariye Aktarma": the dialog that moves the ticked basket lines
// to another customer. It binds to BasketTransfer, which decides and writes. GUI thread only.
//
// Controls: edtSepetCariKod and edtSepetCariIsim ("Sepet Cari Bilgileri", read-only);
// edtYeniCariKod, btnCariRehber ("...") and edtYeniCariIsim ("Değiştirilecek Cari Bilgiler");
// btnDegistir ("Değiştir", default) and btnIptal ("İptal").
#include "basket/BasketTransfer.h"
#include "customer/CustomerChoice.h"

#include <QDialog>
#include <exception>
#include <functional>

class QLineEdit;

namespace trelvanto::basket::ui {

class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    // `transfer` must outlive the dialog. `lookup` serves the "..." button (rbCari with the
    // user's restriction lines); empty: the button does nothing.
    TfrmSepetCariDegistirme(BasketTransfer& transfer, customer::CustomerLookup lookup,
                            QWidget* parent = nullptr);

    // Database errors of the dialog; not set: a warning with the error text.
    std::function<void(const std::exception&)> errorCapture;

    // Leaving the code box: the new customer's name, or the focus stays in the box.
    void lookUpName();
    // "Değiştir".
    void degistir();

private:
    void report(const std::exception& error);

    BasketTransfer& transfer_;
    customer::CustomerLookup lookup_;
    QLineEdit* code_;
    QLineEdit* name_;
};

} // namespace trelvanto::basket::ui
