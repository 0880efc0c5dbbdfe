#pragma once
// How the ERP works out the money of a document. Every amount is taken to 4 decimals as soon as
// it is formed, as the ERP's records keep amounts:
//   prices with VAT  a document marked "prices include VAT" has each gross price taken out of its
//                   VAT first: price ÷ (1 + rate/100), to 4 decimals; from there on the line is
//                   worked out (and kept) without VAT, as below;
//   net unit price  p0 = gross price; p_k = p_(k-1) × (1 − isk_k/100), each step to 4 decimals;
//   line gross      quantity × gross price, to 4 decimals;
//   line net        quantity × net unit price, to 4 decimals;
//   general         the document's three general discount rates are taken off every line's net
//                   amount in turn, each step to 4 decimals; the line's share of general
//                   discount k is what step k took off;
//   line VAT        line net (after the general discounts) × VAT rate / 100, to 4 decimals;
//   document        gross = Σ line gross, discount = gross − Σ line net, VAT = Σ line VAT,
//                   grand total = Σ line net + VAT; general discount k = Σ of the lines' shares.
// Whatever computes a figure that must agree with an ERP document (the basket's totals, the
// order's totals) computes it with these functions.
#include <array>

namespace trelvanto::erp {

using DiscountRates = std::array<double, 6>;
using GeneralRates = std::array<double, 3>;

// Half away from zero to 4 decimals, after removing binary noise (2.00005 stored as
// 2.0000499999... rounds to 2.0001).
double roundAmount(double value);

// The net unit price of a gross price after the six cascaded discount rates.
double chainPrice(double grossPrice, const DiscountRates& rates);

// A price given with VAT as the ERP takes it: without its VAT, to 4 decimals.
double priceWithoutVat(double priceWithVat, double vatRate);
// The price with VAT (4 decimals) that the ERP takes back to exactly `price` (4 decimals):
// price × (1 + rate/100) is within half a unit of the 4th decimal of its 4-decimal rounding, and
// dividing by 1 + rate/100 brings that below half a unit, so the way back lands on `price`.
double priceWithVat(double price, double vatRate);

struct LineMoney {
    double gross = 0;
    double net = 0; // after the general discounts
    double vat = 0;
    GeneralRates general{}; // the line's shares of the three general discounts
};

// One line: `netPrice` is its net unit price (chainPrice of its gross price and rates unless
// the ERP was given one). With `vatIncluded` both prices are taken out of their VAT first.
LineMoney lineMoney(double quantity, double grossPrice, double netPrice, double vatRate,
                    bool vatIncluded, const GeneralRates& general = {});

struct MoneyTotals {
    int lines = 0;
    double gross = 0;
    double net = 0;
    double vat = 0;
    GeneralRates general{};   // amounts of the three general discounts
    bool vatIncluded = false; // kept for the callers that mark it; the totals are without VAT

    void add(const LineMoney& line);
    double discount() const; // gross − net, to 4 decimals
    double total() const;    // net + VAT, to 4 decimals
};

} // namespace trelvanto::erp
