#pragma once
// The base record form: a command column on the left ("İşlemler" with "Kayıt Ekle", "Kayıt Sil",
// "Kaydet", "Vazgeç") and a client area pnlBase that a derived form fills. The buttons follow
// the state of the record query qryKayit (forms::buttonStatesFor); Enter anywhere in the form
// moves the focus to the next control and never presses a default button.
//
// A derived form gives qryKayit its statement (the table and key are given here) and may
// override the click handlers, calling these to do the base work. Opened maximised; the opener
// owns the form (a modal form on the stack is gone when exec() returns). GUI thread only.
#include "forms/RecordQuery.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace trelvanto::forms::ui {

class TBaseForm : public QDialog {
    Q_OBJECT
public:
    // `db` is the shared site connection; not owned, it must outlive the form. `tableName` and
    // `keyField` are the table qryKayit writes to and its key.
    TBaseForm(db::Database& db, const QString& tableName, const QString& keyField,
              QWidget* parent = nullptr);
    ~TBaseForm() override;

    RecordQuery& qryKayit() { return qryKayit_; }
    QWidget* pnlBase() const { return pnlBase_; }
    QPushButton* btnEkle() const { return btnEkle_; }
    QPushButton* btnSIL() const { return btnSIL_; }
    QPushButton* btnKAYDET() const { return btnKAYDET_; }
    QPushButton* btnVAZGEC() const { return btnVAZGEC_; }

    // Sets the four buttons from the state of qryKayit; run on every state change.
    void updateButtons();

    // "Kayıt Ekle": starts a new row.
    virtual void btnEkleClick();
    // "Kayıt Sil": with a current row, asks confirmDelete() and deletes it; without one does
    // nothing and asks nothing.
    virtual void btnSILClick();
    // "Kaydet": posts the row.
    virtual void btnKAYDETClick();
    // "Vazgeç": cancels the edit.
    virtual void btnVAZGECClick();

protected:
    // Asked before a row is deleted; the base form deletes without asking.
    virtual bool confirmDelete() { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordQuery qryKayit_;
    QWidget* pnlTuslar_;
    QLabel* lblIslemler_;
    QPushButton* btnEkle_;
    QPushButton* btnSIL_;
    QPushButton* btnKAYDET_;
    QPushButton* btnVAZGEC_;
    QWidget* pnlBase_;
};

} // namespace trelvanto::forms::ui
