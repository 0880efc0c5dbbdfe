#pragma once
// The search panel of tabArama: the criteria controls with their labels and the buttons "Bul",
// "Temizle", "<", the view toggle and the opportunity button. It shows criteria and reads them
// back (SearchCriteria); the search itself is the page's. Object names are the system's:
// edtHizliArama, cmbMarka, cmbAracMarka, cmbModel, cmbDurum, cmbAna, cmbAlt1, cmbAlt2, chkKmp,
// chkYeni, edtMuadil, edtTamamlayici, edtOrjinalKodu, edtGrupKodu, chkLDYedek, btnBul,
// btnTemizle, btnOnceki, btnGorunum, btnFirsat; the labels lblHizliArama, lblMarka, ... (see
// layout::label). GUI thread only.
#include "catalogue/SearchCriteria.h"
#include "catalogue/layout/InstallationProfiles.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trelvanto::catalogue::ui {

class CatalogueIcons;

class SearchPanel : public QFrame {
    Q_OBJECT
public:
    explicit SearchPanel(CatalogueIcons& icons, QWidget* parent = nullptr);

    // The lists the panel loads when a choice changes: the sub-categories of a main category's
    // value (cmbAlt1) and the models of a vehicle make (cmbModel). A loader that throws leaves
    // the list empty and reports through loadFailed.
    std::function<std::vector<ComboItem>(const QString& mainCategoryValue)> loadSubCategories;
    std::function<QStringList(const QString& make)> loadModels;
    std::function<void(const std::exception&)> loadFailed;

    // The lists filled at start-up. cmbAna keeps its design-time empty first item; the texts
    // lists are taken as given (their empty first item included).
    void setMainCategories(const std::vector<ComboItem>& categories);
    void setBrands(const QStringList& brands);
    void setVehicleMakes(const QStringList& makes);
    void setSecondSubCategories(const std::vector<ComboItem>& items);

    // What the controls hold, and putting criteria back into them. Putting back empties
    // cmbAlt1 when no main category is chosen and reloads cmbModel when the make changes.
    SearchCriteria criteria() const;
    void setCriteria(const SearchCriteria& criteria);

    // The installation profile's panel adjustments: shown, hidden, relabelled, resized.
    void applyProfile(const layout::BrandProfile& profile);

    QLineEdit* quickSearch() const { return edtHizliArama_; }
    QPushButton* findButton() const { return btnBul_; }
    QPushButton* viewButton() const { return btnGorunum_; }

Q_SIGNALS:
    void bulClicked();
    void temizleClicked();
    void oncekiClicked();
    void gorunumClicked();
    void firsatClicked();
    // A click on the label "Tedarikçi": the supplier list. The label offers it (hint, hand
    // cursor) only once something is connected.
    void supplierListRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    void mainCategoryChanged();
    void vehicleMakeChanged();
    void reloadModels(const QString& make);

    QLineEdit* edtHizliArama_;
    QComboBox* cmbMarka_;
    QComboBox* cmbAracMarka_;
    QComboBox* cmbModel_;
    QComboBox* cmbDurum_;
    QComboBox* cmbAna_;
    QComboBox* cmbAlt1_;
    QComboBox* cmbAlt2_;
    QCheckBox* chkKmp_;
    QCheckBox* chkYeni_;
    QCheckBox* chkLDYedek_;
    QLineEdit* edtMuadil_;
    QLineEdit* edtTamamlayici_;
    QLineEdit* edtOrjinalKodu_;
    QLineEdit* edtGrupKodu_;
    QPushButton* btnBul_;
    QLabel* lblMarka_ = nullptr;
    QPushButton* btnGorunum_;
};

} // namespace trelvanto::catalogue::ui
