// Version 6: what the distributor publishes to the clients (banners, footer, scrolling text,
// announcements, notices) and what comes back (requests), plus the other payment systems.
// A published row is live from its start time to the end of its end day.
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// The {IDENTITY}, {BLOB} and {NOW} markers are handed to execScript as they stand, as are those of
// kTokens. The CHECK clauses make the server refuse any KONUM other than L or R, any HEDEF other
// than T, M or P, and any TIP other than M or R. YERI and ISLINK accept any character.
// IX_BANNER_CANLI leads with KONUM, so a query for one side narrows by equality before ranging
// over end times; the footer has no side, so its index is the end time alone. SISTEM_ADI is
// UNIQUE, so a second payment system with the same name is refused.
const char* const kContent = R"sql(
-- TB_BANNER: banner pictures of the top strip, KONUM 'L' left or 'R' right; ISLINK 'A' searches
-- the catalogue for ARAMATEXT/MARKA, 'W' opens LINK.
CREATE TABLE TB_BANNER (
    INCKEYNO {IDENTITY},
    KONUM CHAR(1) NOT NULL CHECK (KONUM IN ('L', 'R')),
    BASLAMA_ZAMANI TIMESTAMP NOT NULL,
    BITIS_ZAMANI TIMESTAMP NOT NULL,
    SIRA INTEGER NOT NULL DEFAULT 0,
    RESIM {BLOB},
    ARAMATEXT VARCHAR(100),
    MARKA VARCHAR(30),
    LINK VARCHAR(300),
    ISLINK CHAR(1),
    STOKKODU VARCHAR(35),
    URETICIKODU VARCHAR(35)
);
CREATE INDEX IX_BANNER_CANLI ON TB_BANNER (KONUM, BITIS_ZAMANI);

-- TB_FOOTER: pictures of the bottom strip, with the same click behaviour as banners.
CREATE TABLE TB_FOOTER (
    INCKEYNO {IDENTITY},
    BASLAMA_ZAMANI TIMESTAMP NOT NULL,
    BITIS_ZAMANI TIMESTAMP NOT NULL,
    SIRA INTEGER NOT NULL DEFAULT 0,
    RESIM {BLOB},
    ARAMATEXT VARCHAR(100),
    MARKA VARCHAR(30),
    LINK VARCHAR(300),
    ISLINK CHAR(1)
);
CREATE INDEX IX_FOOTER_CANLI ON TB_FOOTER (BITIS_ZAMANI);

-- TB_YURUYENYAZI: scrolling texts and their seconds on screen; HEDEF 'T' everyone, 'M'
-- customers, 'P' representatives, optionally one customer or one representative only.
CREATE TABLE TB_YURUYENYAZI (
    INCKEYNO {IDENTITY},
    yazi VARCHAR(500) NOT NULL,
    sure INTEGER NOT NULL DEFAULT 10,
    BASLAMA_ZAMANI TIMESTAMP NOT NULL,
    BITIS_ZAMANI TIMESTAMP NOT NULL,
    HEDEF CHAR(1) NOT NULL DEFAULT 'T' CHECK (HEDEF IN ('T', 'M', 'P')),
    CARI_KOD VARCHAR(35),
    PLASIYER_KODU VARCHAR(20),
    SIRA INTEGER NOT NULL DEFAULT 0
);

-- TB_REKLAM: announcements: TIP 'M' text, 'R' PNG picture; YERI 'A' at start-up, 'P' on the
-- periodic channel, 'T' on the second channel; for everyone (HEDEF 'T'), customers ('M'),
-- representatives ('P') or one customer, representative or terminal.
CREATE TABLE TB_REKLAM (
    INCKEYNO {IDENTITY},
    TIP CHAR(1) NOT NULL CHECK (TIP IN ('M', 'R')),
    YERI CHAR(1) NOT NULL DEFAULT 'P',
    ACIKLAMA VARCHAR(2000),
    RESIM {BLOB},
    BASLAMA_ZAMANI TIMESTAMP NOT NULL,
    BITIS_ZAMANI TIMESTAMP NOT NULL,
    HEDEF CHAR(1) NOT NULL DEFAULT 'T' CHECK (HEDEF IN ('T', 'M', 'P')),
    CARI_KOD VARCHAR(35),
    PLASIYER_KODU VARCHAR(20),
    TERMINAL_NO INTEGER,
    AKTIF SMALLINT NOT NULL DEFAULT 1
);

-- TB_REKLAMDETAY: which announcement was shown to which user (musteri_id: customer or
-- representative code) on which terminal, and when.
CREATE TABLE TB_REKLAMDETAY (
    INCKEYNO {IDENTITY},
    reklam_id INTEGER NOT NULL,
    terminal_no INTEGER,
    musteri_id VARCHAR(35),
    GOSTERIM_ZAMANI TIMESTAMP DEFAULT ({NOW})
);
CREATE INDEX IX_REKLAMDETAY ON TB_REKLAMDETAY (reklam_id, musteri_id, terminal_no);

-- TB_PLASIYERBILDIRIM: notices for representatives (all, or one representative).
CREATE TABLE TB_PLASIYERBILDIRIM (
    INCKEYNO {IDENTITY},
    BASLIK VARCHAR(100) NOT NULL,
    ACIKLAMA VARCHAR(2000),
    BASLAMA_ZAMANI TIMESTAMP NOT NULL,
    BITIS_ZAMANI TIMESTAMP NOT NULL,
    PLASIYER_KODU VARCHAR(20)
);

-- TB_ISTEKSIKAYET: requests and suggestions sent from the clients.
CREATE TABLE TB_ISTEKSIKAYET (
    INCKEYNO {IDENTITY},
    CARI_KOD VARCHAR(35),
    KAYITID VARCHAR(35),
    MESSAGE VARCHAR(4000) NOT NULL,
    KAYIT_ZAMANI TIMESTAMP NOT NULL DEFAULT ({NOW}),
    OKUNDU SMALLINT NOT NULL DEFAULT 0
);

-- tb_snlps_DigerOdemeSistemleri: other payment systems and their web addresses.
CREATE TABLE tb_snlps_DigerOdemeSistemleri (
    INCKEYNO {IDENTITY},
    SISTEM_ADI VARCHAR(50) NOT NULL UNIQUE,
    URL VARCHAR(300),
    ISAKTIF SMALLINT NOT NULL DEFAULT 0
);
)sql";

} // namespace

// Version 6 has no backend branch. The whole text runs as one script on SQLite and PostgreSQL
// alike, so every statement in kContent must be accepted by both servers.
Migration contentMigration() {
    // The lambda does nothing but run kContent. A table added to that text therefore reaches only
    // databases that have not yet applied version 6.
    return {6, "yayınlar ve mesajlar",
            [](db::Database& db) { db.execScript(QString::fromUtf8(kContent)); }};
}

} // namespace trelvanto::site
