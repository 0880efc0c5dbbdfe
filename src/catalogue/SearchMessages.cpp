/*
 * Builds the not-found caution from supplier, the two check boxes and quick text only.
 */
#include "catalogue/SearchMessages.h"

namespace trelvanto::catalogue::messages {

QString notFoundMessage(const SearchCriteria& c) {
    QString message;
    if (!c.marka.isEmpty()) {
        message += c.marka + QStringLiteral(" Markalı ");
    }
    if (c.kampanya) {
        message += QStringLiteral(" Kampanyalı ");
    }
    if (c.yeni) {
        message += QStringLiteral(" Yeni ");
    }
    if (!c.hizliArama.isEmpty()) {
        message += QLatin1Char(' ') + c.hizliArama + QStringLiteral(" aramalı ");
    }
    // With only supplier "ABC" set, the result is "ABC Markalı  ürün bulunamadı.. ". The pieces'
    // own spaces leave a double space.
    if (!message.isEmpty()) {
        message += QStringLiteral(" ürün bulunamadı.. ");
    }
    return message;
}

} // namespace trelvanto::catalogue::messages
