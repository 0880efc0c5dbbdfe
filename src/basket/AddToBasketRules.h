#pragma once
// The quantity and discount rules of the add-to-basket dialog, as plain functions. The dialog's
// form (AddToBasketForm.h) applies them in order and shows the messages of BasketMessages.h.
#include <QString>
#include <optional>

namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::basket::rules {

// The quantity must be greater than 0.
bool quantityAccepted(double quantity);

// Minimum multiple: the quantity rounded up must be an exact multiple of the minimum order
// quantity rounded up. A minimum of 0 or less (a card without one) counts as 1, so every whole
// quantity is accepted.
bool isMinimumMultiple(double quantity, double minimum);

// The pocket discount limit, only for users whose extra discount is limited (CepIskKisit): the
// discount must not exceed the product's limit.
bool withinDiscountLimit(double cepIsk, int limit, bool limited);

// Box completion is offered when the box holds at least 2, the quantity is not one box, the
// quantity rounded up is not a whole number of boxes, and the quantity is at least half a box.
bool offersBoxCompletion(double quantity, int boxQuantity);
// The quantity completed to whole boxes: quantity ÷ box rounded up, times box.
double completedToBoxes(double quantity, int boxQuantity);

// The price after the pocket discount: (100 − discount) × net ÷ 100, to 2 decimals. A net price
// of 0 gives 0 whatever the discount.
double priceAfterDiscount(double netPrice, double cepIsk);
// The pocket discount that gives `price`: 100 − price × 100 ÷ net, to 2 decimals. With a net
// price of 0 (or less) no discount follows from a price: nullopt, and the discount stays.
std::optional<double> discountForPrice(double netPrice, double price);

// Half away from zero to 2 decimals, after removing binary noise (1.005 gives 1.01).
double round2(double value);

// Who owns a basket row the user writes: the representative code for a representative
// (Plasiyermi "E"), else the customer code acted for.
QString rowOwner(const shell::TProgramUser& user);

} // namespace trelvanto::basket::rules
