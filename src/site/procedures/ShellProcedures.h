#pragma once
// Procedures of the application shell: sign-in (ap_LoginKontrol), rights (ap_CariYetkiGetir),
// one's own password change (ap_SifreDegistir) and an order's lock password (ap_SiparisKilitle,
// ap_SiparisKilitAc). On PostgreSQL every check that needs a stored password runs in the owner's
// functions (site/schema/ClientAccess.h); the client role never reads one. A successful sign-in
// also issues the workstation's presence token (TB_OTURUMANAHTAR, out value OTURUM); on
// PostgreSQL it also gives the connection its identity, the rows it may see (see
// site/schema/ClientAccess.h), which the program's other connections take over with that token.
#include "db/Procedures.h"

namespace trelvanto::site {

void addShellProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
