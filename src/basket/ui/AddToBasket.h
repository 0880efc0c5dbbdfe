#pragma once
// The main window's SiparisEkle: the add-to-basket entry (basket/SiparisEkle.h) with the real
// dialog TfrmSiparisEkle over the main window. Every add-to-basket place calls siparisEkle; the
// catalogue hands in what its grid shows. GUI thread only.
#include "basket/SiparisEkle.h"

#include <QObject>
#include <exception>
#include <functional>

class QWidget;

namespace trelvanto::basket::ui {

class TfrmSiparisEkle;

struct AddToBasketServices {
    // The site connection, asked for at each call (sign-in and reconnection replace it); null
    // while there is none.
    std::function<db::Database*()> site;
    const shell::TProperties& properties;
    const shell::TProgramUser& user;
    Interaction& interaction;
    TStokBilgi& stokBilgi; // the process-wide current-item record
    // What the catalogue grid shows (SearchPage::gridLayout); empty: every price shown.
    std::function<CatalogueColumnsShown()> catalogueColumns;
};

class AddToBasket : public QObject {
    Q_OBJECT
public:
    // The references must outlive this object; the dialogs open over `dialogParent`.
    AddToBasket(AddToBasketServices services, QWidget* dialogParent);

    // Runs the dialog; not set: exec().
    std::function<int(TfrmSiparisEkle&)> runDialog;

    // SiparisEkle(sStokkodu, sGonderimYeri) with the dialog; does nothing without a connection.
    // When the user picks one of an out-of-stock product's in-stock equivalents in the dialog,
    // the entry runs again for that equivalent (its result is returned).
    SiparisEkleEnd siparisEkle(const QString& sStokkodu, const QString& sGonderimYeri);

Q_SIGNALS:
    // The dialog's "Resim": the picture viewer of the product. Without a receiver the dialog has
    // no such button.
    void picturesRequested(const QString& code, const QString& name);
    // A command failed; without a receiver the error shows as a warning with its text.
    void errorOccurred(const std::exception& error);
    // A basket line was written (the basket page refreshes when it shows).
    void basketChanged();

private:
    void report(const std::exception& error);

    AddToBasketServices services_;
    QWidget* dialogParent_;
};

} // namespace trelvanto::basket::ui
