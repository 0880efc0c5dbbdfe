#pragma once
// TfrmTahsilat, "Ziyaret / Tahsilat Formu": the visit (arrival read only, departure and notes
// editable) and the collections of one customer and day, with the entry row (type, due date,
// amount, note, save), the list with "Kayıt Sil", the status bar "Ortalama Vade", "Toplam",
// "Belge Adedi", and "Yaşlandirma". The logic is accounts::TahsilatForm. GUI thread only.
#include "accounts/Collections.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::accounts::ui {

class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    // The form is open (TahsilatForm::open has run) when it is given.
    TfrmTahsilat(TahsilatForm& form, Interaction& interaction, QWidget* parent = nullptr);

    TahsilatForm& form() { return form_; }
    // The entry row's save button.
    void saveEntry();
    // "Kayıt Sil" on the focused row.
    void deleteFocused();

Q_SIGNALS:
    // "Yaşlandirma": the aging report of the form's customer.
    void agingRequested(const QString& cariKod);

protected:
    void done(int result) override;

private:
    void typeChanged();
    void resetEntry();
    void showList();

    TahsilatForm& form_;
    Interaction& interaction_;
    QComboBox* type_;
    QDateEdit* due_;
    QLineEdit* amount_;
    QLineEdit* note_;
    QDateTimeEdit* departure_;
    QPlainTextEdit* notes_;
    grid::ui::GridView* list_;
    QLabel* average_;
    QLabel* total_;
    QLabel* count_;
    bool closing_ = false;
};

} // namespace trelvanto::accounts::ui
