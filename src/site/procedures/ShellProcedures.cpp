#include "site/procedures/ShellProcedures.h"

#include "db/Database.h"

namespace trelvanto::site {

namespace {

// ap_CariYetkiGetir(CARIKOD, TERMINALNO): the rights of one customer workstation, one row, or
// no row when the workstation has none (the caller then keeps its defaults).
db::ProcResult cariYetkiGetir(db::Database& db, const db::Params& params) {
    db::ProcResult result;
    result.rows = db.query(QStringLiteral(
        "SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, "
        "BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, "
        "MIKTAR_GOSTERME FROM TB_CARIYETKI WHERE CARI_KOD = :CARIKOD AND TERMINAL_NO = :TERMINALNO"),
        {{QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD"))},
         {QStringLiteral("TERMINALNO"), params.toInt(QStringLiteral("TERMINALNO"))}});
    return result;
}

} // namespace

void addShellProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_CariYetkiGetir"), cariYetkiGetir);
}

} // namespace trelvanto::site
