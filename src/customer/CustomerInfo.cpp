/*
 * Copies the user's customer title, address, phone and "İl / İlçe" into the dialog's four boxes.
 */
#include "customer/CustomerInfo.h"

#include "shell/ProgramUser.h"

namespace trelvanto::customer {

CustomerInfo customerInfo(const shell::TProgramUser& user) {
    return {user.Cariisim, user.CariAdres, user.CariIl + QStringLiteral(" / ") + user.CariIlce,
            user.CariTel};
}

} // namespace trelvanto::customer
