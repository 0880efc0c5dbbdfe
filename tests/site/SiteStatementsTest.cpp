// The client's own statements over the site schema, in the project's portable SQL: they must
// prepare on both servers (no missing and no ambiguous column in their joins) and read the
// intended columns. A small ERP fixture shows the open-order-line statements and the stock
// and customer views at work.
#include "SiteFixture.h"

using namespace trelvanto;

namespace {

// Shared filter for open customer-order lines, appended to each statement below. It requires
// STHAR_HTUR 'H', a header not marked 'Y' (COALESCE lets a NULL UPDATE_KODU through), header TIPI
// neither 1 nor 3, and STHAR_GCKOD 'C'. It also requires an open quantity, measured by STHAR_GCMIK
// and STHAR_MALFISK unless L_YEDEK9 is -1, and by STHAR_GCMIK2 and KKMALF when it is. Lines join
// their header by number, kind, and STHAR_ACIKLAMA equal to the header's CARI_KODU. Lines with
// C_YEDEK6 'P' are dropped.
const QString kOpenLineConditions =
    QStringLiteral("(STHAR_HTUR = 'H') AND (COALESCE(TBLSIPAMAS.UPDATE_KODU, '') <> 'Y') "
                   "AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (STHAR_GCKOD='C') "
                   "AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL)) "
                   "AND (TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) "
                   "OR (KKMALF <> FIRMA_DOVMAL)) AND (TBLSIPATRA.L_YEDEK9=-1))) "
                   "AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) "
                   "AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) "
                   "AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) "
                   "AND (COALESCE(TBLSIPATRA.C_YEDEK6, '') <> 'P')");

// The waybill window's open order lines of a customer (customer text).
const QString kWaybillLines =
    QStringLiteral(
        "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,"
        "TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN "
        "(STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) "
        "END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,"
        "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS "
        "NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,B2B_VW_STOKSABIT,TBLSIPATRA WHERE "
        "(TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND "
        "(TBLSIPATRA.STOK_KODU = B2B_VW_STOKSABIT.STOK_KODU) AND ") +
    kOpenLineConditions +
    QStringLiteral(" AND (STHAR_CARIKOD= :CKOD2) "
                   "ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");

// The same over the balance operations "SEVK" still open.
const QString kWaybillBalanceLines =
    QStringLiteral(
        "SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS "
        "STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,"
        "FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN "
        "STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,"
        "TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) "
        "* STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,"
        "TB_SIPARISBAKIYEISLEM WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND "
        "(TBLSIPAMAS.CARI_KODU = :CKOD1) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND "
        "(TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU = "
        "TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = "
        "TB_SIPARISBAKIYEISLEM.SIPARIS_NO) "
        "AND (DURUM = 'A') AND (ISLEM = 'SEVK') AND ") +
    kOpenLineConditions + QStringLiteral(" AND (STHAR_CARIKOD= :CKOD2)");

// The closing windows' open lines (by customer, and by brand with its unqualified names).
const QString kClosingLines =
    QStringLiteral(
        "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = "
        "'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,"
        "TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS "
        "TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
        "(STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,"
        "STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU "
        "=:SUBE_KODU) AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND (TBLSIPATRA.STOK_KODU = "
        "VW_LISTE.STOK_KODU) AND ") +
    kOpenLineConditions +
    QStringLiteral(
        " AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");

// Takes every customer's lines for one brand, with no customer parameter. SUBE_KODU is both fixed
// to 0 and bound. MARKA and STOK_ADI stay unqualified, so each must exist in only one of the three
// joined objects, or the statement fails to prepare as ambiguous.
const QString kBrandClosingLines =
    QStringLiteral("SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,STOK_ADI,"
                   "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA "
                   "WHERE (TBLSIPATRA.SUBE_KODU = 0) AND (TBLSIPATRA.STOK_KODU = "
                   "VW_LISTE.STOK_KODU) AND ") +
    kOpenLineConditions +
    QStringLiteral(" AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU)");

// One client statement with sample parameters; what names it in failure messages.
struct Statement {
    const char* what;
    QString sql;
    db::Params params;
};

std::vector<Statement> clientStatements() {
    // g and l are pasted into the order totals statement by arg, g as %1 and l as %2. l multiplies
    // the six line discounts as factors: isk1 10 and the rest 0 give 0.9.
    const QString g = QStringLiteral("0.855");
    const QString l = QStringLiteral(
        "(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)");
    // The parameter values are placeholders. On a schema with no data these statements mostly
    // return nothing, so what they prove is that every column, alias, function and parameter
    // resolves and binds.
    return {
        {"order record of the detail window",
         QStringLiteral(
             "select CASE WHEN COALESCE(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END AS "
             "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,"
             "muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,tb_carisabit.plasiyer_kodu as "
             "kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,"
             "DEPO_KODU,NAKLIYE_TUTAR,(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as "
             "satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,kdv,genel_toplam,vade,"
             "genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o,genel_isk3o,"
             "kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where "
             "siparis_no=:siparis_no and tb_siparis.cari_kodu=tb_carisabit.cari_kod"),
         {{"siparis_no", 1}}},
        {"order totals",
         QStringLiteral(
             "SELECT sum(brutfiyat*miktar) as Bruttutar, sum(miktar * brutfiyat * "
             "(1-(%1)*%2)) as iskonto, sum(miktar * brutfiyat * (%1)*%2*(kdv_orani/100)) "
             "as kdv, sum(miktar * brutfiyat * (1-%2)) as satiriskonto from "
             "tb_siparisdetay WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no")
             .arg(g, l),
         {{"cari_kodu", "C1"}, {"siparis_no", 1}}},
        {"margin grade",
         QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as "
                        "alistoplam from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no "
                        "and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"),
         {{"siparis_no", 1}}},
        {"customer balance of an order",
         QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC ,case when "
                        "sum(alacak)>0 then sum(alacak) else 0 end TALACAK from tblcahar where "
                        "cari_kod=:cari_kod"),
         {{"cari_kod", "C1"}}},
        {"waybill lines by customer",
         kWaybillLines,
         {{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}}},
        {"waybill lines of balance operations",
         kWaybillBalanceLines,
         {{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}}},
        {"closing lines by customer",
         kClosingLines,
         {{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}}},
        {"closing lines by brand", kBrandClosingLines, {{"MKOD", "BOSCH"}, {"SUBEKODU", 0}}},
        {"order header explanations",
         QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,"
                        "ACIK11,ACIK12,ACIK13,ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND "
                        "CKOD=:CKOD AND FKOD = '6'"),
         {{"FATIRSNO", "A"}, {"CKOD", "C1"}}},
        {"customer card of the waybill window",
         QStringLiteral("SELECT CASE WHEN COALESCE(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 "
                        "END AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD "
                        "=:CARI_KOD"),
         {{"CARI_KOD", "C1"}}},
        {"control sheet header",
         QStringLiteral("SELECT TBLFATUIRS.FATIRS_NO, CARI_KODU, TARIH, KDV, GENELTOPLAM, "
                        "TBLCASABIT.CARI_ISIM, COALESCE(TBLCASABIT.CARI_ILCE, '') || ' / ' || "
                        "COALESCE(TBLCASABIT.CARI_IL, '') AS CARI_ILILCE, CARI_ADRES, CARI_TEL, "
                        "PLASIYER_KODU, TBLFATUEK.ACIK4, ACIK8, ACIK9, ACIK10 FROM TBLFATUIRS "
                        "LEFT OUTER JOIN TBLFATUEK ON FTIRSIP = FKOD AND CARI_KODU = CKOD AND "
                        "FATIRS_NO = FATIRSNO LEFT OUTER JOIN TBLCASABIT ON CARI_KODU = CARI_KOD "
                        "WHERE TBLFATUIRS.FTIRSIP = '3' AND FATIRS_NO = :NO AND CARI_KODU = :KOD"),
         {{"NO", "A"}, {"KOD", "C1"}}},
        {"control sheet lines",
         QStringLiteral("SELECT TBLSTSABIT.STOK_KODU, URETICI_KODU, STOK_ADI, GRUP_KODU AS MARKA, "
                        "TBLSTHAR.STHAR_GCMIK, KULL1S AS RAF_KODU, TBLSTHAR.EKALAN AS SATIRNOT, "
                        "DEPO1 + TBLSTHAR.STHAR_GCMIK AS BAKIYE FROM TBLSTSABIT LEFT OUTER JOIN "
                        "TBLSTHAR ON TBLSTHAR.STOK_KODU = TBLSTSABIT.STOK_KODU LEFT OUTER JOIN "
                        "TBLSTSABITEK ON TBLSTSABITEK.STOK_KODU = TBLSTSABIT.STOK_KODU LEFT OUTER "
                        "JOIN B2B_VW_STOKBAKIYE ON B2B_VW_STOKBAKIYE.STOK_KODU = "
                        "TBLSTSABIT.STOK_KODU WHERE STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C' AND "
                        "FISNO = :FISNO AND STHAR_CARIKOD = :KOD ORDER BY KULL1S, "
                        "TBLSTSABIT.STOK_KODU"),
         {{"FISNO", "A"}, {"KOD", "C1"}}},
        {"orders a waybill serves",
         QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE STHAR_FTIRSIP='3' AND "
                        "FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM "
                        "ORDER BY STHAR_SIPNUM"),
         {{"FISNO", "A"}, {"STHAR_CARIKOD", "C1"}}},
        {"invoice header with its e-document flag",
         QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,"
                        "TB_CARISABIT.IL,af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,"
                        "TB_CARISABIT.ILCE,TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM,"
                        "TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT WHERE TB_CARISABIT.CARI_KOD = "
                        "TBLFATUIRS.CARI_KODU AND FATIRS_NO=:NO AND CARI_KODU=:KOD AND TARIH "
                        "=:TARIH"),
         {{"NO", "A"}, {"KOD", "C1"}, {"TARIH", QDate(2024, 3, 1)}}},
        {"invoice lines",
         QStringLiteral("SELECT TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,"
                        "STHAR_NF,STHAR_SATISK,STHAR_SATISK2,STRA_SATISK3,STRA_SATISK4,"
                        "STRA_SATISK5,STRA_SATISK6,STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,"
                        "STHAR_GCMIK*STHAR_NF AS NETTUTAR FROM VW_LISTE,TBLSTHAR WHERE "
                        "TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP AND TBLSTHAR.STHAR_GCKOD = :GCKOD AND "
                        "TBLSTHAR.STHAR_BGTIP = :BGTIP AND TBLSTHAR.FISNO = :FATIRS_NO AND "
                        "TBLSTHAR.SUBE_KODU = :SUBEKODU AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD AND "
                        "VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU ORDER BY TBLSTHAR.SIRA"),
         {{"FTIRSIP", "1"},
          {"GCKOD", "C"},
          {"BGTIP", "F"},
          {"FATIRS_NO", "A"},
          {"SUBEKODU", 0},
          {"CARIKOD", "C1"}}},
        {"invoice header explanations",
         QStringLiteral(
             "SELECT ACIK1,ACIK2,ACIK3,ACIK4 FROM TBLFATUEK WHERE "
             "SUBE_KODU=:SUBE_KODU AND FKOD=:FKOD AND FATIRSNO=:FATIRSNO AND CKOD=:CKOD"),
         {{"SUBE_KODU", 0}, {"FKOD", "1"}, {"FATIRSNO", "A"}, {"CKOD", "C1"}}},
        {"follow list back in stock",
         QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,"
                        "MARKA,URETICI_KODU from tb_stoktakiplistesi,vw_liste where "
                        "tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu and "
                        "cari_kodu=:cari_kodu and stok_durum IN ('1VAR','2KRT')"),
         {{"cari_kodu", "C1"}}},
        {"complementary member names",
         QStringLiteral("SELECT tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi FROM "
                        "tb_tamamlayici_urundetay,tb_stoksabit where "
                        "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and "
                        "tamamlayici_id=:tamamlayici_id"),
         {{"tamamlayici_id", 1}}},
        {"quick customer panel",
         QStringLiteral("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,af_YaslandirmaToplami("
                        "CARI_KOD,BAKIYE,:VADE,720) as GECIKME from VW_CARIBAKIYE WHERE 1=1 AND "
                        "CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET) AND CARI_KOD || CARI_ISIM "
                        "LIKE :ARA AND PLASIYER_KODU = 'P1' ORDER BY CARI_KOD"),
         {{"VADE", 30}, {"ARA", "%a%"}}},
        {"incoming order line of the status hint",
         QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA "
                        "WHERE (TBLSIPATRA.SUBE_KODU = 0) AND (STHAR_HTUR = 'H') AND "
                        "(STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK "
                        "<> FIRMA_DOVMAL)) AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> "
                        "FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) "
                        "AND ( COALESCE(TBLSIPATRA.C_YEDEK6, '' ) <> 'P') AND STOK_KODU=:STOKKODU "
                        "GROUP BY STOK_KODU"),
         {{"STOKKODU", "S1"}}},
        {"condition switch of a branch",
         QStringLiteral("SELECT COALESCE(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE "
                        "SUBE_KODU = 0"),
         {}},
        {"ERP order by number",
         QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND "
                        "FTIRSIP='6'"),
         {{"BELGENO", "A%"}}},
        {"shipping places",
         QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR UNION ALL "
                        "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER"),
         {}},
        {"next equivalence group",
         QStringLiteral("SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT"),
         {}},
    };
}

// Every lookup kind with a filter on each of its columns: af_EngChange must take the column
// whatever its type.
const char* const kLookups[] = {
    "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu from VW_CARIBAKIYE "
    "where 1=1",
    "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste where 1=1",
    "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from vw_pls_aciksepet "
    "where 1=1",
    "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KAYITTARIH,KALEMADET,TUTAR from "
    "vw_musteri_aciksepet where 1=1",
    "select sipno,cari_kod,cari_isim,Tarih from VW_SIPARIS_TESLIM where 1=1",
    "select FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH from VW_MUSTERI_SIPARIS where 1=1",
    "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP from vw_liste where 1=1",
    "select TAMAMLAYICI_ID,ACIKLAMA from TB_TAMAMLAYICI_URUN WHERE 1=1",
    "select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1",
    "select MARKA from VW_MARKA where 1=1",
};

// The statements run on the office's workstation (the default clientAs()), whose windows use
// them: under the workstations' role on PostgreSQL.
class SiteStatementsTest : public MigratedSiteTest {
protected:
    // Customer C1 (condition K1, representative P1) with debit 1234.50; stocks S1 (brand BOSCH,
    // 4 in the main store) and S2 (10 in the main store); an ERP customer order with an open
    // line of each: S1 ordered 12, delivered 2; S2 ordered 5, delivered 2.
    void fillErpFixture() {
        // Balances are entries minus exits per store: S1 has 10 − 6 = 4 in store 1 and 7 in store
        // 2, and S2 has 10 in store 1. STOK_SIRA makes store 1 the main store and store 2 the
        // second. C1's movements give 1500 − 265.5 = 1234.5. The order lines leave STHAR_HTUR,
        // L_YEDEK9 and C_YEDEK6 to the schema's defaults, which must let them pass
        // kOpenLineConditions. Their STHAR_ACIKLAMA holds the customer code that the condition
        // matches to the header.
        db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, PLASIYER_KODU) VALUES
    ('C1', 'Anadolu Oto', 'K1', 'P1');
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C1', '2024-01-10', 1500, 0);
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C1', '2024-02-10', 0, 265.5);
INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (1, 'Merkez', 1);
INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (2, 'Ankara', 2);
INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU) VALUES ('S1', 'Fren balatası', 'BOSCH');
INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU) VALUES ('S2', 'Yağ filtresi', 'MANN');
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) VALUES ('S1', 'Fren balatası', 'BOSCH');
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) VALUES ('S2', 'Yağ filtresi', 'MANN');
INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) VALUES ('S1', 1, 10, 6);
INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) VALUES ('S1', 2, 7, 0);
INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) VALUES ('S2', 1, 10, 0);
INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA) VALUES
    (0, '6', 'A00000000000001', 'C1', '2024-03-01', 2, '123');
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, STHAR_GCKOD, STHAR_TARIH,
    STHAR_GCMIK, FIRMA_DOVTUT, STHAR_NF, STHAR_SATISK, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU)
    VALUES ('S1', 'A00000000000001', '6', 1, 'C', '2024-03-01', 12, 2, 50, 0.0001, 'C1', 'C1', 0);
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, STHAR_GCKOD, STHAR_TARIH,
    STHAR_GCMIK, FIRMA_DOVTUT, STHAR_NF, STHAR_SATISK, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU)
    VALUES ('S2', 'A00000000000001', '6', 2, 'C', '2024-03-01', 5, 2, 20, 0, 'C1', 'C1', 0);
)sql"));
    }
};

// Each statement runs on the office workstation's connection. A failure records the statement's
// name and the server's text, and the loop goes on, so one run lists every broken statement.
TEST_P(SiteStatementsTest, ClientStatementsPrepareOnTheSchema) {
    for (const Statement& s : clientStatements()) {
        try {
            clientAs().query(s.sql, s.params);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << s.what << ": " << e.serverText().toStdString();
        }
    }
}

TEST_P(SiteStatementsTest, LookupFiltersFoldEveryColumn) {
    for (const char* lookup : kLookups) {
        const QString select = QString::fromLatin1(lookup);
        // section takes the second space-separated word, the column list, which contains no
        // spaces. For VW_MARKA that is MARKA, and the statement gains " and af_EngChange(MARKA,'')
        // LIKE af_EngChange(:Q,'')" after its "where 1=1". The pattern "%" filters nothing; what
        // is tested is that every column is accepted whatever its type, and that the single :Q
        // binds at each of its repeats.
        const QString columns = select.section(u' ', 1, 1);
        QString sql = select;
        for (const QString& column : columns.split(u',')) {
            sql += QStringLiteral(" and af_EngChange(%1,'') LIKE af_EngChange(:Q,'')").arg(column);
        }
        try {
            clientAs().query(sql, {{"Q", QStringLiteral("%")}});
        } catch (const db::DbError& e) {
            ADD_FAILURE() << lookup << ": " << e.serverText().toStdString();
        }
    }
}

// From the ERP rows: S1 has 12 ordered and 2 delivered, so KALANMIK is 10. The main store holds 4,
// so KESILECEKMIK, the smaller of the two, is 4. NETTUTAR is 10 × 50 = 500, and STHAR_SATISK1 is
// 0.0001 × 100000 = 10. S2 leaves 3, below its 10 in stock, so all 3 ship, for 3 × 20 = 60.
TEST_P(SiteStatementsTest, WaybillLinesCapTheQuantityAtTheMainStoreBalance) {
    fillErpFixture();
    const db::RecordSet lines =
        clientAs().query(kWaybillLines, {{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}});
    ASSERT_EQ(lines.size(), 2);
    struct Expected {
        const char* stock;
        double remaining, toShip, balance, netAmount, firstDiscount;
    };
    const Expected expected[] = {{"S1", 10, 4, 4, 500, 10}, {"S2", 3, 3, 10, 60, 0}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.stock);
        // Rows are found by stock code rather than position, because both lines share a date and
        // their order then rests on INCKEYNO.
        int index = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.row(i).text("STOK_KODU") == QLatin1String(e.stock)) {
                index = i;
            }
        }
        ASSERT_GE(index, 0);
        const db::Row row = lines.row(index);
        EXPECT_DOUBLE_EQ(row.toDouble("KALANMIK"), e.remaining);
        EXPECT_DOUBLE_EQ(row.toDouble("KESILECEKMIK"), e.toShip);
        EXPECT_DOUBLE_EQ(row.toDouble("BAKIYE"), e.balance);
        EXPECT_DOUBLE_EQ(row.toDouble("NETTUTAR"), e.netAmount);
        // NEAR rather than exact, since 0.0001 × 100000 need not be exactly 10 in floating point.
        EXPECT_NEAR(row.toDouble("STHAR_SATISK1"), e.firstDiscount, 1e-9);
        EXPECT_DOUBLE_EQ(row.toDouble("TESLIMMIK"), 2);
        // ACIKLAMA is the header's (this system's order number); the lines have none.
        EXPECT_EQ(row.text("ACIKLAMA"), "123");
        EXPECT_EQ(row.text("FATIRS_NO"), "A00000000000001");
    }

    const db::RecordSet closing =
        clientAs().query(kClosingLines, {{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}});
    // ORDER BY FISNO, STRA_SIPKONT puts S1, with STRA_SIPKONT 1, first. Both lines have STHAR_HTUR
    // 'H', which SIPDURUM maps to "Açık", and STOK_ADI comes from VW_LISTE.
    ASSERT_EQ(closing.size(), 2);
    EXPECT_EQ(closing.row(0).text("SIPDURUM"), QStringLiteral("Açık"));
    EXPECT_EQ(closing.row(0).text("STOK_ADI"), QStringLiteral("Fren balatası"));
    // Only S2 carries brand MANN, so the brand list keeps one of the two open lines.
    EXPECT_EQ(clientAs().query(kBrandClosingLines, {{"MKOD", "MANN"}, {"SUBEKODU", 0}}).size(), 1);

    // A closed line and a fully delivered one leave the list.
    db->exec(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE STOK_KODU = 'S1'"));
    // S1 now fails the STHAR_HTUR test. S2's delivered 5 equals its ordered 5, so the
    // open-quantity test fails too; this needs its defaulted STHAR_MALFISK and FIRMA_DOVMAL to be
    // equal.
    db->exec(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 5 WHERE STOK_KODU = 'S2'"));
    EXPECT_TRUE(clientAs()
                    .query(kWaybillLines, {{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}})
                    .isEmpty());
    // With neither line open, VW_MUSTERI_SIPARIS has no row for the order either.
    EXPECT_TRUE(clientAs().query(QStringLiteral("SELECT * FROM VW_MUSTERI_SIPARIS")).isEmpty());
}

// Per stock, VW_LISTE gives the main and second store balances by TB_DEPO's STOK_SIRA, a state for
// each store, and IMG 1 when TBLEVRAK holds a file under the stock code.
TEST_P(SiteStatementsTest, ProductListGivesBalancesAndStockStates) {
    fillErpFixture();
    // S3 nothing in stock but an open supplier order; S4 nothing at all; S5 below its critical
    // level; S6 with a fixed state; S1 and S2 in stock.
    db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI) VALUES ('S3', 'Amortisör');
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI) VALUES ('S4', 'Debriyaj seti');
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, ASGARI_STOK) VALUES ('S5', 'Buji', 20);
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, DURUM_KODU) VALUES ('S6', 'Far', '4SU');
INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) VALUES ('S5', 1, 8, 0);
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, STHAR_GCKOD, STHAR_GCMIK)
    VALUES ('S3', 'T00000000000001', '7', 1, 'G', 30);
INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES ('S1', 'on.jpg');
)sql"));
    struct Expected {
        const char* stock;
        double main, second;
        const char* state;
        const char* secondState;
        int picture;
    };
    // S1 has 4 and 7 in stock, 1VAR in both stores. S2 has 10 and 0, so the second store reads
    // 5YOK. S3 holds nothing but has an incoming 'G' order line of 30, which gives 3YOL. S5's 8 is
    // under its ASGARI_STOK of 20, which gives 2KRT. S6's DURUM_KODU 4SU takes the place of the
    // computed state in both stores.
    const Expected expected[] = {
        {"S1", 4, 7, "1VAR", "1VAR", 1}, {"S2", 10, 0, "1VAR", "5YOK", 0},
        {"S3", 0, 0, "3YOL", "3YOL", 0}, {"S4", 0, 0, "5YOK", "5YOK", 0},
        {"S5", 8, 0, "2KRT", "5YOK", 0}, {"S6", 0, 0, "4SU", "4SU", 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.stock);
        const db::RecordSet rows = clientAs().query(
            QStringLiteral("SELECT STOK_BAKIYE, STOK_BAKIYE1, STOK_DURUM, STOK_DURUM1, IMG "
                           "FROM VW_LISTE WHERE STOK_KODU = :S"),
            {{"S", QLatin1String(e.stock)}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows.row(0).toDouble("STOK_BAKIYE"), e.main);
        EXPECT_DOUBLE_EQ(rows.row(0).toDouble("STOK_BAKIYE1"), e.second);
        EXPECT_EQ(rows.row(0).text("STOK_DURUM"), QLatin1String(e.state));
        EXPECT_EQ(rows.row(0).text("STOK_DURUM1"), QLatin1String(e.secondState));
        EXPECT_EQ(rows.row(0).toInt("IMG"), e.picture);
    }
}

// BAKIYE is debits minus credits: C1 1500 − 265.5 = 1234.5, C2 0 − 0.25 = −0.25, C4 7.05. C3 has
// no movement yet appears with 0 rather than NULL, so the view lists customer cards and fills a
// missing sum with zero. BAKIYE_R is the same value as text with two decimals, keeping the sign.
TEST_P(SiteStatementsTest, CustomerBalanceIsDebitMinusCreditAlsoAsText) {
    fillErpFixture();
    db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C2', 'Alacaklı');
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C2', '2024-01-10', 0, 0.25);
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C3', 'Hareketsiz');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C4', 'Kuruşlu');
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C4', '2024-01-10', 7.05, 0);
)sql"));
    const db::RecordSet rows = clientAs().query(
        QStringLiteral("SELECT CARI_KOD, BAKIYE, BAKIYE_R FROM VW_CARIBAKIYE ORDER BY CARI_KOD"));
    ASSERT_EQ(rows.size(), 4);
    const struct {
        double balance;
        const char* text;
    } expected[] = {{1234.5, "1234.50"}, {-0.25, "-0.25"}, {0, "0.00"}, {7.05, "7.05"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rows.row(i).toDouble("BAKIYE"), expected[i].balance, 1e-9);
        EXPECT_EQ(rows.row(i).text("BAKIYE_R"), QLatin1String(expected[i].text));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SiteStatementsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
