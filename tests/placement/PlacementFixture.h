/*
 * Extends the basket test site with three TB_SEVKTIPI rows, inserted after the base SetUp has run,
 * and adds helpers the placement tests share. refuse() installs a trigger that makes later writes
 * to a table fail, and count(), orders() and orderLines() read row counts. linesOf() renders a
 * customer's basket as strings that compare directly against expected lists.
 */
#pragma once
// The basket site of the basket tests with what placement reads besides: shipping methods and
// the placement ports wired to the real basket.
#include "basket/BasketFixture.h"
#include "placement/OrderPlacement.h"

namespace trelvanto::placement_test {

using basket_test::kCustomer;
using basket_test::kOther;
using basket_test::Line;
using namespace placement;

class PlacementSiteTest : public basket_test::BasketSiteTest {
protected:
    void SetUp() override {
        BasketSiteTest::SetUp();
        // SIRA orders the rows 0, 1, 2, and SERVİS has MUSTERI_ICIN 0, so the procedure tests
        // expect it in the representative's list of methods but not in the customer's.
        db->execScript(QStringLiteral(
            "INSERT INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA, PLASIYER_ICIN, "
            "MUSTERI_ICIN) VALUES ('SEÇİNİZ', '', '', 0, 1, 1);"
            "INSERT INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA, PLASIYER_ICIN, "
            "MUSTERI_ICIN) VALUES ('KARGO', 'Ertesi gün', 'Son sipariş 16:00', 1, 1, 1);"
            "INSERT INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA, PLASIYER_ICIN, "
            "MUSTERI_ICIN) VALUES ('SERVİS', 'Kendi aracımız', 'Son sipariş 11:00', 2, 1, 0);"));
    }

    // Makes every `event` ("INSERT", "UPDATE") on `table` fail, as a full disk would.
    void refuse(const QString& event, const QString& table) {
        // SQLite can raise from a trigger body directly, but PostgreSQL triggers must call a
        // function, so there the function is created first and a row-level trigger executes it;
        // the trigger is named after the event, e.g. refuse_UPDATE.
        if (db->backend() == db::Backend::SQLite) {
            db->exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT "
                                    "RAISE(ABORT, 'disk full'); END")
                         .arg(event, table));
        } else {
            db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ "
                                    "BEGIN RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql"));
            db->exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 FOR EACH ROW "
                                    "EXECUTE FUNCTION refuse()")
                         .arg(event, table));
        }
    }

    int count(const QString& sql) { return db->scalar(sql).toInt(); }
    int orders() { return count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")); }
    int orderLines() { return count(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay")); }

    // A customer's basket lines as "stok:miktar:onay", by product code.
    QStringList linesOf(const QString& cari) {
        QStringList out;
        // Sorting by stok_kodu keeps the list order stable, and QString::number prints a whole
        // quantity without decimals, so a ticked line of 2 on P-100 reads "P-100:2:1".
        for (const db::Row row :
             db->query(QStringLiteral("SELECT stok_kodu, miktar, sp_onay FROM tb_sepet WHERE "
                                      "cari_kodu = :C ORDER BY stok_kodu"),
                       {{QStringLiteral("C"), cari}}))
            out.append(row.text(QStringLiteral("stok_kodu")) + u':' +
                       QString::number(row.toDouble(QStringLiteral("miktar"))) + u':' +
                       QString::number(row.toInt(QStringLiteral("sp_onay"))));
        return out;
    }
};

} // namespace trelvanto::placement_test
