/*
 * Turns the facts the catalogue reads into prices rounded to the kuruş, and into the
 * gross-plus-rates form in which a line travels. computePrices chains the rates, lets a running
 * campaign lower the net, and then derives each later price from the rounded one before. lineForm
 * tries the list price with the condition rates plus one added rate, and otherwise falls back to
 * the net itself.
 */
#include "site/procedures/CatalogueProceduresPricing.h"

#include <algorithm>
#include <cmath>

namespace trelvanto::site::pricing {

// Example with 82.935: the inner rounding turns 8293.4999... into 8293.5, and std::round then
// gives 8294, so 82.94.
double roundMoney(double value) {
    // Binary noise first (82.935 * 100 is 8293.499999...), then half away from zero.
    const double cents = std::round(std::round(value * 100.0 * 1e4) / 1e4);
    return cents == 0.0 ? 0.0 : cents / 100.0; // no negative zero
}

double effectiveMultiplier(std::optional<double> stored) {
    return stored && *stored > 0 ? *stored : 1.0;
}

// Example: list price 100 with rates 10 and 5 gives 85.5. A type 2 campaign of 10 gives 76.95,
// which becomes the net. VAT of 20 gives 92.34, and kl_carpan 1.2 gives 110.808, rounded to
// 110.81.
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

// Only condition rates 1 to 6 are copied, and freePlace ends as the last of them that is 0. The
// search tries the nearest 4-decimal rate, then steps of 0.0001 outward, up to three each way.
LineForm lineForm(double listPrice, const std::array<double, 7>& conditionRates, double net) {
    const double target = erp::roundAmount(net);
    LineForm netForm;
    netForm.gross = target;
    if (listPrice <= 0)
        return netForm;
    LineForm form;
    form.gross = listPrice;
    form.listWithRates = true;
    int freePlace = -1;
    for (std::size_t k = 0; k < form.rates.size(); ++k) {
        form.rates[k] = conditionRates[k];
        if (conditionRates[k] == 0.0)
            freePlace = static_cast<int>(k);
    }
    const double afterConditions = erp::chainPrice(listPrice, form.rates);
    if (afterConditions == target)
        return form;
    // When afterConditions is 0 or below, the net form is returned before exact is worked out,
    // which would divide by it.
    if (freePlace < 0 || afterConditions <= 0)
        return netForm;
    // The added rate: the nearest 4-decimal rates around the exact one, the first that hits.
    const double exact = 100.0 * (1.0 - target / afterConditions);
    const double nearest = std::round(exact * 1e4) / 1e4;
    for (int step : {0, -1, 1, -2, 2, -3, 3}) {
        const double rate = std::round((nearest + step * 1e-4) * 1e4) / 1e4;
        if (rate < 0 || rate >= 100)
            continue;
        form.rates[static_cast<std::size_t>(freePlace)] = rate;
        if (erp::chainPrice(listPrice, form.rates) == target)
            return form;
    }
    return netForm;
}

erp::LineMoney lineFormMoney(double quantity, const LineForm& form, double vatRate) {
    return erp::lineMoney(quantity, form.gross, erp::chainPrice(form.gross, form.rates), vatRate,
                          false);
}

} // namespace trelvanto::site::pricing
