#pragma once
// The page "Cari Hareket" (tabCariHareket): "Cari Hesap Getir" loads the movements of the
// customer acted for into grdCariHareket with "Borç Toplamı", "Alacak Toplamı" and the balance
// box ("Borç Bakiye" / "Alacak Bakiye"), and the monthly debts when the site shows them;
// "Yaşlandırma Hesapla", "Önceki Sene " and "Cari Hesap Yazdır" ask for the reports. A
// double-click opens the e-document, the cargo tracking or the invoice detail. GUI thread only.
#include "accounts/AccountStatement.h"

#include <QDate>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QMenu;

namespace trelvanto::shell {
struct WindowContext;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::accounts::ui {

class StatementPage : public QWidget {
    Q_OBJECT
public:
    explicit StatementPage(shell::WindowContext& context, QWidget* parent = nullptr);

    // What the page shows now.
    const StatementView& view() const { return view_; }
    grid::ui::GridView* grid() const { return grid_; }
    // "Yaşlandırma Hesapla" shows only for users with the aging right.
    void setAgingAllowed(bool allowed);

public Q_SLOTS:
    // "Cari Hesap Getir".
    void CariHesapGetir();
    // Empties the grid, the monthly debts and the three totals (after a customer change).
    void clearStatement();

Q_SIGNALS:
    void agingReportRequested();    // "Yaşlandırma Hesapla"
    void previousYearRequested();   // "Önceki Sene "
    void statementPrintRequested(); // "Cari Hesap Yazdır"
    // A double-click on an invoice movement (HAREKET_TURU "B" or "C"): the invoice detail
    // window of the document for the customer acted for.
    void invoiceDetailRequested(const QString& belgeNo, const QDate& tarih);

private:
    void show(const StatementView& view);
    void movementDoubleClicked(int row);

    shell::WindowContext& context_;
    StatementView view_;
    grid::ui::GridView* grid_;
    grid::ui::GridView* monthly_;
    QLineEdit* debit_;
    QLineEdit* credit_;
    QLineEdit* balance_;
    QGroupBox* balanceBox_;
    QMenu* menu_;
    QWidget* agingButton_;
};

} // namespace trelvanto::accounts::ui
