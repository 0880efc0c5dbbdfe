// The site schema: migrating a fresh site and migrating again, the version checks, every object
// the client relies on with the columns it names, and the uniqueness rules the logic relies on.
#include "SiteFixture.h"

#include "db/Transaction.h"

#include <QSet>

using namespace trelvanto;

namespace {

// Tables and views with the names the client uses (views first name their view-ness nowhere:
// the client only selects from them).
const char* const kClientObjects[] = {
    "TB_AYARLAR", "TB_SUBELER", "TB_CARISABIT", "TB_CARIYETKI", "tb_plasiyer", "TB_PLSKAYIT",
    "TB_BOLGE", "TB_ONLINEKULLANICI", "TB_STOKSABIT", "TB_DEPO", "TB_KATEGORI", "TB_STOKARAC",
    "TB_STOKOEM", "TB_TEDARIKCISTOK", "TB_DOVIZ", "TB_KOSULISKONTO", "TB_KAMPANYA",
    "TB_FIYATGECMIS", "TB_STOKTABLO", "TB_KATALOG", "tb_tamamlayici_urun",
    "tb_tamamlayici_urundetay", "tb_robot", "TB_ARAMA", "tb_sepet", "tb_siparis", "tb_siparisdetay",
    "tb_siparis_temp", "TB_SIPARISBAKIYEISLEM", "TB_STOKTAKIPLISTESI", "TB_SEVKTIPI",
    "TB_ODEMEISTEK", "TB_ODEMEISTEKDETAY", "TB_IADEISTEK", "TB_TAHSILATLISTESI", "TB_ZIYARET",
    "TB_EBELGE", "TB_KARGOTAKIP", "TB_SANALPOSODEME", "TB_BANKAHESAP", "TB_PUAN", "TB_PRIMORAN",
    "TB_BANNER", "TB_FOOTER", "TB_YURUYENYAZI", "TB_REKLAM", "TB_REKLAMDETAY",
    "TB_PLASIYERBILDIRIM", "TB_ISTEKSIKAYET", "tb_snlps_DigerOdemeSistemleri",
    // ERP tables
    "TBLCASABIT", "tblcahar", "TBLSTSABIT", "TBLSTSABITEK", "TBLSTOKBIL", "TBLEVRAK", "TBLSTOKPH",
    "TBLSFATUPRM", "TBLSERINO", "TBLKULLANICI", "TBLCEKSENET", "TBLSIPAMAS", "TBLSIPATRA",
    "TBLSTHAR", "TBLFATUIRS", "TBLFATUEK",
    // views
    "VW_CARI", "VW_CARIBAKIYE", "VW_LISTE", "VW_MARKA", "vw_tamamlayici_grupstok",
    "vw_pls_aciksepet", "vw_musteri_aciksepet", "VW_SIPARIS_TESLIM", "VW_MUSTERI_SIPARIS",
    "B2B_VW_STOKSABIT", "B2B_VW_STOKBAKIYE"};

// Per object, the columns the client's statements, grids and dialogs name.
struct ObjectColumns {
    const char* object;
    // Comma-separated column list pasted unchanged into a SELECT. The number of commas plus one is
    // the column count expected back, e.g. 3 for TB_SUBELER.
    const char* columns;
};

// Each entry is queried with WHERE 1=0, so only that the named columns exist is checked, not their
// types or contents. Names keep the client's mixed case, which both backends must resolve.
const ObjectColumns kClientColumns[] = {
    {"TB_AYARLAR",
     "ISK1NAME,ISK2NAME,ISK3NAME,ISK4NAME,ISK5NAME,ISK6NAME,ISK7NAME,KMPISKONTOSU,"
     "SANALPOS_ISACTIVE,SANALPOS_WEB_ADRESYENI,DOVIZ_ISVISIBLE,MUADILGELSIN,ISMINSIPARIS,"
     "ISPLSCHANGE,IS_SIPARISLIMIT,SIPARIS_LIMITTUTAR,SIPARIS_LIMITMESAJ,IS_KARGOLIMIT,"
     "KARGO_LIMITTUTAR,KARGO_LIMITMESAJ,CEPISKNAME,FATURA_KILIT,TUM_KILIT,FATURA_MESAJ,TUM_MESAJ,"
     "VADE_UYARI,VADE_ALTLIMIT,VADE_GECMISGUN,VADE_MESAJ,HDOKUM_ISPASSWORD,ISIRSALIYE,"
     "ISPRINTCHECK,ISSEPETSORGU,ISKALEMNOT,ISBAKIYETAKIBI,PROJE_KODU,IS_PROJE,COKLUCARI,"
     "vtsunucu_dbase,AKTARIM_TIPI,DEK_SERINO,IS_AKTARIM,MUADILVARYOK,EKRAN_KARARTMA,"
     "MUADIL_AYRIEKRAN,VTSUNUCU_ADRES,VTSUNUCU_USER,VTSUNUCU_PASSWORD,IRSALIYE_OZELDIZAYN,"
     "YASLANDIRMACIKSIN,IS_COKLUSUBE,PUAN_AKTIF,PUAN_URUN,MUADILCOKLUEKLEME,SIPARIS_DEGISIM,"
     "SIPARIS_ISKONTODEGISTIREMESIN,SANALPOS_EXTERNAL,PRG_BASLIK,IADE_AKTIF,IADEURL,KDVDAHIL,"
     "WEBADRESI,teccat_adres,SERINO,VERSIYON,SERIOTOGELSIN,MUHASEBEONAY,SIPARIS_UYARISI,"
     "YAZIHIZI,WEBOEM,BANNER_SURE,BANNER_TEKRAR,ALTBANNER,YAZI_TEKRAR,ISSIPARISBAKIYE,"
     "CEKSENET_BUGUN_UYARI,SEPET_HIZLICARI,AYLIKBORC_GOSTER,ISKATALOG,KATALOG_NAME,PRG_BILGI,"
     "KATALOG_GORUNUM,RENK1,RENK2,RENK3,POS_IMAGE,MUSTERIISIM,YURUYENYAZI,FIYATSEKMESI,USTBANNER,"
     "SUBE_KODU,DEPO_KODU,SUBE_ADI,PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,"
     "PROGRAMPASSIVE_MESSAGE"},
    {"TB_SUBELER", "SUBE_KODU,DEPO_KODU,SUBE_ADI"},
    {"TB_CARISABIT",
     "CARI_KOD,CARI_ISIM,PLASIYER_KODU,KOSUL_KODU,ADRES1,IL,ILCE,CARICARPAN,sifre1,sifre2,sifre3,"
     "sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12,kl_baslik,kl_carpan,"
     "kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_TedarikciDurum,kl_birim,"
     "kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,"
     "kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,"
     "kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,"
     "kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI"},
    {"tb_plasiyer",
     "plasiyer_giris_kodu,sifre,kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_TedarikciDurum,"
     "kl_isk7,KL_KOLIADEDI"},
    {"TB_PLSKAYIT", "KOD,ACIKLAMA,CEPTEL,EMAIL"},
    {"TB_STOKSABIT", "STOK_KODU,STOK_ADI,ONCEKI_KOD,MUADILID,alis_fiat1"},
    {"VW_CARI",
     "cari_kod,cari_isim,adres1,il,ilce,tel1,cari_durumu,AYNICARI,IS_KARGOLIMIT,KOSUL_KODU"},
    {"VW_CARIBAKIYE", "CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,BAKIYE_R,tel1,il,ilce,PLASIYER_KODU"},
    {"VW_LISTE",
     "stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP,MARKA,URETICI_KODU,stok_durum,"
     "STOK_BAKIYE"},
    {"B2B_VW_STOKSABIT", "STOK_KODU,STOK_ADI,STOK_BAKIYE"},
    {"B2B_VW_STOKBAKIYE", "STOK_KODU,DEPO1"},
    {"VW_MARKA", "MARKA"},
    {"vw_pls_aciksepet", "cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR"},
    {"vw_musteri_aciksepet",
     "cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KAYITTARIH,KALEMADET,TUTAR"},
    {"VW_SIPARIS_TESLIM", "sipno,cari_kod,cari_isim,Tarih"},
    {"VW_MUSTERI_SIPARIS", "FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH"},
    {"vw_tamamlayici_grupstok", "stok_kodu,tamamlayici_id,aciklama"},
    {"tb_tamamlayici_urun", "tamamlayici_id,aciklama"},
    {"tb_tamamlayici_urundetay", "tamamlayici_id,stok_kodu"},
    {"tb_robot", "inckeyno,d_kelime,y_kelime"},
    {"TB_ARAMA", "ID,ZAMANI,KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE"},
    {"TB_DOVIZ", "DOVIZ_ID,DOVIZ_DEGER"},
    {"TB_STOKTABLO", "SIRKET,YIL"},
    {"tb_sepet",
     "inckeyno,cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,"
     "sp_not,OZELFIYAT,sp_onay"},
    {"tb_siparis",
     "siparis_no,cari_kodu,kayit_tarih,tarih,plasiyermi,plasiyer_kodu,kayit_carikodu,kosul_kodu,"
     "siparis_not,brut_toplam,iskonto,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,"
     "genel_isk2o,genel_isk3o,kdv,genel_toplam,SEVKTIPI,SEVKFIRMA,SUBE_KODU,DEPO_KODU,ISNAKLIYE,"
     "NAKLIYE_TUTAR,onaylanmis,onay_tarih,onaylayan,muhasebe_onay,siparis_yanit,aktaran,entegre,"
     "entegre_no,kilitli,kilit_sifre,kilit_aciklama,kilit_kullanici,HATAACK"},
    {"tb_siparisdetay",
     "inckeyno,siparis_no,kayit_tarih,cari_kodu,kosul_kodu,stok_kodu,miktar,liste_fiat,"
     "brutfiyat,isk1,isk2,isk3,isk4,isk5,isk6,netfiyat,kdv_orani,doviz_tipi,genel_isk1,"
     "genel_isk2,genel_isk3,kayit_id,gonderen_id,terminal_no,sp_not"},
    {"tb_siparis_temp", "siparis_no,stok_kodu"},
    {"TB_STOKTAKIPLISTESI", "INCKEYNO,CARI_KODU,STOK_KODU,MIKTAR,onay"},
    {"TB_SIPARISBAKIYEISLEM",
     "inc_key_no,cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,"
     "KAYITID,TERMINALNO,kapatan_kullanici,kapatma_tarihi"},
    {"TB_TAHSILATLISTESI",
     "TL_INCKEYNO,TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN"},
    {"TB_ZIYARET", "cari_kod,tarih,giristarih,cikistarih,notlar"},
    {"TB_BANNER", "INCKEYNO,RESIM,ARAMATEXT,MARKA,LINK,ISLINK,BASLAMA_ZAMANI,BITIS_ZAMANI,KONUM"},
    {"TB_FOOTER", "INCKEYNO,RESIM,ARAMATEXT,MARKA,LINK,ISLINK,BASLAMA_ZAMANI,BITIS_ZAMANI"},
    {"TB_REKLAMDETAY", "reklam_id,terminal_no,musteri_id,GOSTERIM_ZAMANI"},
    {"TB_ISTEKSIKAYET", "CARI_KOD,KAYITID,MESSAGE"},
    {"tb_snlps_DigerOdemeSistemleri", "ISAKTIF,SISTEM_ADI,URL"},
    {"TBLSTOKBIL", "STOK_KODU,BILGI"},
    {"TBLEVRAK", "KOD,DOSYAADI,BILGI"},
    {"TBLSFATUPRM", "SUBE_KODU,C_YEDEK16"},
    {"TBLFATUEK",
     "FKOD,FATIRSNO,CKOD,SUBE_KODU,ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,"
     "ACIK11,ACIK12,ACIK13,ACIK14"},
    {"TBLFATUIRS",
     "FATIRS_NO,FTIRSIP,CARI_KODU,TARIH,SUBE_KODU,KDV_DAHILMI,KOD1,KOD2,ACIKLAMA,KAYITTARIHI,"
     "KOSULKODU,TIPI,FATKALEM_ADEDI,BRUTTUTAR,SAT_ISKT,GEN_ISK1T,GEN_ISK2T,GEN_ISK3T,GEN_ISK1O,"
     "GEN_ISK2O,GEN_ISK3O,FAT_ALTM1,FAT_ALTM2,ODEMEGUNU,ODEMETARIHI,KDV,GENELTOPLAM"},
    {"TBLSIPATRA",
     "INCKEYNO,STHAR_TARIH,FISNO,STRA_SIPKONT,STHAR_TESTAR,STOK_KODU,STHAR_GCMIK,STHAR_BF,"
     "STHAR_CARIKOD,KOSULKODU,STHAR_SATISK2,STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,"
     "STHAR_NF,DEPO_KODU,EKALAN1,VADE_TARIHI,STHAR_ODEGUN,STHAR_ACIKLAMA,YEDEK17"},
    {"TBLSTHAR",
     "STHAR_TARIH,FISNO,STHAR_HTUR,STHAR_NF,STHAR_DOVTIP,STHAR_DOVFIAT,SUBE_KODU,DEPO_KODU,"
     "STHAR_GCKOD,STHAR_BF,STHAR_KDV,PLASIYER_KODU,STHAR_ACIKLAMA,IRSALIYE_NO,IRSALIYE_TARIH,"
     "STHAR_SATISK2,STRA_SATISK3,STHAR_MALFISK,STHAR_ODEGUN,S_YEDEK2,STHAR_SIPNUM,"
     "STHAR_SIP_TURU,STRA_SIPKONT,SIRA,EKALAN"},
    {"TBLCASABIT", "CARI_KOD,CARI_ISIM,CARI_ILCE,CARI_IL,CARI_ADRES,CARI_TEL,PLASIYER_KODU"},
    {"TBLSTSABITEK", "STOK_KODU,KULL1S"},
};

// Lists every table and view sorted by name. On SQLite it reads sqlite_master and skips the
// sqlite-prefixed internal tables. On PostgreSQL it reads information_schema.tables for the
// current schema, which lists views as well as tables. Names come back as each server stores them,
// so callers compare them case-insensitively or upper-cased.
QStringList catalogueObjects(db::Database& db) {
    const QString sql =
        db.backend() == db::Backend::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                             "AND name NOT LIKE 'sqlite%' ORDER BY name")
            : QStringLiteral("SELECT table_name FROM information_schema.tables "
                             "WHERE table_schema = current_schema() ORDER BY table_name");
    QStringList names;
    for (const db::Row& row : db.query(sql)) {
        names << row.value(0).toString();
    }
    return names;
}

// SiteSchemaTest starts on an empty database and migrates inside each test. MigratedSchemaTest
// starts already migrated, with the af_ functions registered.
class SiteSchemaTest : public BackendTest {};
class MigratedSchemaTest : public MigratedSiteTest {};

TEST_P(SiteSchemaTest, FreshSiteMigratesAndMigratingAgainChangesNothing) {
    // An empty database reports version 0, the point migrate counts up from.
    EXPECT_EQ(site::schemaVersion(*db), 0);
    site::migrate(*db);
    ASSERT_EQ(site::schemaVersion(*db), site::latestSchemaVersion());
    EXPECT_NO_THROW(site::checkSchema(*db));

    const QStringList objects = catalogueObjects(*db);
    const db::RecordSet applied =
        db->query(QStringLiteral("SELECT version, applied_at FROM trelvanto_schema ORDER BY 1"));
    // trelvanto_schema keeps one row per applied migration, so its row count equals the latest
    // version.
    ASSERT_EQ(applied.size(), site::latestSchemaVersion()); // one row per migration, no gaps

    // Running migrate on an up-to-date site must change nothing. The object list and every
    // applied_at must stay as they were; this would fail if any migration ran again or rewrote its
    // row.
    EXPECT_NO_THROW(site::migrate(*db));
    EXPECT_EQ(site::schemaVersion(*db), site::latestSchemaVersion());
    EXPECT_EQ(catalogueObjects(*db), objects);
    const db::RecordSet again =
        db->query(QStringLiteral("SELECT version, applied_at FROM trelvanto_schema ORDER BY 1"));
    ASSERT_EQ(again.size(), applied.size());
    for (int i = 0; i < again.size(); ++i) {
        // Versions must run from 1 upward with no gap, i.e. row i holds version i + 1.
        EXPECT_EQ(again.row(i).toInt("version"), i + 1);
        EXPECT_EQ(again.row(i).dateTime("applied_at"), applied.row(i).dateTime("applied_at"));
    }
}

TEST_P(SiteSchemaTest, ChecksRefuseAMissingAnOlderAndANewerSite) {
    // Runs the action and returns the DbError's message, or an empty string when nothing is
    // thrown. A missing error therefore fails the contains and startsWith checks below.
    auto messageOf = [&](auto&& action) -> QString {
        try {
            action();
        } catch (const db::DbError& e) {
            return e.message();
        }
        return {};
    };
    // On the unmigrated database, checkSchema must report that the site is not installed.
    EXPECT_TRUE(
        messageOf([&] { site::checkSchema(*db); }).contains(QStringLiteral("kurulu değil")));

    site::migrate(*db);
    const int latest = site::latestSchemaVersion();
    // Removing the latest version's row makes the recorded version one below what the program
    // expects, which checkSchema must report as an older site.
    db->exec(QStringLiteral("DELETE FROM trelvanto_schema WHERE version = :V"), {{"V", latest}});
    EXPECT_TRUE(messageOf([&] { site::checkSchema(*db); }).contains(QStringLiteral("eski")));

    // The latest row is restored and a row for latest + 1 added, so the site now claims a version
    // this program does not know.
    db->exec(QStringLiteral("INSERT INTO trelvanto_schema (version, name) VALUES (:V, 'x')"),
             {{"V", latest}});
    db->exec(QStringLiteral("INSERT INTO trelvanto_schema (version, name) VALUES (:V, 'x')"),
             {{"V", latest + 1}});
    const QString newer = messageOf([&] { site::checkSchema(*db); });
    EXPECT_TRUE(newer.startsWith(QStringLiteral("Veritabanı sürümü bu program sürümünden yeni")))
        << newer.toStdString();
    // The migrator refuses to touch a newer site as well.
    EXPECT_TRUE(
        messageOf([&] { site::migrate(*db); }).startsWith(QStringLiteral("Veritabanı sürümü")));
    // The refused migrate must leave the recorded version at latest + 1.
    EXPECT_EQ(site::schemaVersion(*db), latest + 1);
}

TEST_P(SiteSchemaTest, AFailingMigrationLeavesNoTrace) {
    // A table in the way of migration 1 makes it fail: neither its other tables nor its version
    // row may remain.
    db->execScript(QStringLiteral("CREATE TABLE TB_PLSKAYIT (KOD VARCHAR(20))"));
    // The error must leave version 0 and no TB_AYARLAR behind. Migration 1's tables and its
    // version row are therefore undone together when one of its statements fails. The lookup
    // ignores case because the catalogue may store the name lower-cased.
    EXPECT_THROW(site::migrate(*db), db::DbError);
    EXPECT_EQ(site::schemaVersion(*db), 0);
    EXPECT_FALSE(catalogueObjects(*db).contains(QStringLiteral("TB_AYARLAR"), Qt::CaseInsensitive));
}

// Preparing SELECT * with a false condition makes every object, views included, resolve all its
// columns without reading rows, so a view whose definition no longer fits its tables fails here.
// Names are upper-cased into present so that the client's mixed-case list matches either server's
// spelling.
TEST_P(MigratedSchemaTest, EveryTableAndViewSelects) {
    const QStringList objects = catalogueObjects(*db);
    QSet<QString> present;
    for (const QString& name : objects) {
        present.insert(name.toUpper());
        EXPECT_NO_THROW(db->query(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(name)))
            << name.toStdString();
    }
    for (const char* name : kClientObjects) {
        EXPECT_TRUE(present.contains(QString::fromLatin1(name).toUpper())) << name;
    }
}

// Selecting the listed columns by name fails with the server's own text naming what is missing.
// The failure is recorded and the loop goes on, so one run reports every object that lacks a
// column. The returned width must equal the commas plus one.
TEST_P(MigratedSchemaTest, ObjectsCarryTheColumnsTheClientNames) {
    for (const ObjectColumns& entry : kClientColumns) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1=0")
                                .arg(QLatin1String(entry.columns), QLatin1String(entry.object));
        try {
            const db::RecordSet rows = db->query(sql);
            EXPECT_EQ(rows.columnCount(), QString::fromLatin1(entry.columns).count(u',') + 1);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << entry.object << ": " << e.serverText().toStdString();
        }
    }
}

TEST_P(MigratedSchemaTest, UniquenessRulesRefuseDuplicates) {
    // A first statement that must pass, a duplicate of it in the key columns that must be refused,
    // and a statement that must pass.
    struct Rule {
        const char* what;
        const char* first;
        const char* duplicate;
        const char* allowed; // differs in one key column, so it must pass
    };
    // The duplicates also change non-key values (quantity, representative fields, the customer of
    // an ERP document), so their refusal shows that the key columns decide. A second settings row
    // is refused even with its own AYAR_ID, and that rule's allowed step changes the one row in
    // place.
    const Rule rules[] = {
        {"one basket line per customer and product",
         "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
         "terminal_no, kayit_id) VALUES ('C1', 'S1', 2, 'H', '', 1, 'C1')",
         "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
         "terminal_no, kayit_id) VALUES ('C1', 'S1', 5, 'E', 'P1', 1, 'P1')",
         "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
         "terminal_no, kayit_id) VALUES ('C2', 'S1', 5, 'E', 'P1', 1, 'P1')"},
        {"one follow-list line per customer and product",
         "INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('C1', 'S1', 3)",
         "INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('C1', 'S1', 4)",
         "INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('C1', 'S2', 4)"},
        {"ERP document numbers unique per kind",
         "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('6', 'A00000000000001', "
         "'C1')",
         "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('6', 'A00000000000001', "
         "'C2')",
         "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('7', 'A00000000000001', "
         "'C2')"},
        {"one visit record per customer and day",
         "INSERT INTO TB_ZIYARET (cari_kod, tarih) VALUES ('C1', '2024-03-01')",
         "INSERT INTO TB_ZIYARET (cari_kod, tarih) VALUES ('C1', '2024-03-01')",
         "INSERT INTO TB_ZIYARET (cari_kod, tarih) VALUES ('C1', '2024-03-02')"},
        {"one site settings row", "INSERT INTO TB_AYARLAR (PRG_BASLIK) VALUES ('A')",
         "INSERT INTO TB_AYARLAR (AYAR_ID, PRG_BASLIK) VALUES (2, 'B')",
         "UPDATE TB_AYARLAR SET PRG_BASLIK = 'B'"},
        {"a stock once per complementary group",
         "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
         "SELECT tamamlayici_id, 'S1' FROM tb_tamamlayici_urun",
         "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
         "SELECT tamamlayici_id, 'S1' FROM tb_tamamlayici_urun",
         "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
         "SELECT tamamlayici_id, 'S2' FROM tb_tamamlayici_urun"},
    };
    // The complementary rule needs an existing group. Its generated tamamlayici_id is picked up by
    // the INSERT … SELECT statements instead of being named. With one group, each such statement
    // inserts exactly one row.
    db->exec(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Fren seti')"));
    for (const Rule& rule : rules) {
        // Rows stay between rules, but each rule uses its own table. The settings rule's first
        // insert passing also shows that the migrated site holds no settings row yet.
        SCOPED_TRACE(rule.what);
        // ASSERT stops the test when the first statement fails, since the duplicate check would
        // then prove nothing.
        ASSERT_FALSE(refused(QString::fromLatin1(rule.first)));
        EXPECT_TRUE(refused(QString::fromLatin1(rule.duplicate)));
        EXPECT_FALSE(refused(QString::fromLatin1(rule.allowed)));
    }
}

// siparis_no is not given, so the schema must number new orders in increasing order. The three
// flag columns must default to 'H'.
TEST_P(MigratedSchemaTest, NewOrdersTakeIncreasingNumbersAndTheWaitingState) {
    const QString insert = QStringLiteral("INSERT INTO tb_siparis (cari_kodu) VALUES (:C)");
    db->exec(insert, {{"C", "C1"}});
    db->exec(insert, {{"C", "C2"}});
    const db::RecordSet orders =
        db->query(QStringLiteral("SELECT siparis_no, onaylanmis, muhasebe_onay, kilitli FROM "
                                 "tb_siparis ORDER BY siparis_no"));
    ASSERT_EQ(orders.size(), 2);
    EXPECT_LT(orders.row(0).toInt("siparis_no"), orders.row(1).toInt("siparis_no"));
    for (const db::Row& order : orders) {
        EXPECT_EQ(order.text("onaylanmis"), "H");
        EXPECT_EQ(order.text("muhasebe_onay"), "H");
        EXPECT_EQ(order.text("kilitli"), "H");
    }
    // The schema must refuse a flag value outside its allowed set, such as 'Q'.
    EXPECT_TRUE(refused(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'Q'")));
}

INSTANTIATE_TEST_SUITE_P(Backends, SiteSchemaTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());
INSTANTIATE_TEST_SUITE_P(Backends, MigratedSchemaTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
