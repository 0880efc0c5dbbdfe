/*
 * Builds the user's audience: a representative is asked for by PlasiyerKodu, anyone else by
 * CariKodu, never both.
 */
#include "notices/NoticeAudience.h"

#include "shell/ProgramUser.h"

namespace trelvanto::notices {

NoticeAudience audienceOf(const shell::TProgramUser& user) {
    NoticeAudience who;
    who.terminalNo = user.TerninalNo;
    if (user.isRepresentative())
        who.plaKodu = user.PlasiyerKodu;
    else
        who.cariKod = user.CariKodu;
    return who;
}

} // namespace trelvanto::notices
