/*
 * Small ERP commands run through an open ErpSession: taking a document number, printing an order
 * and reading a branch's condition switch.
 */
#include "erp/ErpHelpers.h"

#include "common/Interaction.h"

namespace trelvanto::erp {

QString GetFaturaNo(ErpSession& session, const QString& series) {
    try {
        return session.newDocument(DocumentKind::CustomerOrder).nextNumber(series);
    } catch (const ErpError& error) {
        // A failure is rethrown with a prefix and keeps the ERP text.
        throw ErpError(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(error.text()));
    }
}

void SiparisBas(ErpSession& session, const QString& customer, const QString& number,
                Interaction& interaction) {
    try {
        session.newPrinter().print(DocumentKind::CustomerOrder, number, customer);
    } catch (const ErpError& error) {
        // A print failure is only shown as a caution, and the caller carries on.
        interaction.inform(MessageKind::Caution, QStringLiteral("Hata: ") + error.text());
    }
}

bool KosulKontrol(ErpSession& session, int branch) {
    Query& query = session.newQuery();
    query.open(QStringLiteral("SELECT COALESCE(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM "
                              "WHERE SUBE_KODU = :SUBE_KODU"),
               {{QStringLiteral("SUBE_KODU"), branch}});
    // A branch with no parameter row has no current row, so the text is empty and the result is
    // false; a NULL column reads H through COALESCE.
    return query.fieldText(QStringLiteral("C_YEDEK16")) == QLatin1String("E");
}

} // namespace trelvanto::erp
