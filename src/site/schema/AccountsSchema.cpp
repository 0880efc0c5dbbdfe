// Version 5: customer accounts: collections and visits, e-documents and cargo tracking, virtual
// POS payments, bank accounts, loyalty points, premium rates, and the customer views.
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// Holds the version 5 tables plus VW_CARI, run as one script. The braced {IDENTITY} and {NOW}
// tokens are not SQL; the text reaches execScript with them unchanged. Several constraints limit
// what callers may write. TL_TAHSILATSEKLI takes only the seven listed forms, and TL_MIKTAR any
// amount except 0. TB_ZIYARET allows one row per customer and day, so a later event that day must
// update that row. TB_EBELGE and TB_KARGOTAKIP allow one row per document number and customer.
// TB_PRIMORAN stores "all" as '' rather than NULL, so UNIQUE rejects a second all-brand row.
const char* const kAccountTables = R"sql(
-- TB_TAHSILATLISTESI: collections a representative recorded at a customer.
CREATE TABLE TB_TAHSILATLISTESI (
    TL_INCKEYNO {IDENTITY},
    TL_CARIKOD VARCHAR(35) NOT NULL,
    TL_TARIH DATE NOT NULL,
    TL_TAHSILATSEKLI VARCHAR(30) NOT NULL CHECK (TL_TAHSILATSEKLI IN
        ('Nakit', 'Çek', 'Senet', 'Havale', 'K.Kartı', 'Taksitli K.Kartı', 'Virman')),
    TL_VADE DATE,
    TL_MIKTAR NUMERIC(18,4) NOT NULL CHECK (TL_MIKTAR <> 0),
    TL_NOT VARCHAR(200),
    TL_KAYDEDEN VARCHAR(20),
    TL_KAYIT_ZAMANI TIMESTAMP NOT NULL DEFAULT ({NOW})
);
CREATE INDEX IX_TAHSILAT_CARI ON TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH);
CREATE INDEX IX_TAHSILAT_KAYDEDEN ON TB_TAHSILATLISTESI (TL_KAYDEDEN, TL_TARIH);

-- TB_ZIYARET: one visit record per customer and day: arrival, departure and notes.
CREATE TABLE TB_ZIYARET (
    INCKEYNO {IDENTITY},
    cari_kod VARCHAR(35) NOT NULL,
    tarih DATE NOT NULL,
    giristarih TIMESTAMP,
    cikistarih TIMESTAMP,
    notlar VARCHAR(1000),
    plasiyer_kodu VARCHAR(20),
    UNIQUE (cari_kod, tarih)
);
CREATE INDEX IX_ZIYARET_TARIH ON TB_ZIYARET (tarih);

-- TB_EBELGE: e-documents (e-invoice, e-archive) issued for ERP invoices, with the service's
-- UUID and type; af_EBelge reads it.
CREATE TABLE TB_EBELGE (
    INCKEYNO {IDENTITY},
    BELGE_NO VARCHAR(15) NOT NULL,
    CARI_KOD VARCHAR(35) NOT NULL,
    UUID VARCHAR(36) NOT NULL UNIQUE,
    TIP VARCHAR(10) NOT NULL,
    TARIH DATE,
    UNIQUE (BELGE_NO, CARI_KOD)
);

-- TB_KARGOTAKIP: carrier and tracking address of a shipped document.
CREATE TABLE TB_KARGOTAKIP (
    INCKEYNO {IDENTITY},
    BELGE_NO VARCHAR(15) NOT NULL,
    CARI_KOD VARCHAR(35) NOT NULL,
    KARGO_FIRMA VARCHAR(50),
    TAKIP_NO VARCHAR(50),
    TAKIP_URL VARCHAR(500),
    UNIQUE (BELGE_NO, CARI_KOD)
);

-- TB_SANALPOSODEME: virtual POS receipts (card payments) and whether the office was told.
CREATE TABLE TB_SANALPOSODEME (
    INCKEYNO {IDENTITY},
    ODEME_NO INTEGER,
    CARI_KOD VARCHAR(35) NOT NULL,
    PLASIYER_KODU VARCHAR(20),
    ISLEMTARIHI TIMESTAMP NOT NULL DEFAULT ({NOW}),
    BANKAADI VARCHAR(50),
    TAKSITSAYISI INTEGER NOT NULL DEFAULT 1,
    KARTUZERINDEKIISIM VARCHAR(100),
    KARTNO VARCHAR(20),
    CepTelefonu VARCHAR(20),
    ONAYKODU VARCHAR(20),
    ISLEMNO VARCHAR(50),
    TUTAR NUMERIC(18,4) NOT NULL DEFAULT 0,
    KOMISYONLUTUTAR NUMERIC(18,4) NOT NULL DEFAULT 0,
    IS3D SMALLINT NOT NULL DEFAULT 0,
    IPADRES VARCHAR(45),
    BILDIRILDI SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_SANALPOS_CARI ON TB_SANALPOSODEME (CARI_KOD, ISLEMTARIHI);
CREATE INDEX IX_SANALPOS_TARIH ON TB_SANALPOSODEME (ISLEMTARIHI);

-- TB_BANKAHESAP: the distributor's bank accounts shown to customers.
CREATE TABLE TB_BANKAHESAP (
    INCKEYNO {IDENTITY},
    banka_adi VARCHAR(50) NOT NULL,
    subesi VARCHAR(50),
    hesap_no VARCHAR(30),
    iban_no VARCHAR(34),
    aciklama VARCHAR(200),
    SIRA INTEGER NOT NULL DEFAULT 0
);

-- TB_PUAN: loyalty points earned per customer and document.
CREATE TABLE TB_PUAN (
    INCKEYNO {IDENTITY},
    CARI_KOD VARCHAR(35) NOT NULL,
    TARIH DATE NOT NULL,
    BELGE_NO VARCHAR(15),
    ACIKLAMA VARCHAR(100),
    PUAN NUMERIC(18,4) NOT NULL DEFAULT 0
);
CREATE INDEX IX_PUAN_CARI ON TB_PUAN (CARI_KOD, TARIH);

-- TB_PRIMORAN: premium rates of representatives: TIPI 'Satis Prim' (on invoices) or
-- 'Tahsilat Prim' (on collections), per representative and brand ('' = all).
CREATE TABLE TB_PRIMORAN (
    INCKEYNO {IDENTITY},
    TIPI VARCHAR(20) NOT NULL,
    PLASIYER_KODU VARCHAR(20) NOT NULL DEFAULT '',
    MARKA VARCHAR(30) NOT NULL DEFAULT '',
    ORAN NUMERIC(18,4) NOT NULL DEFAULT 0,
    UNIQUE (TIPI, PLASIYER_KODU, MARKA)
);

-- VW_CARI: the customer card as the client reads it.
CREATE VIEW VW_CARI AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.ADRES1, c.IL, c.ILCE, c.TEL1, c.CARI_DURUMU, c.AYNICARI,
       c.IS_KARGOLIMIT, c.KOSUL_KODU, c.PLASIYER_KODU, c.BOLGE_KODU, c.EMAIL
FROM TB_CARISABIT c;
)sql";

// VW_CARIBAKIYE: customers with their account balance (debit minus credit of TBLCAHAR) as a
// number and as text with two decimals (BAKIYE_R, filterable in the customer lookup).
QString customerBalanceView() {
    // BAKIYE is computed once in the inner select b and read twice by the outer select: once as
    // the number, and once inside the text that sql::amountText builds from it. The correlated sum
    // is debit minus credit over the customer's TBLCAHAR rows, and COALESCE gives 0 to a customer
    // with no rows. Example: rows 150/40 and 0/30 give BAKIYE 80, positive because debits exceed
    // credits. A single row 0/25 gives -25.
    return QStringLiteral(
               "CREATE VIEW VW_CARIBAKIYE AS SELECT b.CARI_KOD, b.CARI_ISIM, b.KOSUL_KODU, "
               "b.BAKIYE, ") +
           sql::amountText(QStringLiteral("b.BAKIYE")) +
           QStringLiteral(
               " AS BAKIYE_R, b.TEL1, b.IL, b.ILCE, b.PLASIYER_KODU, b.BOLGE_KODU, b.AYNICARI, "
               "b.CARI_DURUMU, b.VADE FROM (SELECT c.CARI_KOD, c.CARI_ISIM, c.KOSUL_KODU, "
               "COALESCE((SELECT SUM(h.BORC - h.ALACAK) FROM TBLCAHAR h "
               "WHERE h.CARI_KOD = c.CARI_KOD), 0) AS BAKIYE, c.TEL1, c.IL, c.ILCE, "
               "c.PLASIYER_KODU, c.BOLGE_KODU, c.AYNICARI, c.CARI_DURUMU, c.VADE "
               "FROM TB_CARISABIT c) b");
}

} // namespace

// Returns schema version 5 with its label and the step that creates its objects.
Migration accountsMigration() {
    return {5, "cari hesaplar", [](db::Database& db) {
                // The fixed table script runs first and the built view second, both in the same
                // migration step.
                db.execScript(QString::fromUtf8(kAccountTables));
                // The view is a separate script because its text is put together in C++ around
                // sql::amountText, so it cannot live in the raw string. It reads TB_CARISABIT and
                // TBLCAHAR, not the tables created just above.
                db.execScript(customerBalanceView());
            }};
}

} // namespace trelvanto::site
