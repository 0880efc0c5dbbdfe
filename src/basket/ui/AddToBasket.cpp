/*
 * Wraps the basket entry SiparisEkle with its dialog. siparisEkle asks for the current site
 * connection and hands SiparisEkle seams that open TfrmSiparisEkle over the parent widget. Any
 * exception thrown is turned into errorOccurred, or into a warning when nothing listens. A written
 * line emits basketChanged. An equivalent picked in the dialog runs the whole entry again for that
 * code.
 */
#include "basket/ui/AddToBasket.h"

#include "basket/ui/SiparisEkleDialog.h"
#include "common/Interaction.h"

#include <QMetaMethod>

namespace trelvanto::basket::ui {

AddToBasket::AddToBasket(AddToBasketServices services, QWidget* dialogParent)
    : QObject(dialogParent), services_(std::move(services)), dialogParent_(dialogParent) {
    setObjectName(QStringLiteral("AddToBasket"));
}

void AddToBasket::report(const std::exception& error) {
    // A connected receiver takes over how the error is shown; only without one does the page fall
    // back to a warning that carries the exception text.
    if (isSignalConnected(QMetaMethod::fromSignal(&AddToBasket::errorOccurred))) {
        Q_EMIT errorOccurred(error);
        return;
    }
    services_.interaction.inform(MessageKind::Warning,
                                 QStringLiteral("Hata : ") + QString::fromUtf8(error.what()));
}

SiparisEkleEnd AddToBasket::siparisEkle(const QString& sStokkodu, const QString& sGonderimYeri) {
    db::Database* db = services_.site ? services_.site() : nullptr;
    if (!db)
        return SiparisEkleEnd::NotWritten;
    SiparisEkleSeams seams;
    seams.catalogueColumns = services_.catalogueColumns;
    QString equivalent;
    // `equivalent` is captured by reference, which holds only because the dialog runs inside the
    // SiparisEkle call below, within this function's frame.
    seams.showDialog = [this, &equivalent](AddToBasketForm& form) {
        TfrmSiparisEkle dialog(form, dialogParent_);
        // The picture callback is set only while a receiver exists; otherwise openPictures stays
        // empty.
        if (isSignalConnected(QMetaMethod::fromSignal(&AddToBasket::picturesRequested))) {
            dialog.openPictures = [this](const QString& code, const QString& name) {
                Q_EMIT picturesRequested(code, name);
            };
        }
        dialog.errorCapture = [this](const std::exception& error) { report(error); };
        if (runDialog)
            runDialog(dialog);
        else
            dialog.exec();
        // Read after the dialog has closed; an empty value means no equivalent was chosen.
        equivalent = dialog.chosenEquivalent();
    };
    SiparisEkleEnd end = SiparisEkleEnd::NotWritten;
    try {
        end =
            SiparisEkle(services_.stokBilgi, sStokkodu, sGonderimYeri,
                        {*db, services_.user, services_.properties, services_.interaction}, seams);
    } catch (const std::exception& error) {
        report(error);
        return SiparisEkleEnd::NotWritten;
    }
    // Emitted before any re-run, so a write for the original code and a later write for the
    // equivalent each signal on their own.
    if (end == SiparisEkleEnd::Written)
        Q_EMIT basketChanged();
    // An in-stock equivalent chosen instead: the same entry for it, with its own facts and rules.
    if (!equivalent.isEmpty() && equivalent != sStokkodu)
        return siparisEkle(equivalent, sGonderimYeri);
    return end;
}

} // namespace trelvanto::basket::ui
