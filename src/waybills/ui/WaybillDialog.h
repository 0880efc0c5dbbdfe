#pragma once
// TfrmSiparisBirlestirme "Sipariş Birleştirme": the open ERP order lines of a customer, of one
// ERP order or of the customer's open "SEVK" requests, several selected at once, turned into one
// ERP waybill by "İrsaliye Oluştur" (waybills/WaybillBuilder.h) and printed. Opened modally and
// freed by its opener. GUI thread only.
#include "db/RecordSet.h"
#include "waybills/ui/WaybillServices.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace trelvanto::waybills::ui {

class TfrmSiparisBirlestirme : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisBirlestirme(WaybillServices services, QWidget* parent = nullptr);

    grid::ui::GridView* grid() const { return grid_; }

    // Pre-filling by another window: the customer box, its leave handling, the check box.
    void setCustomer(const QString& cariKodu);
    void setFromRequests(bool on);

    // The handlers of the window's controls.
    void orderBoxLeft();
    void customerBoxLeft();
    // "Stokları Getir".
    void stoklariGetir();
    // "İrsaliye Oluştur".
    void irsaliyeOlustur();

private:
    void closeListing();
    void updateSelectionTotal();
    void reset();
    db::Database& erpDatabase();
    void report(const std::exception& error);

    WaybillServices services_;
    QLineEdit* siparisNo_;
    QLineEdit* cariKodu_;
    QComboBox* sube_;
    QCheckBox* bakiyeIslem_;
    grid::ui::GridView* grid_;
    QLineEdit* irsaliyeNo_;
    QDateEdit* tarih_;
    QLineEdit* seri_;
    QCheckBox* basim_;
    QLabel* secilenTutar_;
    bool listed_ = false;
    std::optional<db::Row> card_;
    std::optional<db::Row> explanations_;
};

} // namespace trelvanto::waybills::ui
