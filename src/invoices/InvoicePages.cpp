/*
 * Declares five list pages and a second copy of the BA/BS page as data. Each spec holds the page
 * and control names, a stored procedure, grid columns and, where needed, date inputs, footers, row
 * actions or an Excel menu item. The page machinery runs the procedure with the spec's inputs. A
 * userParameters callback, called with the program user at run time, adds parameters taken from
 * that user.
 */
#include "invoices/InvoicePages.h"

#include "shell/ProgramUser.h"

namespace trelvanto::invoices {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// One money format shared by the money columns and the POS report footer.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

// An empty representative code binds a null value instead of an empty string, so the procedure
// gets NULL.
db::Params representativeScope(const shell::TProgramUser& user) {
    const QString code = user.CariPlasiyerKodu;
    return db::Params{{str("PLASIYERKODU"), code.isEmpty() ? QVariant() : code}};
}

} // namespace

pages::PageSpec pendingWaybillsPage() {
    pages::PageSpec spec;
    spec.page = str("tabBekleyenIrsaliye");
    spec.caption = str("Bekleyen İrsaliyeler");
    spec.runButton = str("btnIrsaliyeYenile");
    spec.runCaption = str("Yenile");
    spec.procedure = str("ap_PlsIrsaliye");
    spec.userParameters = representativeScope;
    spec.grid = str("grdBekleyenIrsaliye");
    // Each column gives the result field, caption and width, and optionally a display format and a
    // display kind. Codes and numbers shown as Text keep their characters as stored.
    spec.columns = {
        {str("TARIH"), str("Tarih"), 90, str("dd.mm.yyyy"), grid::DisplayKind::Date},
        {str("FATIRS_NO"), str("Belge No"), 120, {}, grid::DisplayKind::Text},
        {str("ACIK4"), str("Sevk Tipi"), 100},
        {str("CARI_KODU"), str("Cari Kod"), 100, {}, grid::DisplayKind::Text},
        {str("CARI_ISIM"), str("Cari İsim"), 220},
        {str("ACIKLAMA"), str("Sevk No"), 110},
        {str("FATKALEM_ADEDI"), str("Kalem Adedi"), 80},
        {str("GENELTOPLAM"), str("Genel toplam"), 110, kMoney, grid::DisplayKind::Number},
    };
    // GENELTOPLAM is summed under "Toplam" with its own format, and the document numbers are
    // counted under "Adet".
    spec.footers = {{str("GENELTOPLAM"), grid::SummaryKind::Sum, str("#,###.##"), str("Toplam")},
                    {str("FATIRS_NO"), grid::SummaryKind::Count, {}, str("Adet")}};
    // The action name comes from the header's constant, so the page and the code that handles it
    // use the same text.
    spec.rowActions = {{str(kWaybillDetailAction), str("Fatura Detay"), true}};
    return spec;
}

pages::PageSpec virtualPosReportPage() {
    pages::PageSpec spec;
    spec.page = str("tabSanalPosRaporu");
    spec.caption = str("Sanal POS Raporu");
    // The date inputs bind BASLAMA and BITIS; -30 sets the start date 30 days back.
    spec.inputs = {
        {str("dtSanalPosBas"), str("Başlangıç"), pages::InputKind::Date, str("BASLAMA"), -30},
        {str("dtSanalPosBit"), str("Bitiş"), pages::InputKind::Date, str("BITIS")},
    };
    spec.runButton = str("btnSanalPosGetir");
    spec.procedure = str("ap_SanalPOSOdeme");
    // Combined with the date inputs, this gives the procedure PLASIYERKODU, BASLAMA and BITIS.
    spec.userParameters = representativeScope;
    spec.grid = str("grdSanalPosRaporu");
    spec.columns = {
        {str("cari_kod"), str("Cari Kod"), 100, {}, grid::DisplayKind::Text},
        {str("cari_isim"), str("Cari İsim"), 220},
        {str("PLASIYER_KODU"), str("Plasiyer"), 80, {}, grid::DisplayKind::Text},
        {str("ISLEMTARIHI"), str("Tarih"), 120, str("dd.mm.yyyy hh:nn"), grid::DisplayKind::Date},
        {str("BANKAADI"), str("Banka"), 120},
        {str("TAKSITSAYISI"), str("Taksit"), 60},
        {str("KARTUZERINDEKIISIM"), str("Kart Sahibi"), 160},
        {str("IS3D"), str("3D"), 40, {}, grid::DisplayKind::CheckBox},
        {str("TUTAR"), str("Tutar"), 110, kMoney, grid::DisplayKind::Number},
    };
    // The footer sums TUTAR in the money format, with no caption.
    spec.footers = {{str("TUTAR"), grid::SummaryKind::Sum, kMoney, {}}};
    return spec;
}

pages::PageSpec baBsPage(std::shared_ptr<const bool> allCustomers) {
    pages::PageSpec spec;
    spec.page = str("tabBaBs");
    spec.caption = str("BA / BS");
    spec.runButton = str("btnBaBsYenile");
    spec.runCaption = str("Yenile");
    spec.procedure = str("ap_BABS");
    // The lambda holds the shared pointer and dereferences it at each run, so a later change to
    // the flag changes the next run's CARIKOD. The pointer must not be null.
    spec.userParameters = [allCustomers](const shell::TProgramUser& user) {
        return db::Params{{str("CARIKOD"), *allCustomers ? QVariant() : QVariant(user.CariKodu)}};
    };
    spec.grid = str("grdBaBs");
    spec.columns = {
        {str("CARI_KOD"), str("Cari Kodu"), 100, {}, grid::DisplayKind::Text},
        {str("CARI_ISIM"), str("Cari İsim"), 220},
        {str("vergi_dairesi"), str("Veri Dairesi"), 120},
        {str("vergi_no"), str("Vergi No"), 100, {}, grid::DisplayKind::Text},
        {str("AY"), str("Ay"), 70, {}, grid::DisplayKind::Text},
        {str("BELGE_ADEDI"), str("Belge Adedi"), 80},
        {str("TIP"), str("Tip"), 50},
        {str("NETTOPLAM"), str("Toplam"), 120, kMoney, grid::DisplayKind::Number},
    };
    spec.excelMenuItem = str("mmBaBsExcel");
    return spec;
}

pages::PageSpec salesSupportBaBsPage(std::shared_ptr<const bool> allCustomers) {
    // Copies the BA/BS spec and renames only its controls. The procedure, columns, parameters and
    // shared switch stay the same.
    pages::PageSpec spec = baBsPage(std::move(allCustomers));
    spec.page = str("tabSdBaBs");
    spec.caption = str("BA - BS");
    spec.runButton = str("btnSdBaBsYenile");
    spec.grid = str("grdSdBaBs");
    spec.excelMenuItem = str("mmSdBaBsExcel");
    return spec;
}

pages::PageSpec bankAccountsPage() {
    pages::PageSpec spec;
    spec.page = str("tabBankaHesaplari");
    spec.caption = str("Banka Hesapları");
    spec.runButton = str("btnBankaYenile");
    spec.runCaption = str("Yenile");
    // No inputs and no user parameters: the procedure runs without arguments.
    spec.procedure = str("ap_BankaBilgileri");
    spec.grid = str("grdBankaHesaplari");
    spec.columns = {
        {str("banka_adi"), str("Banka Adı"), 160},
        {str("subesi"), str("Şubesi"), 140},
        {str("hesap_no"), str("Hesap No"), 120, {}, grid::DisplayKind::Text},
        {str("iban_no"), str("IBAN No"), 240, {}, grid::DisplayKind::Text},
        {str("aciklama"), str("Açıklama"), 300},
    };
    return spec;
}

pages::PageSpec posReceiptsPage() {
    pages::PageSpec spec;
    spec.page = str("tabPosMakbuz");
    spec.caption = str("Pos Makbuzları");
    spec.runButton = str("btnPosMakbuzYenile");
    spec.runCaption = str("Yenile");
    spec.procedure = str("ap_BankaMakbuz");
    // KOD is always the customer code as it is, even when empty; unlike representativeScope, it is
    // never made null.
    spec.userParameters = [](const shell::TProgramUser& user) {
        return db::Params{{str("KOD"), user.CariKodu}};
    };
    spec.grid = str("grdPosMakbuz");
    spec.columns = {
        {str("ISLEMTARIHI"), str("İşlem Tarihi"), 120, str("dd.mm.yyyy hh:nn"),
         grid::DisplayKind::Date},
        {str("BANKAADI"), str("Banka Adı"), 170},
        {str("TAKSITSAYISI"), str("Taksit Sayısı"), 80},
        {str("KARTUZERINDEKIISIM"), str("Kart Sahibi"), 160},
        {str("CepTelefonu"), str("Cep Tel"), 125, {}, grid::DisplayKind::Text},
        {str("ONAYKODU"), str("Provizyon No"), 90, {}, grid::DisplayKind::Text},
        {str("ISLEMNO"), str("İşlem No"), 120, {}, grid::DisplayKind::Text},
        {str("KOMISYONLUTUTAR"), str("Tutar"), 110, kMoney, grid::DisplayKind::Number},
    };
    // The receipt action's name comes from the header's constant, as with the waybill detail.
    spec.rowActions = {{str(kReceiptAction), str("Sanal Pos Makbuz"), true}};
    return spec;
}

} // namespace trelvanto::invoices
