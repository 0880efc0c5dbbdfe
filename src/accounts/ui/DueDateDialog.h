#pragma once
// TFrmVade ("Vade Tarihi Hesaplama"), the average due-date calculator opened modally by the
// side-toolbar button "Ortalama Vade Hesabı". Inputs dtBazTarihi ("Baz Tarihi"), dtVadeTarihi
// ("Vade Tarihi") and edtTutar ("Tutar"); read-only results edtOrtGun ("Ort. Gün"), edtOrtVade
// ("Ort Vade") and edtToplam ("Toplam"); the grid grdVade with its context menu item
// mmSatirSil ("Satır Sil"); the buttons btnBazTarihDegistir ("Baz Tarih Değiştir"), btnTemizle
// ("Temizle") and btnKapat ("Kapat"). Enter moves the focus to the next field; leaving "Tutar"
// adds a line. The rules live in accounts/DueDateCalculator.h; nothing is stored. GUI thread.
#include "accounts/DueDateCalculator.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QAction;

namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::accounts::ui {

class TFrmVade : public QDialog {
    Q_OBJECT
public:
    // `clock` must outlive the dialog.
    explicit TFrmVade(const Clock& clock, QWidget* parent = nullptr);

    const DueDateCalculator& calculator() const { return calculator_; }

    // The toolbar command: creates the tool, shows it modally and frees it.
    static void run(const Clock& clock, QWidget* mainWindow);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tutarExit();
    void bazTarihiExit();
    void bazTarihDegistir();
    void temizle();
    void satirSil();
    void resetEntry();
    void showResults();
    void focusLater(QWidget* widget);

    const Clock& clock_;
    DueDateCalculator calculator_;
    QDateEdit* dtBazTarihi_;
    QDateEdit* dtVadeTarihi_;
    QLineEdit* edtTutar_;
    QLineEdit* edtOrtGun_;
    QLineEdit* edtOrtVade_;
    QLineEdit* edtToplam_;
    grid::ui::GridView* grdVade_;
    QAction* mmSatirSil_;
    QPushButton* btnBazTarihDegistir_;
    QPushButton* btnTemizle_;
    QPushButton* btnKapat_;
};

} // namespace trelvanto::accounts::ui
