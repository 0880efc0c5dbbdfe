// Version 3: the catalogue: the site's stock cards and what hangs on them (warehouses shown,
// categories, vehicles, OEM numbers, currencies, discounts, campaigns, price history), the
// complementary groups, search-word corrections, the search log, and the stock views.
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// Creates the stock card and the tables keyed by stock code. TB_STOKSABIT must exist before
// kGroupsAndLog runs, since VW_MARKA reads it. TB_DEPO.STOK_SIRA accepts 1 to 4, and UNIQUE gives
// each display column to at most one warehouse. Any number of warehouses can leave it NULL and
// stay unshown. TB_STOKARAC.ARAC_MODEL and TB_KOSULISKONTO.MARKA are NOT NULL with '' as default,
// so make-only and every-brand rows hold ''. UNIQUE then rejects a duplicate, which it would not
// do for NULLs. TB_KAMPANYA's CHECK refuses any type except 1 and 2.
const char* const kStockTables = R"sql(
-- TB_DEPO: the ERP warehouses and the stock column (1 to 4) each one is shown in; warehouse 1
-- is the main store whose balance is STOK_BAKIYE.
CREATE TABLE TB_DEPO (
    DEPO_KODU SMALLINT NOT NULL PRIMARY KEY,
    DEPO_ADI VARCHAR(50),
    STOK_SIRA SMALLINT UNIQUE CHECK (STOK_SIRA BETWEEN 1 AND 4)
);

-- TB_KATEGORI: product categories; SEVIYE 1 main, 2 sub-category (its code starts with the
-- main category's code), 3 the second sub-group list.
CREATE TABLE TB_KATEGORI (
    KATEGORI_KODU VARCHAR(20) NOT NULL PRIMARY KEY,
    ACIKLAMA VARCHAR(100),
    SEVIYE SMALLINT NOT NULL DEFAULT 1 CHECK (SEVIYE IN (1, 2, 3))
);

-- TB_STOKSABIT: the site's stock cards: the ERP card's values the site reads (refreshed from
-- TBLSTSABIT) plus the site's own (equivalence group, previous code, states, notes, points).
CREATE TABLE TB_STOKSABIT (
    STOK_KODU VARCHAR(35) NOT NULL PRIMARY KEY,
    STOK_ADI VARCHAR(100) NOT NULL DEFAULT '',
    URETICI_KODU VARCHAR(35),
    MARKA VARCHAR(30),
    GRUP_KODU VARCHAR(20),
    KOD_1 VARCHAR(20), KOD_2 VARCHAR(20), KOD_3 VARCHAR(20), KOD_4 VARCHAR(20),
    KOD_5 VARCHAR(20),
    KATEGORI_KODU VARCHAR(20),
    ALTGRUP2_KODU VARCHAR(20),
    ACIKLAMA VARCHAR(100), ACIKLAMA1 VARCHAR(100), ACIKLAMA2 VARCHAR(100),
    OLCU_BR1 VARCHAR(10) DEFAULT 'ADET',
    BR1_PAYDA NUMERIC(18,4) NOT NULL DEFAULT 1,
    BR2_PAYDA NUMERIC(18,4) NOT NULL DEFAULT 1,
    RAF_KODU VARCHAR(20),
    SATIS_FIAT1 NUMERIC(18,4) DEFAULT 0, SATIS_FIAT2 NUMERIC(18,4) DEFAULT 0,
    SATIS_FIAT3 NUMERIC(18,4) DEFAULT 0, SATIS_FIAT4 NUMERIC(18,4) DEFAULT 0,
    ALIS_FIAT1 NUMERIC(18,4) DEFAULT 0, ALIS_FIAT2 NUMERIC(18,4) DEFAULT 0,
    KDV_ORANI NUMERIC(18,4) NOT NULL DEFAULT 20,
    DOVIZ_TIPI SMALLINT NOT NULL DEFAULT 0,
    DOV_FIAT NUMERIC(18,4) DEFAULT 0,
    ASGARI_STOK NUMERIC(18,4) DEFAULT 0,
    AZAMI_STOK NUMERIC(18,4) DEFAULT 0,
    MUADILID INTEGER NOT NULL DEFAULT 0,
    ONCEKI_KOD VARCHAR(35),
    DURUM_KODU VARCHAR(4),
    YENI CHAR(1) NOT NULL DEFAULT 'H',
    UYARI VARCHAR(500),
    STOK_NOT VARCHAR(1000),
    ISKONTO_KISIT NUMERIC(18,4) DEFAULT 0,
    PUAN NUMERIC(18,4) DEFAULT 0,
    PUAN_DEGER NUMERIC(18,4) DEFAULT 0,
    RENK SMALLINT DEFAULT 0,
    AKTIF SMALLINT NOT NULL DEFAULT 1,
    KAYIT_TARIHI DATE
);
CREATE INDEX IX_STOKSABIT_MUADIL ON TB_STOKSABIT (MUADILID);
CREATE INDEX IX_STOKSABIT_MARKA ON TB_STOKSABIT (MARKA);
CREATE INDEX IX_STOKSABIT_URETICI ON TB_STOKSABIT (URETICI_KODU);
CREATE INDEX IX_STOKSABIT_KATEGORI ON TB_STOKSABIT (KATEGORI_KODU);

-- TB_STOKARAC: the vehicle makes and models a stock fits.
CREATE TABLE TB_STOKARAC (
    INCKEYNO {IDENTITY},
    STOK_KODU VARCHAR(35) NOT NULL,
    ARAC_MARKA VARCHAR(50) NOT NULL,
    ARAC_MODEL VARCHAR(100) NOT NULL DEFAULT '',
    UNIQUE (STOK_KODU, ARAC_MARKA, ARAC_MODEL)
);
CREATE INDEX IX_STOKARAC_MARKA ON TB_STOKARAC (ARAC_MARKA, ARAC_MODEL);

-- TB_STOKOEM: OEM part numbers of a stock, with the vehicle and the OEM name and price.
CREATE TABLE TB_STOKOEM (
    INCKEYNO {IDENTITY},
    STOK_KODU VARCHAR(35) NOT NULL,
    OEM_KODU VARCHAR(50) NOT NULL,
    ARAC VARCHAR(50),
    OEM_ADI VARCHAR(100),
    OEM_FIAT NUMERIC(18,4),
    UNIQUE (STOK_KODU, OEM_KODU)
);
CREATE INDEX IX_STOKOEM_OEM ON TB_STOKOEM (OEM_KODU);

-- TB_TEDARIKCISTOK: the supplier's (factory's) stock state per stock: DURUM 1 available there.
CREATE TABLE TB_TEDARIKCISTOK (
    STOK_KODU VARCHAR(35) NOT NULL PRIMARY KEY,
    DURUM SMALLINT NOT NULL DEFAULT 0,
    ACIKLAMA VARCHAR(200),
    GUNCELLEME_ZAMANI TIMESTAMP DEFAULT ({NOW})
);

-- TB_DOVIZ: exchange rates by ERP currency code (3 euro, 4 US dollar).
CREATE TABLE TB_DOVIZ (
    DOVIZ_ID SMALLINT NOT NULL PRIMARY KEY,
    DOVIZ_ACIKLAMA VARCHAR(10),
    DOVIZ_DEGER NUMERIC(18,6) NOT NULL DEFAULT 0,
    GUNCELLEME_ZAMANI TIMESTAMP DEFAULT ({NOW})
);

-- TB_KOSULISKONTO: the seven discount rates per price condition code and brand ('' = every
-- brand without a row of its own).
CREATE TABLE TB_KOSULISKONTO (
    INCKEYNO {IDENTITY},
    KOSUL_KODU VARCHAR(12) NOT NULL,
    MARKA VARCHAR(30) NOT NULL DEFAULT '',
    ORAN1 NUMERIC(18,4) NOT NULL DEFAULT 0, ORAN2 NUMERIC(18,4) NOT NULL DEFAULT 0,
    ORAN3 NUMERIC(18,4) NOT NULL DEFAULT 0, ORAN4 NUMERIC(18,4) NOT NULL DEFAULT 0,
    ORAN5 NUMERIC(18,4) NOT NULL DEFAULT 0, ORAN6 NUMERIC(18,4) NOT NULL DEFAULT 0,
    ORAN7 NUMERIC(18,4) NOT NULL DEFAULT 0,
    UNIQUE (KOSUL_KODU, MARKA)
);

-- TB_KAMPANYA: campaigns per stock and period: TIPI 1 net price (FIAT), 2 percent off (ORAN).
CREATE TABLE TB_KAMPANYA (
    INCKEYNO {IDENTITY},
    STOK_KODU VARCHAR(35) NOT NULL,
    KAMPANYA_TIPI SMALLINT NOT NULL CHECK (KAMPANYA_TIPI IN (1, 2)),
    KAMPANYA_FIAT NUMERIC(18,4) DEFAULT 0,
    KAMPANYA_ORAN NUMERIC(18,4) DEFAULT 0,
    BASLAMA_TARIHI DATE NOT NULL,
    BITIS_TARIHI DATE NOT NULL,
    ACIKLAMA VARCHAR(100)
);
CREATE INDEX IX_KAMPANYA_STOK ON TB_KAMPANYA (STOK_KODU, BITIS_TARIHI);

-- TB_FIYATGECMIS: list price changes per stock (ESKI_FIAT the price before the change).
CREATE TABLE TB_FIYATGECMIS (
    INCKEYNO {IDENTITY},
    STOK_KODU VARCHAR(35) NOT NULL,
    DEGISIM_TARIHI DATE NOT NULL,
    ESKI_FIAT NUMERIC(18,4) NOT NULL DEFAULT 0,
    YENI_FIAT NUMERIC(18,4) NOT NULL DEFAULT 0
);
CREATE INDEX IX_FIYATGECMIS_TARIH ON TB_FIYATGECMIS (DEGISIM_TARIHI, STOK_KODU);

-- TB_STOKTABLO: the years whose stock movements can be shown, with the key (SIRKET) that
-- selects that year's movement data.
CREATE TABLE TB_STOKTABLO (
    YIL INTEGER NOT NULL PRIMARY KEY,
    SIRKET VARCHAR(50) NOT NULL
);

-- TB_KATALOG: the distributor's catalogue files (name and address).
CREATE TABLE TB_KATALOG (
    INCKEYNO {IDENTITY},
    katalogisim VARCHAR(100) NOT NULL,
    katalogadres VARCHAR(300) NOT NULL,
    SIRA INTEGER DEFAULT 0,
    AKTIF SMALLINT NOT NULL DEFAULT 1
);
)sql";

// Creates the complementary groups, word corrections and search log, plus two views over them.
// tb_tamamlayici_urundetay must follow tb_tamamlayici_urun, which it references. Its ON DELETE
// CASCADE removes a group's member rows together with the group, wherever foreign keys are
// enforced. The CHECK refuses a group with an empty name. VW_MARKA drops NULL and '' brands
// through COALESCE, and DISTINCT lists each remaining brand once.
const char* const kGroupsAndLog = R"sql(
-- tb_tamamlayici_urun: complementary groups (products bought together), by name.
CREATE TABLE tb_tamamlayici_urun (
    tamamlayici_id {IDENTITY},
    aciklama VARCHAR(100) NOT NULL CHECK (aciklama <> '')
);

-- tb_tamamlayici_urundetay: the stocks of a complementary group; a stock may be in several.
CREATE TABLE tb_tamamlayici_urundetay (
    inckeyno {IDENTITY},
    tamamlayici_id INTEGER NOT NULL
        REFERENCES tb_tamamlayici_urun (tamamlayici_id) ON DELETE CASCADE,
    stok_kodu VARCHAR(35) NOT NULL,
    UNIQUE (tamamlayici_id, stok_kodu)
);
CREATE INDEX IX_TAMAMLAYICI_STOK ON tb_tamamlayici_urundetay (stok_kodu);

-- tb_robot: search-word corrections: the correct word and its wrong spellings, both folded.
CREATE TABLE tb_robot (
    inckeyno {IDENTITY},
    d_kelime VARCHAR(100) NOT NULL,
    y_kelime VARCHAR(1000)
);
CREATE INDEX IX_ROBOT_KELIME ON tb_robot (d_kelime);

-- TB_ARAMA: the search log, one row per catalogue search.
CREATE TABLE TB_ARAMA (
    ID {IDENTITY},
    ZAMANI TIMESTAMP NOT NULL DEFAULT ({NOW}),
    KULLID VARCHAR(35),
    TERMINALNO INTEGER,
    KISIT1 VARCHAR(2000),
    SONUC INTEGER,
    AKTIFSURE NUMERIC(18,4)
);
CREATE INDEX IX_ARAMA_ZAMAN ON TB_ARAMA (ZAMANI);
CREATE INDEX IX_ARAMA_KULLID ON TB_ARAMA (KULLID, ZAMANI);

-- vw_tamamlayici_grupstok: per stock code, the complementary groups it belongs to.
CREATE VIEW vw_tamamlayici_grupstok AS
SELECT d.stok_kodu, d.tamamlayici_id, u.aciklama
FROM tb_tamamlayici_urundetay d
INNER JOIN tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;

-- VW_MARKA: every brand that a stock card carries.
CREATE VIEW VW_MARKA AS
SELECT DISTINCT MARKA FROM TB_STOKSABIT WHERE COALESCE(MARKA, '') <> '';
)sql";

// B2B_VW_STOKBAKIYE: the ERP stock balances of the four shown warehouses (DEPO1 main store).
QString stockBalanceView() {
    // Returns one row per TBLSTSABIT card. It holds the balance of each shown column from
    // sql::warehouseBalance (columns 1 to 4) and the card's total receipts and issues summed over
    // TBLSTOKPH. COALESCE gives 0 to a card with no TBLSTOKPH rows.
    return QStringLiteral("CREATE VIEW B2B_VW_STOKBAKIYE AS SELECT t.STOK_KODU, ") +
           sql::warehouseBalance(QStringLiteral("t.STOK_KODU"), 1) + QStringLiteral(" AS DEPO1, ") +
           sql::warehouseBalance(QStringLiteral("t.STOK_KODU"), 2) + QStringLiteral(" AS DEPO2, ") +
           sql::warehouseBalance(QStringLiteral("t.STOK_KODU"), 3) + QStringLiteral(" AS DEPO3, ") +
           sql::warehouseBalance(QStringLiteral("t.STOK_KODU"), 4) +
           QStringLiteral(" AS DEPO4, "
                          "COALESCE((SELECT SUM(ph.TOP_GIRIS_MIK) FROM TBLSTOKPH ph "
                          "WHERE ph.STOK_KODU = t.STOK_KODU), 0) AS GIRIS_MIK, "
                          "COALESCE((SELECT SUM(ph.TOP_CIKIS_MIK) FROM TBLSTOKPH ph "
                          "WHERE ph.STOK_KODU = t.STOK_KODU), 0) AS CIKIS_MIK "
                          "FROM TBLSTSABIT t");
}

// B2B_VW_STOKSABIT: the ERP stock card with the main store's balance.
QString erpStockView() {
    // Renames the ERP GRUP_KODU to MARKA and adds the column 1 balance as STOK_BAKIYE, the same
    // expression that VW_LISTE also names STOK_BAKIYE.
    return QStringLiteral("CREATE VIEW B2B_VW_STOKSABIT AS SELECT t.STOK_KODU, t.STOK_ADI, "
                          "t.URETICI_KODU, t.GRUP_KODU AS MARKA, ") +
           sql::warehouseBalance(QStringLiteral("t.STOK_KODU"), 1) +
           QStringLiteral(" AS STOK_BAKIYE FROM TBLSTSABIT t");
}

// VW_LISTE: the site's product list: card values, equivalence group as text, vehicle make,
// picture flag, the four warehouse balances and stock states, and the factory stock flag.
// It carries no column that the ERP line tables it is joined with also carry.
QString productListView() {
    // balances and states collect one fragment per shown column. Each fragment starts with ", ",
    // so both strings can be appended straight after TSTOKDURUM.
    QString balances;
    QString states;
    // Column 1 gets no suffix and columns 2 to 4 get 1 to 3. Example: column 3 reads suffix[2] and
    // yields STOK_BAKIYE2 and STOK_DURUM2. The main store keeps the plain name STOK_BAKIYE, which
    // ap_PlsSiparisBakiye reads.
    static const char* const suffix[] = {"", "1", "2", "3"};
    for (int column = 1; column <= 4; ++column) {
        const QString balance = sql::warehouseBalance(QStringLiteral("s.STOK_KODU"), column);
        const QLatin1String n(suffix[column - 1]);
        // The two-argument arg fills %1 and %2 in one pass, so a % inside the balance SQL is not
        // read as a marker. stockState is given the balance expression text, not the alias,
        // because a select list cannot refer to its own aliases.
        balances += QStringLiteral(", %1 AS STOK_BAKIYE%2").arg(balance, n);
        states += QStringLiteral(", %1 AS STOK_DURUM%2")
                      .arg(sql::stockState(QStringLiteral("s"), balance), n);
    }
    // MUADIL_GRUP is the group number as text when MUADILID is above 0 and NULL otherwise;
    // MUADILID 42 gives '42'. ARAC_MARKA is the smallest fitted make in the database's text order,
    // or NULL if none fits. LISTE_FIAT is SATIS_FIAT1. IMG is 1 when any TBLEVRAK row has the
    // stock code as KOD. TSTOKDURUM is the supplier DURUM, or 0 when the stock has no supplier
    // row.
    return QStringLiteral(
               "CREATE VIEW VW_LISTE AS SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, "
               "s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5, s.KATEGORI_KODU, "
               "s.ALTGRUP2_KODU, s.MUADILID, "
               "CASE WHEN s.MUADILID > 0 THEN CAST(s.MUADILID AS VARCHAR(12)) END AS MUADIL_GRUP, "
               "s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA, s.RAF_KODU, "
               "(SELECT MIN(a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = s.STOK_KODU) "
               "AS ARAC_MARKA, "
               "s.SATIS_FIAT1 AS LISTE_FIAT, s.KDV_ORANI, s.DOVIZ_TIPI, s.DOV_FIAT, s.YENI, "
               "s.AKTIF, "
               "CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 "
               "ELSE 0 END AS IMG, "
               "COALESCE((SELECT f.DURUM FROM TB_TEDARIKCISTOK f WHERE f.STOK_KODU = "
               "s.STOK_KODU), 0) AS TSTOKDURUM") +
           balances + states + QStringLiteral(" FROM TB_STOKSABIT s");
}

} // namespace

// Returns schema version 3. Its single step runs five scripts in this order.
Migration catalogueMigration() {
    return {3, "katalog", [](db::Database& db) {
                // Runs first because VW_MARKA reads TB_STOKSABIT, and productListView reads
                // TB_STOKSABIT, TB_STOKARAC and TB_TEDARIKCISTOK, all created by this script.
                db.execScript(QString::fromUtf8(kStockTables));
                db.execScript(QString::fromUtf8(kGroupsAndLog));
                db.execScript(stockBalanceView());
                db.execScript(erpStockView());
                // Comes after both table scripts because VW_LISTE joins the site tables they
                // create.
                db.execScript(productListView());
            }};
}

} // namespace trelvanto::site
