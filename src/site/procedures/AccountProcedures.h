#pragma once
// Procedures of the customer accounts.
//
// ap_VadeKontrolSistemi(CARIKOD, VADE): one row with S1, the customer's overdue debt: the part
// of his balance (VW_CARIBAKIYE.BAKIYE) that af_YaslandirmaToplami counts as overdue by more
// than VADE days, looking at the movements of the last kOverdueWindowDays days one by one (the
// window of the quick-customer panel's overdue column). A customer without a balance, or an
// unknown code, gives 0.
//
// The statement and aging procedures are described in AccountStatementProcedures.cpp, the
// visit, collection and password-gate procedures in CollectionProcedures.cpp; all of them are
// registered by addAccountProcedures.
#include "db/Procedures.h"

namespace trelvanto::site {

inline constexpr int kOverdueWindowDays = 720;

void addAccountProcedures(db::ProcedureRegistry& registry);
void addAccountStatementProcedures(db::ProcedureRegistry& registry);
void addCollectionProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
