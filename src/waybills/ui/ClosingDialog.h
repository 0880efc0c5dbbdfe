#pragma once
// The closing windows: TfrmSiparisKapatma "Sipariş Kapatma" (the open ERP order lines of one
// customer, of one ERP order or of the customer's open cancel requests) and
// TfrmMarkaSiparisKapatma (caption "Sipariş Kapatma"; the open lines of one brand). "Siparişleri
// Kapat" closes the selected lines in the ERP (waybills/OrderClosing.h). Opened modally and freed
// by the opener. GUI thread only.
#include "waybills/ui/WaybillServices.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace trelvanto::waybills::ui {

class ClosingWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { ByCustomer, ByBrand };
    ClosingWindow(Mode mode, WaybillServices services, QWidget* parent = nullptr);

    grid::ui::GridView* grid() const { return grid_; }

    // Pre-filling from the request list: the customer box and the check box.
    void setCustomer(const QString& cariKodu);
    void setFromRequests(bool on);

    void orderBoxLeft();
    void customerBoxLeft();
    void brandBoxLeft();
    // "Stokları Getir".
    void stoklariGetir();
    // "Siparişleri Kapat".
    void siparisleriKapat();

private:
    void closeListing();
    void reset();
    void report(const std::exception& error);

    Mode mode_;
    WaybillServices services_;
    QLineEdit* siparisNo_ = nullptr;
    QLineEdit* cariKodu_ = nullptr;
    QLineEdit* marka_ = nullptr;
    QCheckBox* bakiyeIslem_ = nullptr;
    QComboBox* sube_;
    grid::ui::GridView* grid_;
    bool listed_ = false;
};

// TfrmSiparisKapatma and TfrmMarkaSiparisKapatma.
class TfrmSiparisKapatma final : public ClosingWindow {
    Q_OBJECT
public:
    explicit TfrmSiparisKapatma(WaybillServices services, QWidget* parent = nullptr)
        : ClosingWindow(Mode::ByCustomer, std::move(services), parent) {}
};
class TfrmMarkaSiparisKapatma final : public ClosingWindow {
    Q_OBJECT
public:
    explicit TfrmMarkaSiparisKapatma(WaybillServices services, QWidget* parent = nullptr)
        : ClosingWindow(Mode::ByBrand, std::move(services), parent) {}
};

} // namespace trelvanto::waybills::ui
