#pragma once
// pnlCari, the quick-customer panel on the left of the basket page: the top bar with "Tümü"
// (btnTumCari), "Sepet" (btnSepetCari), "Online" (btnOnlineCari), the edit edtSepetCari and
// "Ara" (btnAraCari), and below it the card view cvPersons, one read-only card per customer.
// The filter in force is mirrored in the dynamic property "tag" (1 or 0) of the three filter
// buttons. Double-clicking a card makes that customer the one acted for (CustomerChoice).
//
// The panel starts hidden; the main window shows it for representatives when the site turns on
// SepetRehber_HizliCari. The rules live in customer/CustomerPanel.h. GUI thread only.
#include "customer/CommandErrors.h"
#include "customer/CustomerPanel.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::grid::ui {
class CardView;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::customer {
class CustomerChoice;
}

namespace trelvanto::customer::ui {

class QuickCustomerPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 210;

    // Every reference must outlive the panel. dbSirket is read afresh on every load.
    QuickCustomerPanel(std::unique_ptr<db::Database>& dbSirket, const shell::TProgramUser& user,
                       const shell::TProperties& properties, CustomerChoice& choice,
                       Interaction& interaction, ErrorCapture errorCapture = {},
                       QWidget* parent = nullptr);

    PanelFilter filter() const { return tags_.current(); }
    grid::ui::CardView* cards() const { return cvPersons_; }

public Q_SLOTS:
    // Loads the cards again under the filter in force (the basket page became visible, or a
    // filter was pressed). Without the site's SepetRehber_HizliCari, or for a customer, nothing
    // is loaded. Errors go to the error capture and leave the cards as they were.
    void reload();

Q_SIGNALS:
    // A card was chosen and its customer is now the one acted for.
    void customerChosen(const QString& cariKod);

private:
    void press(PanelFilter button);
    void chooseCurrent();
    void showTags();

    std::unique_ptr<db::Database>& dbSirket_;
    const shell::TProgramUser& user_;
    const shell::TProperties& properties_;
    CustomerChoice& choice_;
    Interaction& interaction_;
    ErrorCapture errorCapture_;
    PanelFilterTags tags_;

    QPushButton* btnTumCari_;
    QPushButton* btnSepetCari_;
    QPushButton* btnOnlineCari_;
    QLineEdit* edtSepetCari_;
    QPushButton* btnAraCari_;
    grid::ui::CardView* cvPersons_;
};

} // namespace trelvanto::customer::ui
