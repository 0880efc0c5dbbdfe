#pragma once
// The order-line correction dialog TfrmSepetStokGuncel ("Stok Güncelleme") of the order detail:
// the product code and name, "Brüt Fiyatı", "Stok Bakiye" and "Koli Adedi" read-only; "Miktar"
// as a whole number, "İsk 1" … "İsk 6" as rates with up to 4 decimals (the six discounts disabled
// when the site forbids changing them); "Güncelle" writes the line
// (placement/OrderLineCorrection.h) and closes, accepted when the line was updated, rejected when
// it was rolled back; "İptal" closes without change. Controls: edtStokKodu, edtStokAdi,
// edtBrutFiyat, edtStokBakiye, edtKoliAdedi, edtMiktar, edtIsk1 … edtIsk6, btnGuncelle, btnIptal.
// GUI thread only.
#include "placement/OrderLineCorrection.h"

#include <QDialog>
#include <array>

class QDoubleSpinBox;
class QSpinBox;

namespace trelvanto::db {
class Row;
}

namespace trelvanto::placement::ui {

class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    // Filled from one line of the order's lines (inckeyno, stok_kodu, stok_adi, brutfiyat,
    // stok_bakiye, br1_payda, miktar, isk1 … isk6). The references must outlive the dialog.
    TfrmSepetStokGuncel(db::Database& site, Interaction& interaction, const db::Row& line,
                        bool discountsLocked, QWidget* parent = nullptr);

    // The values in the boxes.
    OrderLineEdit edit() const;
    // "Güncelle".
    void guncelle();

private:
    db::Database& site_;
    Interaction& interaction_;
    int inckeyno_ = 0;
    QSpinBox* miktar_ = nullptr;
    std::array<QDoubleSpinBox*, 6> isk_{};
};

} // namespace trelvanto::placement::ui
