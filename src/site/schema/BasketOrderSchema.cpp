// Version 4: basket, orders and what follows them: the order lines still to be shipped, balance
// operations, the follow list, shipping methods, payment and return requests, and the views of
// the open-basket and order lookups.
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// Creates the basket and order tables. tb_siparis must precede tb_siparisdetay, whose siparis_no
// references it; swapping them breaks the script. tb_sepet's UNIQUE covers only customer and
// product, not plasiyermi, plasiyer_kodu or terminal_no. So one customer has at most one line per
// product, however many users fill that customer's basket, and a second add must change the
// existing line. The CHECKs reject any state outside the listed letters, such as onaylanmis 'Y' or
// kilitli 'X'. sp_onay accepts only 0 and 1.
const char* const kBasketAndOrders = R"sql(
-- tb_sepet: basket lines of a customer's server-side basket. One line per customer and product:
-- adding a product that is in the basket already changes that line.
CREATE TABLE tb_sepet (
    inckeyno {IDENTITY},
    cari_kodu VARCHAR(35) NOT NULL,
    stok_kodu VARCHAR(35) NOT NULL,
    miktar NUMERIC(18,4) NOT NULL DEFAULT 0,
    plasiyermi CHAR(1) NOT NULL DEFAULT 'H' CHECK (plasiyermi IN ('E', 'H')),
    plasiyer_kodu VARCHAR(20) DEFAULT '',
    terminal_no INTEGER NOT NULL DEFAULT 1,
    cep_isk NUMERIC(18,4) NOT NULL DEFAULT 0,
    kayit_id VARCHAR(35),
    sp_not VARCHAR(100) DEFAULT '',
    OZELFIYAT NUMERIC(18,4) NOT NULL DEFAULT 0,
    sp_onay SMALLINT NOT NULL DEFAULT 1 CHECK (sp_onay IN (0, 1)),
    kayit_zamani TIMESTAMP NOT NULL DEFAULT ({NOW}),
    UNIQUE (cari_kodu, stok_kodu)
);
CREATE INDEX IX_SEPET_KULLANICI ON tb_sepet (cari_kodu, plasiyermi, plasiyer_kodu, terminal_no);
CREATE INDEX IX_SEPET_PLASIYER ON tb_sepet (plasiyer_kodu);

-- tb_siparis: order headers. The number comes from the identity column. States: onaylanmis
-- 'H' waiting, 'E' transferred to the ERP, 'X' transfer failed, 'S' deleted; muhasebe_onay and
-- kilitli 'H'/'E'. HATAACK explains a failed transfer.
CREATE TABLE tb_siparis (
    siparis_no {IDENTITY},
    cari_kodu VARCHAR(35) NOT NULL,
    kayit_carikodu VARCHAR(35),
    kayit_tarih TIMESTAMP NOT NULL DEFAULT ({NOW}),
    tarih TIMESTAMP NOT NULL DEFAULT ({NOW}),
    plasiyermi CHAR(1) NOT NULL DEFAULT 'H' CHECK (plasiyermi IN ('E', 'H')),
    plasiyer_kodu VARCHAR(20),
    terminal_no INTEGER,
    gonderen_id VARCHAR(35),
    kosul_kodu VARCHAR(12),
    siparis_not VARCHAR(300),
    brut_toplam NUMERIC(18,4) NOT NULL DEFAULT 0,
    iskonto NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk1t NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk2t NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk3t NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk1o NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk2o NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk3o NUMERIC(18,4) NOT NULL DEFAULT 0,
    kdv NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_toplam NUMERIC(18,4) NOT NULL DEFAULT 0,
    SEVKTIPI VARCHAR(10) DEFAULT '',
    SEVKFIRMA VARCHAR(100),
    SUBE_KODU SMALLINT NOT NULL DEFAULT 0,
    DEPO_KODU SMALLINT NOT NULL DEFAULT 0,
    ISNAKLIYE SMALLINT NOT NULL DEFAULT 0,
    NAKLIYE_TUTAR NUMERIC(18,4) NOT NULL DEFAULT 0,
    ODEME_NO INTEGER,
    onaylanmis CHAR(1) NOT NULL DEFAULT 'H' CHECK (onaylanmis IN ('H', 'E', 'X', 'S')),
    onay_tarih TIMESTAMP,
    onaylayan VARCHAR(35),
    muhasebe_onay CHAR(1) NOT NULL DEFAULT 'H' CHECK (muhasebe_onay IN ('H', 'E')),
    siparis_yanit VARCHAR(300),
    aktaran VARCHAR(35),
    entegre CHAR(1) NOT NULL DEFAULT 'H',
    entegre_no VARCHAR(15),
    HATAACK VARCHAR(2000),
    kilitli CHAR(1) NOT NULL DEFAULT 'H' CHECK (kilitli IN ('H', 'E')),
    kilit_sifre VARCHAR(50) DEFAULT '',
    kilit_aciklama VARCHAR(150),
    kilit_kullanici VARCHAR(35)
);
CREATE INDEX IX_SIPARIS_CARI ON tb_siparis (cari_kodu, onaylanmis);
CREATE INDEX IX_SIPARIS_DURUM ON tb_siparis (onaylanmis, tarih);
CREATE INDEX IX_SIPARIS_PLASIYER ON tb_siparis (plasiyer_kodu, tarih);
CREATE INDEX IX_SIPARIS_ENTEGRE ON tb_siparis (entegre_no);

-- tb_siparisdetay: order lines with the prices and discounts taken at placement.
CREATE TABLE tb_siparisdetay (
    inckeyno {IDENTITY},
    siparis_no INTEGER NOT NULL REFERENCES tb_siparis (siparis_no),
    sira INTEGER,
    kayit_tarih TIMESTAMP NOT NULL DEFAULT ({NOW}),
    cari_kodu VARCHAR(35),
    kosul_kodu VARCHAR(12),
    stok_kodu VARCHAR(35) NOT NULL,
    miktar NUMERIC(18,4) NOT NULL DEFAULT 0,
    liste_fiat NUMERIC(18,4) NOT NULL DEFAULT 0,
    brutfiyat NUMERIC(18,4) NOT NULL DEFAULT 0,
    isk1 NUMERIC(18,4) NOT NULL DEFAULT 0, isk2 NUMERIC(18,4) NOT NULL DEFAULT 0,
    isk3 NUMERIC(18,4) NOT NULL DEFAULT 0, isk4 NUMERIC(18,4) NOT NULL DEFAULT 0,
    isk5 NUMERIC(18,4) NOT NULL DEFAULT 0, isk6 NUMERIC(18,4) NOT NULL DEFAULT 0,
    netfiyat NUMERIC(18,4) NOT NULL DEFAULT 0,
    kdv_orani NUMERIC(18,4) NOT NULL DEFAULT 0,
    doviz_tipi SMALLINT DEFAULT 0,
    genel_isk1 NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk2 NUMERIC(18,4) NOT NULL DEFAULT 0,
    genel_isk3 NUMERIC(18,4) NOT NULL DEFAULT 0,
    cep_isk NUMERIC(18,4) NOT NULL DEFAULT 0,
    OZELFIYAT NUMERIC(18,4) NOT NULL DEFAULT 0,
    DEPO_KODU SMALLINT,
    kayit_id VARCHAR(35),
    gonderen_id VARCHAR(35),
    terminal_no INTEGER,
    sp_not VARCHAR(100)
);
CREATE INDEX IX_SIPARISDETAY_SIPARIS ON tb_siparisdetay (siparis_no);
CREATE INDEX IX_SIPARISDETAY_STOK ON tb_siparisdetay (stok_kodu);
CREATE INDEX IX_SIPARISDETAY_CARI ON tb_siparisdetay (cari_kodu);

-- tb_siparis_temp: lines of transferred orders still waiting to be shipped; a waybill removes
-- the line of each stock it delivers.
CREATE TABLE tb_siparis_temp (
    inckeyno {IDENTITY},
    siparis_no INTEGER NOT NULL,
    stok_kodu VARCHAR(35) NOT NULL,
    cari_kodu VARCHAR(35),
    miktar NUMERIC(18,4) NOT NULL DEFAULT 0,
    kayit_tarih TIMESTAMP NOT NULL DEFAULT ({NOW})
);
CREATE INDEX IX_SIPARISTEMP ON tb_siparis_temp (siparis_no, stok_kodu);

-- TB_SIPARISBAKIYEISLEM: requests to ship ('SEVK') or cancel ('IPTAL') the remaining quantity
-- of an ERP order line; durum 'A' open, 'K' closed.
CREATE TABLE TB_SIPARISBAKIYEISLEM (
    inc_key_no {IDENTITY},
    cari_kod VARCHAR(35) NOT NULL,
    islem_tarih DATE NOT NULL,
    stok_kodu VARCHAR(35) NOT NULL,
    siparis_no VARCHAR(15) NOT NULL,
    kalan_miktar NUMERIC(18,4) NOT NULL DEFAULT 0,
    islem VARCHAR(10) NOT NULL,
    durum CHAR(1) NOT NULL DEFAULT 'A' CHECK (durum IN ('A', 'K')),
    ACIKLAMA VARCHAR(200),
    KAYITID VARCHAR(35),
    TERMINALNO INTEGER,
    kapatan_kullanici VARCHAR(35),
    kapatma_tarihi TIMESTAMP,
    kayit_zamani TIMESTAMP NOT NULL DEFAULT ({NOW})
);
CREATE INDEX IX_BAKIYEISLEM_CARI ON TB_SIPARISBAKIYEISLEM (cari_kod, durum);
CREATE INDEX IX_BAKIYEISLEM_SIPARIS ON TB_SIPARISBAKIYEISLEM (siparis_no, stok_kodu);

-- TB_STOKTAKIPLISTESI: the follow list: products a customer waits for, with the quantity.
CREATE TABLE TB_STOKTAKIPLISTESI (
    INCKEYNO {IDENTITY},
    CARI_KODU VARCHAR(35) NOT NULL,
    STOK_KODU VARCHAR(35) NOT NULL,
    MIKTAR NUMERIC(18,4) NOT NULL DEFAULT 0,
    onay SMALLINT NOT NULL DEFAULT 0 CHECK (onay IN (0, 1)),
    KAYIT_ZAMANI TIMESTAMP NOT NULL DEFAULT ({NOW}),
    UNIQUE (CARI_KODU, STOK_KODU)
);
)sql";

// Creates shipping methods and payment and return requests. TB_SEVKTIPI is keyed by the method
// text itself, so two methods cannot share a name. TB_ODEMEISTEK accepts DURUM 'B', 'O' or 'I'
// only, and a new request starts as 'B'. TB_ODEMEISTEKDETAY must come after TB_ODEMEISTEK, which
// it references. Its ON DELETE CASCADE means deleting a request also deletes the basket lines
// copied into it, wherever the database enforces foreign keys. TB_SANALPOSODEME and tb_siparis
// also carry an ODEME_NO, but neither declares a reference to this table.
const char* const kRequests = R"sql(
-- TB_SEVKTIPI: shipping methods offered in the order dialog; the first by SIRA is the prompt
-- row that cannot be chosen.
CREATE TABLE TB_SEVKTIPI (
    SEVK_TIPI VARCHAR(50) NOT NULL PRIMARY KEY,
    SEVK_ACIKLAMA VARCHAR(200),
    SEVK_DETAY VARCHAR(200),
    SIRA INTEGER NOT NULL DEFAULT 0,
    PLASIYER_ICIN SMALLINT NOT NULL DEFAULT 1,
    MUSTERI_ICIN SMALLINT NOT NULL DEFAULT 1
);

-- TB_ODEMEISTEK: payment requests: an order that waits for its online payment (or a direct POS
-- payment, SIPARIS_NOT 'DIREK POS'); DURUM 'B' waiting, 'O' paid, 'I' cancelled.
CREATE TABLE TB_ODEMEISTEK (
    ODEME_NO {IDENTITY},
    CARI_KOD VARCHAR(35) NOT NULL,
    PLASIYERMI CHAR(1) NOT NULL DEFAULT 'H',
    PLASIYER_KODU VARCHAR(20),
    TERMINAL_NO INTEGER,
    TUMU SMALLINT NOT NULL DEFAULT 0,
    SIPARIS_NOT VARCHAR(300),
    SEVKTIPI VARCHAR(10),
    SEVKFIRMA VARCHAR(100),
    GONDEREN_ID VARCHAR(35),
    NAKLIYE NUMERIC(18,4) NOT NULL DEFAULT 0,
    SUBE_KODU VARCHAR(10),
    DEPO_KODU VARCHAR(10),
    TUTAR NUMERIC(18,4) NOT NULL DEFAULT 0,
    DURUM CHAR(1) NOT NULL DEFAULT 'B' CHECK (DURUM IN ('B', 'O', 'I')),
    SIPARIS_NO INTEGER,
    KAYIT_ZAMANI TIMESTAMP NOT NULL DEFAULT ({NOW}),
    ODEME_ZAMANI TIMESTAMP
);
CREATE INDEX IX_ODEMEISTEK_CARI ON TB_ODEMEISTEK (CARI_KOD, DURUM);

-- TB_ODEMEISTEKDETAY: the basket lines a payment request carries, as they were at the request.
CREATE TABLE TB_ODEMEISTEKDETAY (
    INCKEYNO {IDENTITY},
    ODEME_NO INTEGER NOT NULL REFERENCES TB_ODEMEISTEK (ODEME_NO) ON DELETE CASCADE,
    SEPET_INCKEYNO INTEGER,
    STOK_KODU VARCHAR(35) NOT NULL,
    MIKTAR NUMERIC(18,4) NOT NULL DEFAULT 0,
    CEP_ISK NUMERIC(18,4) NOT NULL DEFAULT 0,
    OZELFIYAT NUMERIC(18,4) NOT NULL DEFAULT 0,
    SP_NOT VARCHAR(100),
    KAYIT_ID VARCHAR(35)
);
CREATE INDEX IX_ODEMEISTEKDETAY ON TB_ODEMEISTEKDETAY (ODEME_NO);

-- TB_IADEISTEK: return requests recorded before the returns web page opens.
CREATE TABLE TB_IADEISTEK (
    IADE_NO {IDENTITY},
    CARI_KOD VARCHAR(35) NOT NULL,
    ROLE VARCHAR(20),
    KULLID VARCHAR(35),
    KULLISIM VARCHAR(150),
    PLASIYERMI SMALLINT NOT NULL DEFAULT 0,
    KAYIT_ZAMANI TIMESTAMP NOT NULL DEFAULT ({NOW})
);
)sql";

const char* const kViews = R"sql(
-- vw_pls_aciksepet: open baskets per customer and the representative who wrote the lines.
CREATE VIEW vw_pls_aciksepet AS
SELECT s.cari_kodu, c.CARI_ISIM AS cari_isim, c.ILCE AS ilce, c.IL AS il,
       s.plasiyer_kodu AS PLASIYER_KODU, COUNT(*) AS KALEMADET,
       SUM(s.miktar * COALESCE(k.SATIS_FIAT1, 0)) AS TUTAR, MAX(s.kayit_zamani) AS KAYITTARIH
FROM tb_sepet s
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu
LEFT JOIN TB_STOKSABIT k ON k.STOK_KODU = s.stok_kodu
WHERE s.plasiyermi = 'E'
GROUP BY s.cari_kodu, c.CARI_ISIM, c.ILCE, c.IL, s.plasiyer_kodu;

-- vw_musteri_aciksepet: open baskets per customer, with the customer's own representative.
CREATE VIEW vw_musteri_aciksepet AS
SELECT s.cari_kodu, c.CARI_ISIM AS cari_isim, c.ILCE AS ilce, c.IL AS il,
       c.PLASIYER_KODU, MAX(s.kayit_zamani) AS KAYITTARIH, COUNT(*) AS KALEMADET,
       SUM(s.miktar * COALESCE(k.SATIS_FIAT1, 0)) AS TUTAR
FROM tb_sepet s
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu
LEFT JOIN TB_STOKSABIT k ON k.STOK_KODU = s.stok_kodu
GROUP BY s.cari_kodu, c.CARI_ISIM, c.ILCE, c.IL, c.PLASIYER_KODU;

-- VW_SIPARIS_TESLIM: this system's orders not yet delivered: waiting ones and transferred ones
-- whose ERP order still has an open line.
CREATE VIEW VW_SIPARIS_TESLIM AS
SELECT o.siparis_no AS sipno, o.cari_kodu AS cari_kod, c.CARI_ISIM AS cari_isim,
       o.tarih AS Tarih, o.onaylanmis, o.entegre_no, o.plasiyer_kodu
FROM tb_siparis o
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = o.cari_kodu
WHERE o.onaylanmis = 'H'
   OR (o.onaylanmis = 'E' AND EXISTS (
        SELECT 1 FROM TBLSIPATRA t
        WHERE t.FISNO = o.entegre_no AND t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H'
          AND t.STHAR_GCMIK > t.FIRMA_DOVTUT));

-- VW_MUSTERI_SIPARIS: ERP customer orders that still have an open line.
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT m.FATIRS_NO, m.CARI_KODU AS CARI_KOD, c.CARI_ISIM, m.TARIH, m.SUBE_KODU,
       c.PLASIYER_KODU
FROM TBLSIPAMAS m
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6' AND EXISTS (
    SELECT 1 FROM TBLSIPATRA t
    WHERE t.FISNO = m.FATIRS_NO AND t.STHAR_FTIRSIP = m.FTIRSIP AND t.STHAR_HTUR = 'H'
      AND t.STHAR_GCMIK > t.FIRMA_DOVTUT);
)sql";

} // namespace

// Returns schema version 4. Its single step runs three scripts one after another.
Migration basketOrdersMigration() {
    // The step expects the version 3 catalogue step to have run, because both basket views join
    // TB_STOKSABIT, which that step creates.
    return {4, "sepet ve siparişler", [](db::Database& db) {
                // Runs first because the views in the last script read tb_sepet and tb_siparis.
                // TB_SIPARISBAKIYEISLEM, created here, is the table ap_SiparisBakiyeIslemleri
                // lists, using its durum 'A' rows. The CHECK limits durum to 'A' and 'K', but
                // islem is free text, so a code other than SEVK or IPTAL is stored and later shown
                // unchanged.
                db.execScript(QString::fromUtf8(kBasketAndOrders));
                // None of these tables references the first script's tables, and no view reads
                // them, so their place between the other two scripts is not forced by
                // dependencies.
                db.execScript(QString::fromUtf8(kRequests));
                // Must stay last. The basket views read tb_sepet and VW_SIPARIS_TESLIM reads
                // tb_siparis, and PostgreSQL refuses to create a view over a table that does not
                // exist yet. VW_SIPARIS_TESLIM keeps waiting orders ('H'). It also keeps
                // transferred orders ('E') whose entegre_no matches an ERP line with more ordered
                // than delivered. Example: ordered 10 and delivered 4 keep the order; delivered 10
                // drops it. Orders in 'X' or 'S' never appear. VW_MUSTERI_SIPARIS applies the same
                // open-line test to ERP order headers.
                db.execScript(QString::fromUtf8(kViews));
            }};
}

} // namespace trelvanto::site
