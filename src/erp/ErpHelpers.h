#pragma once
// The ERP operations that order placement, the transfer and the waybill share, each on an
// open ERP session (ErpSession.h).
#include "erp/ErpSession.h"

namespace trelvanto {
class Interaction;
}

namespace trelvanto::erp {

// GetFaturaNo: a new customer-order document (kind 7) draws the next free number of the
// one-character series. Throws ErpError "Numara Alınamadı. Hata mesaji: %s" with the ERP's
// text in place of %s.
QString GetFaturaNo(ErpSession& session, const QString& series);

// SiparisBas: prints the customer-order document (kind 7) of that number and customer through
// the ERP's print object. Its own errors are shown as the caution "Hata: " + the ERP's text and
// go no further.
void SiparisBas(ErpSession& session, const QString& customer, const QString& number,
                Interaction& interaction);

// KosulKontrol: the ERP's per-branch switch for sales conditions, C_YEDEK16 of TBLSFATUPRM
// (NULL or a missing branch reads "H"); true when it reads "E". Throws ErpError.
bool KosulKontrol(ErpSession& session, int branch);

} // namespace trelvanto::erp
