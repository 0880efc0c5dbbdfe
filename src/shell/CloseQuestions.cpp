/*
 * Holds the two close-time question texts and the rule that combines them with the session flag
 * and the basket probe to decide whether the main window may close.
 */
#include "shell/CloseQuestions.h"

#include "common/Interaction.h"

namespace trelvanto::shell {

QString unsentBasketQuestion() {
    return QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
}

QString exitQuestion() {
    return QStringLiteral("Programdan çıkılacak eminmisiniz?.");
}

bool FormCloseQuery(bool girisYapildi, bool isSepetSorgu, Interaction& interaction,
                    const BasketProbe& basket) {
    if (!girisYapildi)
        return true;
    // hasItems is checked for being set before it is called, so an unset probe cannot throw
    // std::bad_function_call.
    if (isSepetSorgu && basket.hasItems && basket.hasItems()) {
        if (interaction.confirm(unsentBasketQuestion()))
            return true;
        if (basket.openBasketPage)
            basket.openBasketPage();
        return false;
    }
    return interaction.confirm(exitQuestion());
}

} // namespace trelvanto::shell
