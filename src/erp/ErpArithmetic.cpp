/*
 * Implements the ERP's 4-decimal money arithmetic, with roundAmount applied after every step.
 * chainPrice and the VAT conversions work on unit prices. lineMoney turns one line into amounts,
 * and MoneyTotals sums the lines, rounding each running sum.
 */
#include "erp/ErpArithmetic.h"

#include <cmath>

namespace trelvanto::erp {

double roundAmount(double value) {
    // Rounds at 8 decimals first, then at 4. For example, 2.0000499999 becomes 200005000 units of
    // 1e-8, then 20000.5 rounds to 20001, which is 2.0001.
    const double units = std::round(std::round(value * 1e4 * 1e4) / 1e4);
    return units == 0.0 ? 0.0 : units / 1e4; // no negative zero
}

double chainPrice(double grossPrice, const DiscountRates& rates) {
    double price = roundAmount(grossPrice);
    for (double rate : rates) {
        // A zero rate is skipped; 100 with rates 10 and 5 gives 90, then 85.5.
        if (rate != 0.0)
            price = roundAmount(price * (1.0 - rate / 100.0));
    }
    return price;
}

double priceWithoutVat(double priceWithVat, double vatRate) {
    return roundAmount(roundAmount(priceWithVat) / (1.0 + vatRate / 100.0));
}

double priceWithVat(double price, double vatRate) {
    const double target = roundAmount(price);
    const double nearest = roundAmount(target * (1.0 + vatRate / 100.0));
    // The nearest one lands for any rate of 0.1 % and above; a neighbour covers the binary noise
    // of a vanishing rate.
    for (double step : {0.0, -1e-4, 1e-4}) {
        const double candidate = roundAmount(nearest + step);
        if (priceWithoutVat(candidate, vatRate) == target)
            return candidate;
    }
    // If none of the three candidates converts back to the target, the nearest rounding is
    // returned anyway.
    return nearest;
}

LineMoney lineMoney(double quantity, double grossPrice, double netPrice, double vatRate,
                    bool vatIncluded, const GeneralRates& general) {
    if (vatIncluded) {
        grossPrice = priceWithoutVat(grossPrice, vatRate);
        netPrice = priceWithoutVat(netPrice, vatRate);
    }
    LineMoney out;
    out.gross = roundAmount(quantity * roundAmount(grossPrice));
    out.net = roundAmount(quantity * roundAmount(netPrice));
    // With quantity 3, net price 9 and general rate 10, the net 27 becomes 24.3 and the line's
    // share is 2.7; VAT at 20 is then 4.86.
    for (std::size_t k = 0; k < general.size(); ++k) {
        if (general[k] == 0.0)
            continue;
        const double after = roundAmount(out.net * (1.0 - general[k] / 100.0));
        out.general[k] = roundAmount(out.net - after);
        out.net = after;
    }
    out.vat = roundAmount(out.net * vatRate / 100.0);
    return out;
}

void MoneyTotals::add(const LineMoney& line) {
    ++lines;
    gross = roundAmount(gross + line.gross);
    net = roundAmount(net + line.net);
    vat = roundAmount(vat + line.vat);
    for (std::size_t k = 0; k < general.size(); ++k)
        general[k] = roundAmount(general[k] + line.general[k]);
}

double MoneyTotals::discount() const {
    return roundAmount(gross - net);
}

double MoneyTotals::total() const {
    return roundAmount(net + vat);
}

} // namespace trelvanto::erp
