#pragma once
// The lock dialog TfrmSiparisKilit, opened by "Kilitle / Aç" of the approval list for the
// focused order: the order number (read-only), "Şifre" (typed hidden; the stored password is
// never shown), "Kilit Sebebi" (at most 150 characters), "Tamam" and "İptal". The rules are
// orders/OrderLock.h. Controls: edtSiparisNo, edtSifre, edtKilitSebebi, btnTamam, btnIptal.
// GUI thread only.
#include "orders/OrderLock.h"
#include "orders/ui/ErrorReport.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;

namespace trelvanto::orders::ui {

class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    // The references must outlive the dialog.
    TfrmSiparisKilit(db::Database& site, const shell::TProgramUser& user, Interaction& interaction,
                     LockTarget target, QWidget* parent = nullptr);

    // Errors of "Tamam"; not set: a warning with "Hata : " and the error text.
    ErrorCapture errorCapture;

    // "Tamam": an empty or wrong password keeps the dialog open with the focus on "Şifre";
    // otherwise the dialog is accepted (the list is to be reopened).
    void tamam();
    // How the last "Tamam" ended; none before the first.
    std::optional<LockOutcome> outcome() const { return outcome_; }

private:
    OrderLock lock_;
    Interaction& interaction_;
    LockTarget target_;
    QLineEdit* sifre_ = nullptr;
    QLineEdit* sebep_ = nullptr;
    std::optional<LockOutcome> outcome_;
};

} // namespace trelvanto::orders::ui
