#include "site/schema/Migrations.h"

#include <QStringList>

namespace trelvanto::site {

const std::vector<Migration>& siteMigrations() {
    static const std::vector<Migration> all{
        shellSettingsMigration(), erpTablesMigration(),   catalogueMigration(),
        basketOrdersMigration(),  accountsMigration(),    contentMigration(),
        siteFunctionsMigration(), searchIndexMigration(), productPagesMigration(),
        passwordFormsMigration(), basketRulesMigration(), clientAccessMigration(),
        rowSecurityMigration(),   movementSummaryMigration(),
    };
    return all;
}

namespace sql {

QString columnSettingColumns() {
    // Display settings: 0 hidden (the user may switch it on), 1 shown, 2 locked by the office;
    // NULL reads as 0. New rows show every column except the factory stock, which is set only
    // in the database.
    static const QStringList shown =
        QStringLiteral(
            "kl_resim kl_stok_kodu kl_stok_adi kl_marka kl_arac kl_birim kl_min_siparisadet "
            "kl_stok_durumu kl_bakiye kl_liste_fiyati kl_ureticikodu kl_stoknot kl_isk1 kl_isk2 "
            "kl_isk3 kl_isk4 kl_isk5 kl_isk6 kl_isk7 kl_net_maliyet kl_kdv_dahil_net_maliyet "
            "kl_sizin_fiyatiniz kl_isk_fiat kl_muadil kl_tamamlayici kl_kampanya_fiyati kl_rafkodu "
            "kl_kampanya kl_dovizfiat kl_doviztipi KL_KOLIADEDI")
            .split(u' ');
    QString out = QStringLiteral("    kl_baslik VARCHAR(50) DEFAULT 'SİZİN FİYATINIZ',\n"
                                 "    kl_carpan NUMERIC(18,4) DEFAULT 1,\n"
                                 "    kl_iskcarpan NUMERIC(18,4) DEFAULT 1,\n"
                                 "    kl_TedarikciDurum SMALLINT DEFAULT 0,\n");
    for (const QString& column : shown) {
        out += QStringLiteral("    %1 SMALLINT DEFAULT 1,\n").arg(column);
    }
    return out;
}

QString amountText(const QString& e) {
    const QString cents = QStringLiteral("CAST(ROUND(%1 * 100) AS BIGINT)").arg(e);
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE "
                          "(CASE WHEN %2 < 0 THEN '-' ELSE '' END) || "
                          "CAST(ABS(%2) / 100 AS VARCHAR(20)) || '.' || "
                          "SUBSTR(CAST(100 + ABS(%2) % 100 AS VARCHAR(4)), 2, 2) END")
        .arg(e, cents);
}

QString warehouseBalance(const QString& stockExpr, int column) {
    return QStringLiteral("COALESCE((SELECT SUM(ph.TOP_GIRIS_MIK - ph.TOP_CIKIS_MIK) "
                          "FROM TBLSTOKPH ph INNER JOIN TB_DEPO dp ON dp.DEPO_KODU = ph.DEPO_KODU "
                          "WHERE ph.STOK_KODU = %1 AND dp.STOK_SIRA = %2), 0)")
        .arg(stockExpr)
        .arg(column);
}

QString stockState(const QString& card, const QString& balance) {
    // A fixed state on the card wins ("3ARA" ask us, "4SU" brought on order, "3MAL" in goods
    // receipt). Otherwise: above the card's critical level "1VAR", above zero "2KRT", nothing
    // left but an open supplier order line "3YOL", else "5YOK".
    return QStringLiteral(
               "CASE WHEN COALESCE(%1.DURUM_KODU, '') <> '' THEN %1.DURUM_KODU "
               "WHEN %2 > COALESCE(%1.ASGARI_STOK, 0) THEN '1VAR' "
               "WHEN %2 > 0 THEN '2KRT' "
               "WHEN EXISTS (SELECT 1 FROM TBLSIPATRA gs WHERE gs.STOK_KODU = %1.STOK_KODU "
               "AND gs.STHAR_GCKOD = 'G' AND gs.STHAR_HTUR = 'H' "
               "AND gs.STHAR_GCMIK > gs.FIRMA_DOVTUT) THEN '3YOL' "
               "ELSE '5YOK' END")
        .arg(card, balance);
}

} // namespace sql

} // namespace trelvanto::site
