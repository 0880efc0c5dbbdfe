#include "erp/ErpArithmetic.h"

#include <cmath>

namespace trelvanto::erp {

double roundAmount(double value) {
    const double units = std::round(std::round(value * 1e4 * 1e4) / 1e4);
    return units == 0.0 ? 0.0 : units / 1e4; // no negative zero
}

double chainPrice(double grossPrice, const DiscountRates& rates) {
    double price = roundAmount(grossPrice);
    for (double rate : rates) {
        if (rate != 0.0)
            price = roundAmount(price * (1.0 - rate / 100.0));
    }
    return price;
}

LineMoney lineMoney(double quantity, double grossPrice, double netPrice, double vatRate,
                    bool vatIncluded) {
    LineMoney out;
    out.gross = roundAmount(quantity * roundAmount(grossPrice));
    out.net = roundAmount(quantity * roundAmount(netPrice));
    out.vat = vatIncluded ? roundAmount(out.net - out.net / (1.0 + vatRate / 100.0))
                          : roundAmount(out.net * vatRate / 100.0);
    return out;
}

void MoneyTotals::add(const LineMoney& line) {
    ++lines;
    gross = roundAmount(gross + line.gross);
    net = roundAmount(net + line.net);
    vat = roundAmount(vat + line.vat);
}

double MoneyTotals::discount() const {
    return roundAmount(gross - net);
}

double MoneyTotals::total() const {
    return vatIncluded ? net : roundAmount(net + vat);
}

} // namespace trelvanto::erp
