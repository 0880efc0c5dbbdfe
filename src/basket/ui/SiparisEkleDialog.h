#pragma once
// TfrmSiparisEkle ("Sipariş Ekle"): the add-to-basket dialog. It binds its controls to an
// AddToBasketForm that has been set up, shows what the form decided and confirms through it;
// every rule and message lives in the form. Borderless with a thin edge; dragging its background
// moves it. GUI thread only.
//
// Controls: lblBaslik, lblStokKodu, edtStokKodu, edtStokAdi, lblListeFiat/edtListeFiat,
// lblNetFiat/edtNetFiat, lblKdvliNetFiyat/edtKdvliNetFiyat, lblDepo1..3 with cmbStokDurum,
// cmbStokDurum1, cmbStokDurum2, lblFabrika/cmbFabrika, edtMinSiparis ("Min.Sip. Adedi"),
// pnlKoli with edtKoliAdedi ("Koli Adedi"), edtMiktar ("Miktar"), edtCepIsk ("Cep İskonto"),
// edtFiyat ("Fiyat"), edtOzelFiyat ("Özel Fiyat"), edtNot ("Not"), edtPuan ("Puan"),
// edtPuanDeger ("Puan Degeri"), btnResim, btnSepeteEkle (default), btnIptal (Escape); for a
// product out of stock with equivalents in stock, pnlStoktakiMuadiller with grdStoktakiMuadiller
// and btnMuadilEkle ("Muadili Sepete Ekle").
#include "basket/AddToBasketForm.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace trelvanto::catalogue::ui {
class CatalogueIcons;
}

namespace trelvanto::basket::ui {

class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    // `form` must be set up and outlive the dialog.
    explicit TfrmSiparisEkle(AddToBasketForm& form, QWidget* parent = nullptr);
    ~TfrmSiparisEkle() override;

    // The picture viewer for the product (code, name); not set: there is no "Resim" button.
    std::function<void(const QString& code, const QString& name)> openPictures;
    // A database error while writing; the dialog stays open. Not set: shown as a warning.
    std::function<void(const std::exception&)> errorCapture;

    // "Sepete Ekle" / "Sepeti Güncelle": the controls into the form, the checks and the write;
    // closes with Accepted once written.
    void confirm();

    // The stock code of the in-stock equivalent the user chose ("Muadili Sepete Ekle" or a
    // double-click in grdStoktakiMuadiller, shown for a product out of stock); the dialog then
    // closes without writing. Empty when none was chosen.
    const QString& chosenEquivalent() const { return chosenEquivalent_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void build();
    void buildEquivalents(QWidget* frame, QVBoxLayout* page);
    void fill();
    void readValues();
    void focusField(FormField field);

    AddToBasketForm& form_;
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    QLabel* heading_ = nullptr;
    QLabel* stockCodeLabel_ = nullptr;
    QSpinBox* miktar_ = nullptr;
    QDoubleSpinBox* cepIsk_ = nullptr;
    QDoubleSpinBox* fiyat_ = nullptr;
    QDoubleSpinBox* ozelFiyat_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* picture_ = nullptr;
    bool pictureWanted_ = false;
    QString chosenEquivalent_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

} // namespace trelvanto::basket::ui
