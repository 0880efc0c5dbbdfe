/*
 * Registers three read-only procedures for the product pages: OEM numbers of one stock, the active
 * catalogue files and the critical stock report. Each one runs a single query. `named` then copies
 * the rows into a fresh set under fixed column names, so callers see the same names on both
 * backends. `openOrderQuantity` builds the two correlated subqueries that the critical stock query
 * splices in.
 */
#include "site/procedures/ProductProcedures.h"

#include "db/Database.h"
#include "site/procedures/ProcedureHelpers.h"

namespace trelvanto::site {

namespace {

using procedure::str;

// The rows under the names given (PostgreSQL gives aliases back in lower case).
db::ProcResult named(const db::RecordSet& rows, const QStringList& names) {
    // The names are given in the SELECT's column order. Values are copied by position, so a
    // reordered SELECT needs a matching reordered name list.
    db::RecordSet out(names);
    for (const db::Row row : rows)
        out.appendRow(row.values());
    db::ProcResult r;
    r.rows = std::move(out);
    return r;
}

// The ERP's legacy stand-ins of the six Turkish letters back to the letters.
QString fromLegacyTurkish(const QString& text) {
    static const std::pair<char16_t, char16_t> kMap[] = {{0x00DE, 0x015E}, {0x00FE, 0x015F},
                                                         {0x00DD, 0x0130}, {0x00FD, 0x0131},
                                                         {0x00D0, 0x011E}, {0x00F0, 0x011F}};
    // Each character is compared with every legacy value in the table and replaced on a match.
    // Characters not in the table are kept, so a code without them comes back unchanged.
    QString out = text;
    for (QChar& ch : out) {
        for (const auto& [legacy, letter] : kMap) {
            if (ch.unicode() == legacy)
                ch = QChar(letter);
        }
    }
    return out;
}

db::ProcResult getStokOem(db::Database& db, const db::Params& params) {
    const QString code = params.text(str("STOKKODU"));
    // The code is bound twice, as given and converted, so a row stored in either spelling matches.
    // When no legacy characters occur, both values are the same.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT o.OEM_KODU || "
                       "CASE WHEN COALESCE(o.OEM_ADI, '') <> '' THEN ' - ' || o.OEM_ADI "
                       "ELSE '' END || "
                       "CASE WHEN COALESCE(o.ARAC, '') <> '' THEN ' / ' || o.ARAC ELSE '' END "
                       "AS BILGI FROM TB_STOKOEM o "
                       "WHERE o.STOK_KODU = :KOD OR o.STOK_KODU = :KODHARF "
                       "ORDER BY o.OEM_KODU, o.INCKEYNO"),
        {{str("KOD"), code}, {str("KODHARF"), fromLegacyTurkish(code)}});
    return named(rows, {str("BILGI")});
}

db::ProcResult katalogListesi(db::Database& db, const db::Params&) {
    // INCKEYNO breaks ties between equal SIRA and name, so the row order does not depend on the
    // backend.
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT katalogisim, katalogadres FROM TB_KATALOG "
                                "WHERE AKTIF = 1 ORDER BY SIRA, katalogisim, INCKEYNO"));
    return named(rows, {str("katalogisim"), str("katalogadres")});
}

// Open order quantity of one direction ('C' customer orders, 'G' supplier orders): ordered
// minus delivered over the open lines.
QString openOrderQuantity(const char* direction) {
    // Only lines still open (ordered more than delivered) count. Example: ordered 10, delivered 4
    // adds 6, while a line of 10/10 adds nothing. COALESCE turns "no open line" into 0 instead of
    // NULL. The direction is written into the SQL text, so callers pass only the fixed letters.
    return QStringLiteral("COALESCE((SELECT SUM(sp.STHAR_GCMIK - sp.FIRMA_DOVTUT) "
                          "FROM TBLSIPATRA sp WHERE sp.STOK_KODU = t.STOK_KODU "
                          "AND sp.STHAR_GCKOD = '%1' AND sp.STHAR_HTUR = 'H' "
                          "AND sp.STHAR_GCMIK > sp.FIRMA_DOVTUT), 0)")
        .arg(QLatin1String(direction));
}

db::ProcResult kritikStok(db::Database& db, const db::Params&) {
    // The balance is computed in the inner query so the outer WHERE can compare its alias.
    // Example: GIRIS 50, CIKIS 45 gives a balance of 5, which is listed when asgari_stok is 5 or
    // more. A NULL or 0 minimum excludes the card.
    const QString sql =
        QStringLiteral(
            "SELECT k.* FROM (SELECT t.STOK_KODU AS stok_kodu, t.STOK_ADI AS stok_adi, "
            "t.URETICI_KODU, t.GRUP_KODU AS marka, t.KOD_2, t.KOD_3, b.GIRIS_MIK, b.CIKIS_MIK, "
            "b.GIRIS_MIK - b.CIKIS_MIK AS STOK_BAKIYE, t.ASGARI_STOK AS asgari_stok, "
            "t.AZAMI_STOK, ") +
        openOrderQuantity("C") + QStringLiteral(" AS STOK_MUSSIPMIK, ") + openOrderQuantity("G") +
        QStringLiteral(" AS stok_satsipmik, t.SATIS_FIAT1, t.SATIS_FIAT2, t.ALIS_FIAT1, "
                       "t.ALIS_FIAT2 FROM TBLSTSABIT t "
                       "INNER JOIN B2B_VW_STOKBAKIYE b ON b.STOK_KODU = t.STOK_KODU "
                       "WHERE COALESCE(t.ASGARI_STOK, 0) > 0) k "
                       "WHERE k.STOK_BAKIYE <= k.asgari_stok ORDER BY k.stok_kodu");
    return named(db.query(sql),
                 {str("stok_kodu"), str("stok_adi"), str("URETICI_KODU"), str("marka"),
                  str("KOD_2"), str("KOD_3"), str("GIRIS_MIK"), str("CIKIS_MIK"),
                  str("STOK_BAKIYE"), str("asgari_stok"), str("AZAMI_STOK"), str("STOK_MUSSIPMIK"),
                  str("stok_satsipmik"), str("SATIS_FIAT1"), str("SATIS_FIAT2"), str("ALIS_FIAT1"),
                  str("ALIS_FIAT2")});
}

} // namespace

void addProductProcedures(db::ProcedureRegistry& registry) {
    registry.add(str("ap_GetStokOEM"), getStokOem);
    registry.add(str("ap_KatalogListesi"), katalogListesi);
    registry.add(str("ap_KritikStok"), kritikStok);
}

} // namespace trelvanto::site
