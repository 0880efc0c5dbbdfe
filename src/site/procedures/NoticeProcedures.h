#pragma once
// Procedures of what the distributor publishes to the clients.
//
// A published row is live from its start time (BASLAMA_ZAMANI <= now) to the end of its end day
// (BITIS_ZAMANI >= today). Who a row is for: HEDEF 'T' everyone, 'M' customers, 'P'
// representatives (office users included), narrowed further by a filled CARI_KOD,
// PLASIYER_KODU or TERMINAL_NO. A customer is asked for with CARIKOD = his code and PLAKODU
// empty, a representative with PLAKODU = his code and CARIKOD empty.
//
//  * ap_GetBannerTr(KONUM 'L'/'R', IPOS) and ap_GetFooterTr(IPOS): the page of up to 10 live
//    pictures that starts at row IPOS (0-based) in the order SIRA, INCKEYNO, with INCKEYNO,
//    RESIM, ARAMATEXT, MARKA, LINK, ISLINK.
//  * ap_GetYuruyenYazi(PLAKODU, CARIKOD): the live scrolling texts for the user, yazi and sure
//    (seconds), in the order SIRA, INCKEYNO.
//  * ap_GetMessage(PLAKODU, CARIKOD, TERMINALNO, YERI): the active live announcements of the
//    channel YERI ('A' start-up, 'P' periodic) for the user and terminal, TIP, ACIKLAMA,
//    INCKEYNO, RESIM, by INCKEYNO. A periodic announcement is handed out until the client records
//    it in TB_REKLAMDETAY (the user is musteri_id: the customer's or the representative's code);
//    start-up ones at every start.
//  * ap_GetMessage2(PLAKODU, CARIKOD, TERMINALNO): the same for the second channel (YERI 'T'),
//    once a day: an announcement the user has seen today (GOSTERIM_ZAMANI today) is not handed
//    out again. Each one handed out gets its TB_REKLAMDETAY row (GOSTERIM_ZAMANI NULL) when it
//    has none, so that the client's UPDATE on closing records the time it was seen.
//  * ap_PlasiyerBildirim(PLAKODU optional): the live notices for representatives, BASLIK and
//    ACIKLAMA, newest first: those for everyone and, with PLAKODU, those for that representative.
#include "db/Procedures.h"

namespace trelvanto::site {

void addNoticeProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
