#pragma once
// Procedures of invoices, waybills, bank accounts and virtual-POS payments. Every value is bound;
// results have the same columns (names as written here), value types and row order on SQLite
// and PostgreSQL.
//
// ap_eBelgeBilgi (BELGENO): the e-document of an invoice number (TB_EBELGE). Columns TIP, UUID;
//   no row when none was issued.
// ap_PlsIrsaliye (PLASIYERKODU): the sales waybills (TBLFATUIRS FTIRSIP '3') that no invoice
//   line bills yet (no TBLSTHAR line of kind '1' with that IRSALIYE_NO), of the representative's
//   customers (NULL or "": every customer). Newest first. Columns TARIH, FATIRS_NO, ACIK4,
//   CARI_KODU, CARI_ISIM, ACIKLAMA, FATKALEM_ADEDI, GENELTOPLAM.
// ap_SanalPOSOdeme (PLASIYERKODU, BASLAMA, BITIS): the virtual-POS payments (TB_SANALPOSODEME) of
//   the days BASLAMA to BITIS (both included), of the representative's customers (NULL or "":
//   every customer). Oldest first. Columns cari_kod, cari_isim, PLASIYER_KODU, ISLEMTARIHI,
//   BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, IS3D, TUTAR.
// ap_BABS (CARIKOD): the BA/BS summary: per customer, month and kind, the number of invoices and
//   their total without VAT; "BS" sales invoices (FTIRSIP '1'), "BA" purchase invoices ('2').
//   CARIKOD NULL or "": every customer. By customer, month (newest first), kind. Columns
//   CARI_KOD, CARI_ISIM, vergi_dairesi, vergi_no, AY ("yyyy/MM"), BELGE_ADEDI, TIP, NETTOPLAM.
// ap_BankaBilgileri (): the distributor's bank accounts (TB_BANKAHESAP) in their order. Columns
//   banka_adi, subesi, hesap_no, iban_no, aciklama.
// ap_BankaMakbuz (KOD): the card payment receipts of a customer, oldest first. Columns
//   ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, CepTelefonu, ONAYKODU, ISLEMNO,
//   KOMISYONLUTUTAR, CARI_KOD, CARI_ISIM, KARTNO, TUTAR, IPADRES.
// ap_PosMessage (): the payments the office has not been told of yet, oldest first, and marks
//   them told (one transaction: a payment is reported once). Columns CARI_KOD, CARI_ISIM, TUTAR.
#include "db/Procedures.h"

namespace trelvanto::site {

void addInvoiceProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
