#pragma once
// TfrmSiparisBakiyeIslem "Sipariş Bakiye İşlemleri": the rows of the order-balance list
// ("Sipariş Bakiyeleri") in a grid of its own, where the user marks each remaining quantity
// "Sevk Et" or "İptal Et" with an explanation; "Seçilenlerin Tutarı : " sums the rows to ship;
// "Kaydet" saves the requests (waybills/BalanceRequests.h) and closes, "İptal" closes. GUI thread
// only.
#include "db/RecordSet.h"
#include "waybills/BalanceRequests.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::waybills::ui {

class TfrmSiparisBakiyeIslem : public QDialog {
    Q_OBJECT
public:
    using ErrorReport = std::function<void(const std::exception&)>;
    // `balances`: the list's rows (ap_MSiparisBak); `showBalance`: whether the list shows its
    // stock-balance column; `reportError`: where a database error of saving goes.
    TfrmSiparisBakiyeIslem(db::Database& site, const shell::TProgramUser& user,
                           Interaction& interaction, const Clock& clock,
                           const db::RecordSet& balances, bool showBalance, ErrorReport reportError,
                           QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    // Sets the operation ("SEVK", "IPTAL" or "") and the explanation of a row.
    void setOperation(int row, const QString& islem, const QString& aciklama);
    // "Kaydet".
    void kaydet();

private:
    std::vector<RequestLine> lines() const;
    void updateTotal();

    db::Database& site_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    const Clock& clock_;
    ErrorReport reportError_;
    std::vector<RequestLine> source_;
    QTableWidget* table_;
    QLabel* total_;
};

} // namespace trelvanto::waybills::ui
