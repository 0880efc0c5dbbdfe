/*
 * Stateless checks and calculations for the add-to-basket dialog. Quantities are compared as whole
 * numbers through wholeUp, so stored values carrying binary noise still match their minimum and
 * box multiples.
 */
#include "basket/AddToBasketRules.h"

#include "shell/ProgramUser.h"

#include <cmath>

namespace trelvanto::basket::rules {

namespace {

// Quantities are whole numbers in the dialog; stored ones may carry binary noise.
long long wholeUp(double value) {
    // Subtracting 1e-9 before ceil keeps noise from pushing a whole value up: 3.0000000001 gives
    // 3, while 3.2 gives 4.
    return static_cast<long long>(std::ceil(value - 1e-9));
}

} // namespace

bool quantityAccepted(double quantity) {
    return quantity > 0;
}

bool isMinimumMultiple(double quantity, double minimum) {
    const long long step = wholeUp(minimum);
    if (step <= 1)
        return true;
    return wholeUp(quantity) % step == 0;
}

bool withinDiscountLimit(double cepIsk, int limit, bool limited) {
    return !limited || cepIsk <= limit;
}

bool offersBoxCompletion(double quantity, int boxQuantity) {
    // With a box of 10, a quantity of 7 gives 0.7 ≥ 0.5 and is offered; 4 gives 0.4 and is not; 20
    // is already whole boxes and is not.
    if (boxQuantity < 2 || quantity == boxQuantity)
        return false;
    if (wholeUp(quantity) % boxQuantity == 0)
        return false;
    return quantity / boxQuantity >= 0.5;
}

double completedToBoxes(double quantity, int boxQuantity) {
    if (boxQuantity < 1)
        return quantity;
    // With a box of 12, a quantity of 30 gives 2.5, rounded up to 3, so 36.
    return static_cast<double>(wholeUp(quantity / boxQuantity) * boxQuantity);
}

double round2(double value) {
    // Rounding to a ten-thousandth of a cent first drops the noise: 1.005 × 100 is 100.4999…,
    // which becomes 100.5 and then 101. The zero test turns a negative zero into 0.0.
    const double cents = std::round(std::round(value * 100.0 * 1e4) / 1e4);
    return cents == 0.0 ? 0.0 : cents / 100.0;
}

double priceAfterDiscount(double netPrice, double cepIsk) {
    return round2((100.0 - cepIsk) * netPrice / 100.0);
}

std::optional<double> discountForPrice(double netPrice, double price) {
    if (netPrice <= 0)
        return std::nullopt;
    // Example: a net price of 200 and a price of 170 give 100 − 85 = 15.00.
    return round2(100.0 - price * 100.0 / netPrice);
}

QString rowOwner(const shell::TProgramUser& user) {
    return user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu;
}

} // namespace trelvanto::basket::rules
