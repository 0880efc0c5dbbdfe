#pragma once
// How the catalogue procedures price a product for the customer acted for. The database reads
// the facts (list price, rates, campaign, multipliers); the arithmetic is done here, once, so
// that SQLite and PostgreSQL give the same figures.
//
//   LISTE_FIAT     the card's list price in lira (TB_STOKSABIT.SATIS_FIAT1).
//   oran1..ORAN7   the seven rates of the customer's price condition (TB_CARISABIT.KOSUL_KODU):
//                  the TB_KOSULISKONTO row of that condition for the product's brand, else the
//                  condition's row for every brand (MARKA ''), else all 0. A customer without a
//                  condition gets 0 everywhere.
//   cascaded       LISTE_FIAT × (1 − oran1/100) × ... × (1 − ORAN7/100), each rate taken off
//                  what the earlier ones left.
//   KAMPANYA_FIYATI  while a campaign runs (BASLAMA_TARIHI <= today <= BITIS_TARIHI; the latest
//                  started wins): type 1 (net price) its KAMPANYA_FIAT; type 2 (percent) the
//                  cascaded price × (1 − KAMPANYA_ORAN/100). NULL without a campaign.
//   netmaliyet     the cascaded price, or the campaign price when that is lower; to the kuruş.
//   KDVNETMALIYET  netmaliyet × (1 + KDV_ORANI/100); to the kuruş.
//   sizin_fiat     the user's own selling price: KDVNETMALIYET × kl_carpan; to the kuruş.
//   ISKFIAT        the user's discounted price: sizin_fiat × kl_iskcarpan; to the kuruş.
// kl_carpan and kl_iskcarpan are the customer's own (TB_CARISABIT); a multiplier that is NULL,
// zero or negative counts as 1. A representative's search uses 1 and 1: the search does not name
// the representative, so its own settings row is not known here.
// "To the kuruş" rounds half away from zero after removing binary noise (see roundMoney).
#include "erp/ErpArithmetic.h"

#include <array>
#include <optional>

namespace trelvanto::site::pricing {

struct PriceInputs {
    double listPrice = 0;
    std::array<double, 7> rates{};
    double vatRate = 0;
    int campaignType = 0; // 0 none, 1 net price, 2 percent
    double campaignPrice = 0;
    double campaignRate = 0;
    double carpan = 1;
    double iskCarpan = 1;
};

struct Prices {
    double net = 0;                      // netmaliyet
    double vatNet = 0;                   // KDVNETMALIYET
    double yours = 0;                    // sizin_fiat
    double discounted = 0;               // ISKFIAT
    std::optional<double> campaignPrice; // KAMPANYA_FIYATI
};

Prices computePrices(const PriceInputs& in);

// Two decimals, half away from zero; the hundredths are first taken to 4 decimals, so that 1.005
// (stored as 1.00499999...) rounds to 1.01.
double roundMoney(double value);

// The one form in which a line's price travels from the basket through the order into the ERP:
// a gross price and six discount rates whose cascade, as the ERP works it out (4 decimals after
// every step, erp/ErpArithmetic.h), lands exactly on the line's net unit price. Basket totals,
// order totals and the ERP document are all computed from this form, so they agree to the kuruş.
//
//   Rates form: the list price with the condition's rates 1 to 6 in their own places and, when
//     the net price is anything else (the 7th rate, a campaign, a pocket discount, a special
//     price, the rounding to the kuruş), one added rate of at most 4 decimals in the last place
//     the condition leaves at 0. Used when such a rate (0 <= rate < 100) hits the net exactly.
//   Net form: otherwise the net unit price itself is the gross price and every rate is 0.
// No surcharge (negative added rate) is ever invented, and no rate the ERP cannot keep.
struct LineForm {
    double gross = 0;
    std::array<double, 6> rates{};
    bool listWithRates = false; // the rates form
};
LineForm lineForm(double listPrice, const std::array<double, 7>& conditionRates, double net);
// The money of `quantity` of a line in its form, VAT on top, as the ERP works it out.
erp::LineMoney lineFormMoney(double quantity, const LineForm& form, double vatRate);

// A multiplier as the pricing uses it: NULL (nullopt), zero or negative give 1.
double effectiveMultiplier(std::optional<double> stored);

} // namespace trelvanto::site::pricing
