#pragma once
// The area under the basket grid: the totals "Alt Toplamlar" (read-only, ",0.00"), the order
// note "Notlar" (at most 280 characters), the shipping-place choice "Sevkiyat Yeri" and the group
// "İşlem" with "Sipariş Gönder" and "Tüm Sepeti Sil". GUI thread only.
//
// Controls: grpAltToplamlar with edtBrutTutar, edtIskonto, edtAraToplam, edtKdv, edtGenelToplam
// and the hidden edtSatirIsk; memNotlar; rdoSevkiyatYeri; grpIslem with btnSiparisGonder and
// btnSepetSil.
#include "basket/Basket.h"
#include "shell/SiteSettingsLoader.h"

#include <QWidget>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace trelvanto::basket::ui {

inline constexpr int kOrderNoteLength = 280;

class BasketFooter : public QWidget {
    Q_OBJECT
public:
    explicit BasketFooter(QWidget* parent = nullptr);

    // The five totals (and the hidden line discount); an empty basket passes zeros.
    void setTotals(const BasketTotals& totals);
    const BasketTotals& totals() const { return totals_; }

    // The order note as typed (plain text).
    QString notes() const;
    void clearNotes();

    // One radio button per place, the given one selected; the group shows only when `visible`.
    void setShippingPlaces(const std::vector<shell::ShippingPlace>& places, int selected,
                           bool visible);
    // The chosen place; nullptr when there is none.
    const shell::ShippingPlace* shippingPlace() const;

    QPushButton* sendButton() const { return send_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    BasketTotals totals_;
    QLineEdit* brut_;
    QLineEdit* iskonto_;
    QLineEdit* ara_;
    QLineEdit* kdv_;
    QLineEdit* genel_;
    QLineEdit* satirIsk_;
    QTextEdit* notes_;
    QGroupBox* shipping_;
    QButtonGroup* shippingButtons_;
    std::vector<shell::ShippingPlace> places_;
    QPushButton* send_;
    QPushButton* delete_;
};

} // namespace trelvanto::basket::ui
