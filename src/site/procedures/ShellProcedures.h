#pragma once
// Procedures of the application shell: sign-in (ap_LoginKontrol) and rights
// (ap_CariYetkiGetir).
#include "db/Procedures.h"

namespace trelvanto::site {

void addShellProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
