#pragma once
// Procedures of the application shell: sign-in and rights.
#include "db/Procedures.h"

namespace trelvanto::site {

void addShellProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
