/*
 * Registers the customer-account procedures in the registry. The registry calls the quick-panel
 * overdue total here and the statement and collection procedures through their own add functions.
 */
#include "site/procedures/AccountProcedures.h"

#include "db/Database.h"

namespace trelvanto::site {

namespace {

db::ProcResult vadeKontrolSistemi(db::Database& db, const db::Params& params) {
    // Only the window constant is spliced into the SQL text. The customer code and VADE are bound
    // parameters.
    const QVariant overdue =
        db.scalar(QStringLiteral("SELECT af_YaslandirmaToplami(CARI_KOD, BAKIYE, :VADE, %1) AS S1 "
                                 "FROM VW_CARIBAKIYE WHERE CARI_KOD = :CARIKOD")
                      .arg(kOverdueWindowDays),
                  {{QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD"))},
                   {QStringLiteral("VADE"), params.toInt(QStringLiteral("VADE"))}});
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("S1")});
    // A customer with no VW_CARIBAKIYE row yields a null scalar, which is reported as 0.
    result.rows.appendRow({overdue.isNull() ? 0.0 : overdue.toDouble()});
    return result;
}

} // namespace

void addAccountProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_VadeKontrolSistemi"), vadeKontrolSistemi);
    addAccountStatementProcedures(registry);
    addCollectionProcedures(registry);
}

} // namespace trelvanto::site
