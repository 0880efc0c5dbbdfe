/*
 * Checks and writes one request row for the signed-in user.
 */
#include "notices/RequestForm.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "notices/NoticeAudience.h"
#include "notices/NoticeMessages.h"
#include "shell/ProgramUser.h"

namespace trelvanto::notices {

bool sendRequest(db::Database& site, const shell::TProgramUser& user, const QString& message,
                 Interaction& interaction) {
    // Blank-only text is refused; a non-empty message is stored untrimmed.
    if (message.trimmed().isEmpty()) {
        interaction.inform(MessageKind::Caution, text::emptyRequest());
        return false;
    }
    // CARI_KOD is the user's CariKodu as it stands, while KAYITID comes from audienceOf, so it is
    // the representative's code for representatives.
    site.exec(QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) "
                             "VALUES(:CARIKOD,:KAYITID,:MESSAGE)"),
              {{QStringLiteral("CARIKOD"), user.CariKodu},
               {QStringLiteral("KAYITID"), audienceOf(user).ownCode()},
               {QStringLiteral("MESSAGE"), message}});
    return true;
}

} // namespace trelvanto::notices
