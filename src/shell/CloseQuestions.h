#pragma once
// FormCloseQuery: the questions asked when the main window is about to close. GUI thread only.
#include <QString>
#include <functional>

namespace trelvanto {
class Interaction;
}

namespace trelvanto::shell {

// "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."
QString unsentBasketQuestion();
// "Programdan çıkılacak eminmisiniz?."
QString exitQuestion();

// What the questions need of the basket.
struct BasketProbe {
    // True when the basket of the customer acted for holds items. Not set: the basket is taken
    // as empty, so only the exit question is asked.
    std::function<bool()> hasItems;
    // Switches the work area to the basket page (after "Hayır" to the basket question).
    std::function<void()> openBasketPage;
};

// Whether the main window may close. Without a session (GirisYapildi false) it closes without a
// question. When the site asks about unsent baskets (IsSepetSorgu) and the basket holds items,
// the basket question decides: "Evet" closes, "Hayır" opens the basket page and keeps the
// window. Otherwise the exit question decides. May throw what hasItems throws.
bool FormCloseQuery(bool girisYapildi, bool isSepetSorgu, Interaction& interaction,
                    const BasketProbe& basket = {});

} // namespace trelvanto::shell
