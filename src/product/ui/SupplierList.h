#pragma once
// The supplier list TfrmTedarikci ("Tedarikçi Listesi"): every brand as a read-only card 120 px
// wide (grdTedarikci). Releasing a key moves to the first brand that starts with the key's
// character as the key code gives it (capitals and digits only: Ş, Ç, ... are not reached); a
// click on a card chooses the brand and closes the list. GUI thread only.
#include <QDialog>
#include <QStringList>

class QListWidget;

namespace trelvanto::product::ui {

class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTedarikci(QWidget* parent = nullptr);

    void setBrands(const QStringList& brands);
    // The brand clicked; empty when the list closed without a choice.
    const QString& chosenBrand() const { return chosen_; }
    QListWidget* list() const { return grdTedarikci_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* grdTedarikci_;
    QStringList brands_;
    QString chosen_;
};

} // namespace trelvanto::product::ui
