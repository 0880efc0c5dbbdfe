#include "site/procedures/CatalogueProceduresPricing.h"

#include <algorithm>
#include <cmath>

namespace trelvanto::site::pricing {

double roundMoney(double value) {
    // Binary noise first (82.935 * 100 is 8293.499999...), then half away from zero.
    const double cents = std::round(std::round(value * 100.0 * 1e4) / 1e4);
    return cents == 0.0 ? 0.0 : cents / 100.0; // no negative zero
}

double effectiveMultiplier(std::optional<double> stored) {
    return stored && *stored > 0 ? *stored : 1.0;
}

Prices computePrices(const PriceInputs& in) {
    double cascaded = in.listPrice;
    for (double rate : in.rates) {
        cascaded *= 1.0 - rate / 100.0;
    }
    Prices out;
    double net = cascaded;
    if (in.campaignType == 1 || in.campaignType == 2) {
        const double campaign =
            in.campaignType == 1 ? in.campaignPrice : cascaded * (1.0 - in.campaignRate / 100.0);
        out.campaignPrice = roundMoney(campaign);
        net = std::min(net, campaign);
    }
    out.net = roundMoney(net);
    out.vatNet = roundMoney(out.net * (1.0 + in.vatRate / 100.0));
    out.yours = roundMoney(out.vatNet * in.carpan);
    out.discounted = roundMoney(out.yours * in.iskCarpan);
    return out;
}

} // namespace trelvanto::site::pricing
