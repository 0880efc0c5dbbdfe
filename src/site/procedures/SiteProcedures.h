#pragma once
// The site's ap_ procedures, run by Database::call inside the caller's connection.
// Each subsystem adds its procedures in its own register function; this file
// only puts them together.
#include "db/Procedures.h"

#include <memory>

namespace trelvanto::site {

// The registry of every procedure the site offers; built once, shared read-only.
std::shared_ptr<const db::ProcedureRegistry> siteProcedures();

} // namespace trelvanto::site
