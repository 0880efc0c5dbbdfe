#pragma once
// Procedures of customer selection: the customers on line (ap_OnlineMusteri), and the SQL that
// says who is on line, shared with the quick-customer panel's "Online" filter so that both read
// the same source.
//
// A customer is on line while one of his workstations holds a session on the site database
// under an application name "<code>.t<terminal>.v<version>" whose code is his account code.
//  * PostgreSQL: the server's own session list, pg_stat_activity.application_name of the
//    sessions on the current database (the login needs pg_read_all_stats, or every client must
//    sign in under the same login, to see the other sessions' start time and address).
//  * SQLite (no session list): the presence records of trelvanto-presence, TB_ONLINEKULLANICI,
//    whose last keep-alive is at most kPresenceFreshSeconds old.
// The code is the text before the last ".t<digits>.v" of the name, as the presence service
// reads its identity lines; for ordinary codes that is the text before the first ".t". A code
// that is also a representative's sign-in code (tb_plasiyer) never counts as a customer on line:
// the session may be the representative's own.
#include "db/Backend.h"
#include "db/Procedures.h"

namespace trelvanto::site {

// A presence record older than this is left over from a service that stopped without tidying
// up; live sessions send a keep-alive every minute and the service drops silent ones sooner.
inline constexpr int kPresenceFreshSeconds = 200;

// A select of the sessions on line, one row each, with the columns KOD (the code of the
// application name), UTERM (terminal), UVERSIYON (version), UIP (client address; empty when
// unknown) and UTIME (session start). Codes of any user, customers or not.
QString onlineSessionsSql(db::Backend backend);

// A select of one column KOD: the codes on line that may be customers', to be used as
// "CARI_KOD IN (...)". Representatives' sign-in codes are left out.
QString onlineCustomerCodesSql(db::Backend backend);

// ap_OnlineMusteri(PLASIYERKODU, COMPANY): one row per on-line session of a customer, ordered by
// customer code and session start, with cari_kod, cari_isim, UIP, UTERM, UVERSIYON,
// SORGU_SAYISI (catalogue searches the customer logged on that terminal since the session began,
// TB_ARAMA), AKTIF_SURE (the activity time in minutes at the last of those searches, 0 without
// any), UTIME (session start) and PERIOD (time since the start as "hh:mm:ss", hours going past
// 24). PLASIYERKODU NULL lists every customer, a code only the customers of that representative
// (PLASIYER_KODU). COMPANY is accepted for the client's call; one site serves one distributor,
// so it narrows nothing.
void addCustomerProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
