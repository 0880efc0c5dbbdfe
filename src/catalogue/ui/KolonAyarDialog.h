#pragma once
// TfrmKolonAyar ("Ayarlar"): the user's column settings. A group "Sizin Fiyatınız" with
// "Başlık Adı" (edtBaslik), "Çarpan" (numCarpan) and "İsk. Çarpan" (numIskCarpan), then one check
// box per display setting (object name "chk" + the setting's field) in the dialog's order; a
// locked setting's row is hidden. "Kaydet" (btnKaydet) writes the settings and accepts; a
// database error goes to the error hook and the dialog stays open. "İptal" (btnIptal) closes
// without writing. GUI thread only.
#include "catalogue/layout/ColumnSettings.h"

#include <QDialog>
#include <exception>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;

namespace trelvanto::catalogue::ui {

class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    // Reads the owner's row on construction (db::DbError propagates). `site` must outlive the
    // dialog.
    TfrmKolonAyar(db::Database& site, const layout::SettingsOwner& owner,
                  const shell::TProperties& properties, QWidget* parent = nullptr);

    // Where a failing "Kaydet" is reported; not set: the error is ignored and the dialog stays.
    std::function<void(const std::exception&)> errorCapture;

    // What the controls hold now, as "Kaydet" would write it.
    layout::ColumnSettings current() const;

    // Shows the user's own option "Yazarken Ara" (chkYazarkenAra), checked as given; hidden
    // until offered. What it holds is read back after "Kaydet"; the dialog stores nothing of it.
    void offerSearchAsYouType(bool checked);
    bool searchAsYouType() const;

private:
    void save();

    db::Database& site_;
    layout::SettingsOwner owner_;
    layout::ColumnSettingsForm form_;
    QLineEdit* edtBaslik_;
    QDoubleSpinBox* numCarpan_;
    QDoubleSpinBox* numIskCarpan_;
    std::vector<QCheckBox*> checks_;
    QCheckBox* chkYazarkenAra_;
};

} // namespace trelvanto::catalogue::ui
