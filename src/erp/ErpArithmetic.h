#pragma once
// How the ERP works out the money of a document. Every amount is taken to 4 decimals as soon as
// it is formed, as the ERP's records keep amounts:
//   net unit price  p0 = gross price; p_k = p_(k-1) × (1 − isk_k/100), each step to 4 decimals;
//   line gross      quantity × gross price, to 4 decimals;
//   line net        quantity × net unit price, to 4 decimals;
//   line VAT        line net × VAT rate / 100 (prices without VAT), or line net − line net ÷
//                   (1 + rate/100) (prices with VAT), to 4 decimals;
//   document        gross = Σ line gross, discount = gross − Σ line net, VAT = Σ line VAT,
//                   grand total = Σ line net + VAT (without VAT) or Σ line net (with VAT).
// Whatever computes a figure that must agree with an ERP document (the basket's totals, the
// order's totals) computes it with these functions.
#include <array>

namespace trelvanto::erp {

using DiscountRates = std::array<double, 6>;

// Half away from zero to 4 decimals, after removing binary noise (2.00005 stored as
// 2.0000499999... rounds to 2.0001).
double roundAmount(double value);

// The net unit price of a gross price after the six cascaded discount rates.
double chainPrice(double grossPrice, const DiscountRates& rates);

struct LineMoney {
    double gross = 0;
    double net = 0;
    double vat = 0;
};

// One line: `netPrice` is its net unit price (chainPrice of its gross price and rates unless
// the ERP was given one).
LineMoney lineMoney(double quantity, double grossPrice, double netPrice, double vatRate,
                    bool vatIncluded);

struct MoneyTotals {
    int lines = 0;
    double gross = 0;
    double net = 0;
    double vat = 0;
    bool vatIncluded = false;

    void add(const LineMoney& line);
    double discount() const; // gross − net, to 4 decimals
    double total() const;    // net + VAT (or net when prices include VAT), to 4 decimals
};

} // namespace trelvanto::erp
