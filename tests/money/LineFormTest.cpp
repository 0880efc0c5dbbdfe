// The price form of a line: the list price with rates when the ERP's own cascade can land on the
// net price exactly, the net price as the gross price otherwise; and the ERP's arithmetic.
#include "erp/ErpArithmetic.h"
#include "site/procedures/CatalogueProceduresPricing.h"

#include <cmath>
#include <random>

namespace trelvanto {
namespace {

using site::pricing::LineForm;
using site::pricing::lineForm;

TEST(ErpArithmetic, EveryStepIsTakenToFourDecimals) {
    // 2076.31 × 0.75 = 1557.2325; × 0.90 = 1401.50925 -> 1401.5093; × 0.95 = 1331.433835 ->
    // 1331.4338. Without the steps' rounding the cascade is 1331.4338325.
    EXPECT_DOUBLE_EQ(erp::chainPrice(2076.31, {25, 10, 5, 0, 0, 0}), 1331.4338);
    EXPECT_DOUBLE_EQ(erp::roundAmount(2.00005), 2.0001);
    EXPECT_DOUBLE_EQ(erp::roundAmount(-2.00005), -2.0001);
    const erp::LineMoney line = erp::lineMoney(3, 10.01, 9.3333, 18, false);
    EXPECT_DOUBLE_EQ(line.gross, 30.03);
    EXPECT_DOUBLE_EQ(line.net, 27.9999);
    EXPECT_DOUBLE_EQ(line.vat, 5.04); // 27.9999 × 0.18 = 5.039982
    const erp::LineMoney included = erp::lineMoney(1, 120, 120, 20, true);
    EXPECT_DOUBLE_EQ(included.gross, 100);
    EXPECT_DOUBLE_EQ(included.vat, 20);
    // General discounts 10 and 5 on a line net of 27.9999: 25.1999 (2.8 off), 23.9399 (1.26
    // off); VAT 18 % of what is left.
    const erp::LineMoney general = erp::lineMoney(3, 10.01, 9.3333, 18, false, {10, 5, 0});
    EXPECT_DOUBLE_EQ(general.net, 23.9399);
    EXPECT_DOUBLE_EQ(general.general[0], 2.8);
    EXPECT_DOUBLE_EQ(general.general[1], 1.26);
    EXPECT_DOUBLE_EQ(general.general[2], 0);
    EXPECT_DOUBLE_EQ(general.vat, 4.3092); // 4.309182
}

// Every price of 4 decimals has a price with VAT that the ERP takes back to it exactly, for
// every VAT rate in use; so a document marked "prices include VAT" charges the basket's lines.
TEST(ErpArithmetic, APriceWithVatComesBackToThePrice) {
    std::mt19937 random(15);
    std::uniform_int_distribution<int> units(1, 500000000); // 0.0001 .. 50,000.0000
    int checked = 0;
    for (const double vat : {0.0, 1.0, 8.0, 10.0, 18.0, 20.0, 0.5, 26.0}) {
        for (int k = 0; k < 20000; ++k) {
            const double price = units(random) / 1e4;
            const double withVat = erp::priceWithVat(price, vat);
            ASSERT_EQ(erp::roundAmount(withVat), withVat) << price << " " << vat;
            ASSERT_EQ(erp::priceWithoutVat(withVat, vat), price) << price << " " << vat;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 160000);
    EXPECT_DOUBLE_EQ(erp::priceWithVat(1131.72, 20), 1358.064);
    EXPECT_DOUBLE_EQ(erp::priceWithVat(0.0001, 20), 0.0001); // 0.0001 / 1.2 rounds back up
}

struct FormCase {
    const char* name;
    double list;
    std::array<double, 7> rates;
    double net;
    bool listWithRates;
    double gross;
    std::array<double, 6> expectedRates;
};

TEST(LineForm, ListPriceWithRatesOnlyWhenTheCascadeLandsOnTheNetPrice) {
    const FormCase cases[] = {
        {"no discount", 100, {}, 100, true, 100, {}},
        {"the condition's rates land exactly",
         100,
         {10, 0, 0, 0, 0, 0, 0},
         90,
         true,
         100,
         {10, 0, 0, 0, 0, 0}},
        {"a special price as an added rate in the last free place",
         50,
         {},
         45,
         true,
         50,
         {0, 0, 0, 0, 0, 10}},
        {"a pocket discount after the condition's rate",
         10,
         {10, 0, 0, 0, 0, 0, 0},
         8.1,
         true,
         10,
         {10, 0, 0, 0, 0, 10}},
        {"the 7th rate goes into the added rate",
         40,
         {10, 0, 0, 0, 0, 0, 50},
         18,
         true,
         40,
         {10, 0, 0, 0, 0, 50}},
        {"the added rate takes the place left free before a used 6th",
         80,
         {0, 0, 0, 0, 0, 50, 0},
         20,
         true,
         80,
         {0, 0, 0, 0, 50, 50}},
        // 2076.31 after 25/10/5 is 1331.4338; no 4-decimal rate takes that to 1131.72 exactly.
        {"a net-price campaign on an expensive product",
         2076.31,
         {25, 10, 5, 0, 0, 0, 0},
         1131.72,
         false,
         1131.72,
         {}},
        // The cascade 1331.4338 rounds to 1331.43 for the grid, but no rate lands there.
        {"the kuruş rounding of an expensive product",
         2076.31,
         {25, 10, 5, 0, 0, 0, 0},
         1331.43,
         false,
         1331.43,
         {}},
        {"rounding up would need a surcharge",
         100,
         {25, 10, 5, 0, 0, 0, 0},
         64.13,
         false,
         64.13,
         {}},
        {"a special price above the list price", 50, {}, 55, false, 55, {}},
        {"every place used", 100, {1, 1, 1, 1, 1, 1, 1}, 93.21, false, 93.21, {}},
        {"a list price of 0", 0, {}, 5, false, 5, {}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LineForm form = lineForm(c.list, c.rates, c.net);
        EXPECT_EQ(form.listWithRates, c.listWithRates);
        EXPECT_DOUBLE_EQ(form.gross, c.gross);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(form.rates[k], c.expectedRates[k]) << "isk" << k + 1;
        EXPECT_DOUBLE_EQ(erp::chainPrice(form.gross, form.rates), c.net);
    }
}

TEST(LineForm, AlwaysLandsOnTheNetPriceWithRatesTheErpCanKeep) {
    // A sweep over prices, conditions and nets: whatever the form, the ERP's cascade is the net
    // price to the kuruş, no rate is negative and none has more than 4 decimals.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> cents(1, 900000);
    std::uniform_int_distribution<int> rate(0, 12);
    const double rates[] = {0, 0, 0, 0, 2.5, 3, 5, 7.25, 10, 12.5, 15, 25, 40};
    int withRates = 0;
    for (int n = 0; n < 20000; ++n) {
        const double list = cents(random) / 100.0;
        std::array<double, 7> condition{};
        for (double& r : condition)
            r = rates[rate(random)];
        double net = site::pricing::roundMoney(list * (0.3 + 0.7 * (cents(random) / 900000.0)));
        if (net <= 0)
            net = 0.01;
        const LineForm form = lineForm(list, condition, net);
        ASSERT_EQ(erp::chainPrice(form.gross, form.rates), net) << list << " " << net;
        for (double r : form.rates) {
            ASSERT_GE(r, 0);
            ASSERT_EQ(std::round(r * 1e4) / 1e4, r);
        }
        withRates += form.listWithRates ? 1 : 0;
    }
    EXPECT_GT(withRates, 0);
}

} // namespace
} // namespace trelvanto
