/*
 * Closes selected open ERP order lines through an ERP session, after guard steps: an empty
 * listing, an empty selection, the user's confirmation and the ERP kernel. Lines are closed one by
 * one in selection order through a single query object. An ERP error stops the loop, closes the
 * session and shows the ERP's text; the lines handled before it stay closed.
 */
#include "waybills/OrderClosing.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "erp/ErpSession.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "waybills/WaybillBuilder.h"
#include "waybills/WaybillMessages.h"

namespace trelvanto::waybills {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

// The order line is found by order number, stock code, line sequence and STHAR_ACIKLAMA, which the
// listing ties to the order's customer; the stock movements are matched through STHAR_SIPNUM on
// the same number, stock and sequence.
void closeOrderLine(erp::Query& query, const db::Row& line) {
    const QString fisno = line.text(str("FISNO"));
    const QString stok = line.text(str("STOK_KODU"));
    const int sira = line.toInt(str("STRA_SIPKONT"));
    query.execute(str("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = "
                      ":FISNO AND STOK_KODU = :STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT AND "
                      "STHAR_ACIKLAMA = :STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'"),
                  {{str("FISNO"), fisno},
                   {str("STOK_KODU"), stok},
                   {str("STRA_SIPKONT"), sira},
                   {str("STHAR_ACIKLAMA"), line.text(str("STHAR_ACIKLAMA"))}});
    query.execute(str("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :FISNO AND "
                      "STOK_KODU = :STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT AND "
                      "STHAR_GCKOD = 'C'"),
                  {{str("FISNO"), fisno}, {str("STOK_KODU"), stok}, {str("STRA_SIPKONT"), sira}});
}

OrderClosing::OrderClosing(db::Database& site, erp::ErpLibrary& erp,
                           const shell::TProperties& properties, const shell::TProgramUser& user,
                           Interaction& interaction)
    : site_(site), erp_(erp), properties_(properties), user_(user), interaction_(interaction) {}

ClosingOutcome OrderClosing::close(const ClosingRequest& request) {
    // Only a run listing with no rows sends the focus back; with nothing listed, the selection
    // check below refuses instead.
    if (request.listed && request.rows.isEmpty())
        return ClosingOutcome::FocusFirstBox;
    if (request.selected.isEmpty()) {
        interaction_.inform(MessageKind::Caution,
                            request.byBrand ? text::selectLinesToClose() : text::selectLines());
        return ClosingOutcome::Refused;
    }
    if (!interaction_.confirm(text::confirmClosing()))
        return ClosingOutcome::Declined;

    erp::ErpSession session(erp_, interaction_);
    // When the kernel cannot be made, nothing has been changed yet, so nothing needs undoing.
    if (!session.openKernel())
        return ClosingOutcome::Aborted;
    try {
        erp::CompanyLogin login;
        login.companyDatabase = properties_.AktarimSirketi;
        login.erpUser = user_.TicarisetUser;
        login.erpPassword = user_.TicarisetPassword;
        login.branch = request.branch;
        session.openCompany(login);
        erp::Query& query = session.newQuery();
        for (int index : request.selected) {
            const db::Row line = request.rows.row(index);
            closeOrderLine(query, line);
            // The request row is closed only in the customer or order window with the box set;
            // INC_KEY_NO is present only in CancelRequests listings, which add that column.
            if (request.closeRequests && !request.byBrand)
                closeBalanceRequest(site_, line.toLongLong(str("INC_KEY_NO")), user_.PlasiyerKodu);
        }
        // Shown only after every selected line has gone through without an ERP error.
        interaction_.inform(MessageKind::Positive, text::closingDone());
    } catch (const erp::ErpError& error) {
        session.close();
        interaction_.inform(MessageKind::Warning, erp::netsisUyariMessage(error.text()));
        return ClosingOutcome::Failed;
    }
    session.close();
    return ClosingOutcome::Closed;
}

} // namespace trelvanto::waybills
