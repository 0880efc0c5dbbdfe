#pragma once
// Who the published content is asked for: customers as PLAKODU empty and CARIKOD their code,
// representatives (office users too) as PLAKODU their own code and CARIKOD empty; the records of
// what was shown name the user (musteri_id) by the customer's or the representative's code.
#include <QString>

namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::notices {

struct NoticeAudience {
    QString plaKodu;
    QString cariKod;
    int terminalNo = 0;
    // musteri_id of tb_reklamdetay and KAYITID of a request: the user's own code.
    QString ownCode() const { return cariKod.isEmpty() ? plaKodu : cariKod; }
};

NoticeAudience audienceOf(const shell::TProgramUser& user);

} // namespace trelvanto::notices
