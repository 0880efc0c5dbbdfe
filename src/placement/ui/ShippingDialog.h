#pragma once
// The shipping dialog ("Sipariş Bilgi") shown before an order is saved. Controls: cmbSevkTipi
// (the methods, editable when there are none), grpBakiyeTakibi with rdoBakiyeVar "BAKİYE
// TAKİBİ VAR" and rdoBakiyeYok "BAKİYE TAKİBİ YAPILMASIN", edtSonSiparis "Son sipariş" and
// edtAciklama "Açıklama" (read-only), btnTamam "Tamam", btnIptal "İptal". The decisions are
// placement/ShippingDialogModel.h.
#include "placement/ShippingDialogModel.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace trelvanto {
class Interaction;
}

namespace trelvanto::placement::ui {

class ShippingDialog : public QDialog {
    Q_OBJECT
public:
    // The model holds the methods already loaded.
    ShippingDialog(const ShippingDialogModel& model, Interaction& interaction,
                   QWidget* parent = nullptr);

    // The choice after "Tamam"; nullopt before or after "İptal".
    const std::optional<ShippingChoice>& choice() const { return choice_; }

    // "Tamam": a refused choice shows the caution and keeps the dialog open.
    void tamam();

private:
    void methodChosen(int index);

    const ShippingDialogModel& model_;
    Interaction& interaction_;
    QComboBox* methods_;
    QGroupBox* bakiye_;
    QRadioButton* bakiyeVar_;
    QRadioButton* bakiyeYok_;
    QLineEdit* sonSiparis_;
    QLineEdit* aciklama_;
    std::optional<ShippingChoice> choice_;
};

} // namespace trelvanto::placement::ui
