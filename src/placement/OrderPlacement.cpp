/*
 * Runs the order-placement sequence of the basket page. siparisGonder refreshes the basket and the
 * customer through the ports, then applies the right, limit, branch and lock checks in order. It
 * then asks ap_OdemeyeYonlendir whether payment comes first. If so, it records a payment request
 * via ap_OdemeIstekKaydet and opens the payment address. Otherwise the shipping dialog's choice
 * and the basket state go to ap_SiparisKaydetDepo through saveParams. A refusal or cancel returns
 * a PlacementResult still marked Stopped unless an outcome was set.
 */
#include "placement/OrderPlacement.h"

#include "accounts/VadeKontrol.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "placement/PlacementMessages.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <QDebug>
#include <cmath>
#include <exception>

namespace trelvanto::placement {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

// Ports are optional, and an unset one is skipped instead of being called.
void run(const std::function<void()>& port) {
    if (port)
        port();
}

// "Genel Toplam" compared in whole kuruş.
bool isZero(double amount) {
    // Rounds to whole kuruş, so 0.004 counts as zero and 0.01 does not.
    return std::llround(amount * 100.0) == 0;
}

} // namespace

// The request number is appended to sanalPosUrl with no separator added; for example, odemeNo 42
// ends the address with Home/IndexNewLite?SiparisOnNo=42.
QUrl paymentUrl(const QString& sanalPosUrl, int odemeNo) {
    return QUrl(sanalPosUrl + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") +
                QString::number(odemeNo));
}

OrderPlacement::OrderPlacement(db::Database& site, const shell::TProperties& properties,
                               const shell::TProgramUser& user, Interaction& interaction,
                               PlacementPorts ports)
    : site_(site), properties_(properties), user_(user), interaction_(interaction),
      ports_(std::move(ports)) {}

db::Params OrderPlacement::saveParams(const OrderRequest& request) const {
    // GONDERENID below is the representative's code for a representative and the customer code
    // otherwise.
    const bool representative = user_.isRepresentative();
    const std::optional<shell::ShippingPlace>& place = request.basket.shippingPlace;
    // SUBEKODU is the first character of the shipping place's value and DEPOKODU its tag as text;
    // both are empty strings when no place is shown.
    return {{str("CARIKOD"), user_.CariKodu},
            {str("PLASIYERMI"), user_.Plasiyermi},
            {str("PLASIYERKODU"), user_.PlasiyerKodu},
            {str("TERMINALNO"), user_.TerninalNo},
            {str("TUMU"), request.basket.scope == basket::BasketScope::All},
            {str("SIPARISNOT"), request.basket.notes},
            {str("SEVKTIPI"), request.shipping.sevkTipi},
            {str("SEVKFIRMA"), request.shipping.sevkFirma},
            {str("GONDERENID"), representative ? user_.PlasiyerKodu : user_.CariKodu},
            {str("NAKLIYE"), request.nakliye},
            {str("SUBEKODU"), place ? place->value.left(1) : QString()},
            {str("DEPOKODU"), place ? QString::number(place->tag) : QString()}};
}

int OrderPlacement::savePaymentRequest(const OrderRequest& request, double amount) {
    db::Params params = saveParams(request);
    // The shipping dialog has not been shown on this path.
    params.set(str("SEVKTIPI"), QString());
    params.set(str("SEVKFIRMA"), QString());
    // NAKLIYE goes as 1.0 or 0.0 here instead of the bool that saveParams set.
    params.set(str("NAKLIYE"), request.nakliye ? 1.0 : 0.0);
    params.set(str("TUTAR"), amount);
    // The request number comes back in the ODEMENO output parameter; database errors propagate to
    // the caller.
    return site_.call(str("ap_OdemeIstekKaydet"), params).outValue(str("ODEMENO")).toInt();
}

PlacementResult OrderPlacement::siparisGonder() {
    PlacementResult result;
    // A pending tick is posted and the customer reloaded first, so the right, limit and lock
    // fields read below are current.
    run(ports_.postPendingTick);
    run(ports_.reloadCustomer);

    if (!user_.SiparisGecebilme) {
        interaction_.inform(MessageKind::Caution, text::noOrderRight());
        return result;
    }
    OrderRequest request;
    request.basket = ports_.basketState ? ports_.basketState() : BasketState{};
    const double total = request.basket.totals.genelToplam();

    // The minimum order amount binds only customers; for example, a limit of 500 and a total of
    // 450 stop with SiparisLimitMesaj.
    if (!user_.isRepresentative() && properties_.SiparisLimitAktif &&
        total < properties_.SiparisLimitTutar) {
        interaction_.inform(MessageKind::Caution, properties_.SiparisLimitMesaj);
        return result;
    }
    // Under the cargo limit the order carries shipping (nakliye), and the user must accept the
    // message to go on.
    if (user_.KargoLimitAktif && total < properties_.KargoLimitTutar) {
        request.nakliye = true;
        if (!interaction_.confirm(properties_.KargoLimitMesaj))
            return result;
    }
    if (properties_.IsCokluSube) {
        const QString caption =
            request.basket.shippingPlace ? request.basket.shippingPlace->caption : QString();
        if (!interaction_.confirm(text::branchQuestion(caption)))
            return result;
    }

    // Ticks are posted again after the questions, and the totals and row count are re-read; scope,
    // notes and place keep the earlier reading.
    run(ports_.postPendingTick);
    if (ports_.basketState) {
        const BasketState posted = ports_.basketState();
        request.basket.totals = posted.totals;
        request.basket.rows = posted.rows;
    }
    // Nothing is kept from this call, which runs before the lock checks read Durumu.
    accounts::VadeKontrol(site_, properties_, user_, interaction_);

    // Durumu 'B' is stopped only under FaturaKilit, and 'C' only under TumKilit.
    if (properties_.FaturaKilit && user_.Durumu == QLatin1String("B")) {
        interaction_.inform(MessageKind::Caution, properties_.FaturaMesaj);
        return result;
    }
    if (properties_.TumKilit && user_.Durumu == QLatin1String("C")) {
        interaction_.inform(MessageKind::Caution, properties_.TumMesaj);
        return result;
    }
    const double genelToplam = request.basket.totals.genelToplam();
    if (isZero(genelToplam)) {
        interaction_.inform(MessageKind::Caution, text::nothingTicked());
        result.outcome = PlacementOutcome::NothingTicked;
        return result;
    }

    const db::ProcResult redirect =
        site_.call(str("ap_OdemeyeYonlendir"), {{str("CARIKOD"), user_.CariKodu},
                                                {str("TUTAR"), genelToplam},
                                                {str("NAKLIYE"), request.nakliye},
                                                {str("PLASIYERMI"), user_.isRepresentative()}});
    // Column 0 of the first row says whether to pay first and column 1 gives the amount; an empty
    // result falls through to saving.
    if (!redirect.rows.isEmpty() && redirect.rows.row(0).value(0).toBool()) {
        run(ports_.showPosPage);
        const double amount = redirect.rows.row(0).value(1).toDouble();
        result.odemeNo = savePaymentRequest(request, amount);
        interaction_.inform(MessageKind::Positive, text::paymentRedirect());
        if (ports_.openUrl)
            ports_.openUrl(paymentUrl(properties_.SanalPosUrl, result.odemeNo));
        result.outcome = PlacementOutcome::PaymentRedirect;
        return result;
    }

    // With no lines shown, the sequence stops without a message and stays Stopped.
    if (request.basket.rows <= 0)
        return result;
    const std::optional<ShippingChoice> shipping =
        ports_.shippingDialog ? ports_.shippingDialog() : std::nullopt;
    if (!shipping)
        return result;
    request.shipping = *shipping;
    // Save errors are caught and turned into siparisNo 0, so they end as Failed instead of
    // propagating.
    try {
        result.siparisNo = site_.call(str("ap_SiparisKaydetDepo"), saveParams(request))
                               .outValue(str("SIPARISNO"))
                               .toInt();
    } catch (const std::exception& error) {
        qWarning() << "ap_SiparisKaydetDepo:" << error.what();
        result.siparisNo = 0;
    }
    // A non-positive order number from the procedure also counts as a failure.
    if (result.siparisNo <= 0) {
        interaction_.inform(MessageKind::Caution, text::orderNotSaved());
        result.outcome = PlacementOutcome::Failed;
        return result;
    }
    interaction_.inform(MessageKind::Positive, text::orderSaved());
    run(ports_.orderSaved);
    result.outcome = PlacementOutcome::Saved;
    return result;
}

} // namespace trelvanto::placement
