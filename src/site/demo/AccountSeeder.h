#pragma once
// The accounts' part of the demo site: what the statement, aging and warning pages need beyond
// the ERP documents: a cheque of the first demo customer that falls due on the day the site is
// made (the cheque and note warning speaks of the real today, so this one row follows the
// calendar rather than the demo's base day) and the aging screen's card fields of the demo
// customers.
namespace trelvanto::site::demo {

class SeedContext;

void seedAccounts(SeedContext& ctx);

} // namespace trelvanto::site::demo
