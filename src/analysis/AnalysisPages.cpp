/*
 * Describes each analysis page as data. A PageSpec names the tab, grid, run button, Excel menu
 * item and procedure. It also lists the input controls, the grid columns, footer sums, an optional
 * linked detail grid, and how the program user's values become procedure parameters. Small
 * builders make columns of each display kind with shared formats, and the page functions compose
 * them, so product pages share the same leading columns. The functions after the page builders
 * decide, from a spec and a clicked record, whether a row opens an invoice, what a click on a
 * product means and whether Enter adds to the basket.
 */
#include "analysis/AnalysisPages.h"

#include "shell/ProgramUser.h"

namespace trelvanto::analysis {

namespace {

using grid::ColumnSpec;
using grid::DisplayKind;
using pages::InputKind;
using pages::InputSpec;
using pages::PageSpec;

// Reads the literals as UTF-8, so Turkish captions such as "Ürün Adı" keep their letters.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Display formats shared by every money, quantity and date column built here, so all pages show
// them alike.
const QString kMoney = QStringLiteral(",0.00;-,0.00");
const QString kQuantity = QStringLiteral(",0.##;-,0.##");
const QString kDate = QStringLiteral("dd.mm.yyyy");

// Column builders for field, caption and width with their display kind and format. The defaults
// give 100-wide money and text columns and 90-wide quantity and date columns.
ColumnSpec money(const char* field, const char* caption, int width = 100) {
    return {s(field), s(caption), width, kMoney, DisplayKind::Number};
}
ColumnSpec quantity(const char* field, const char* caption, int width = 90) {
    return {s(field), s(caption), width, kQuantity, DisplayKind::Number};
}
ColumnSpec date(const char* field, const char* caption, int width = 90) {
    return {s(field), s(caption), width, kDate, DisplayKind::Date};
}
ColumnSpec text(const char* field, const char* caption, int width = 100) {
    return {s(field), s(caption), width, {}, DisplayKind::Text};
}
// Takes the column by value and returns a hidden copy; the field stays in the page's column list.
ColumnSpec hidden(ColumnSpec column) {
    column.visible = false;
    return column;
}

ColumnSpec pictureColumn() {
    // Value "1" shows the camera icon and any other value matches no icon. The header shows an
    // icon instead of text, and alternateCaption supplies "Resim" because the caption is empty.
    // productAction uses the same "1" test.
    ColumnSpec picture(s(field::Picture), QString(), 42, {}, DisplayKind::IconByValue);
    picture.icons = {{QStringLiteral("1"), QStringLiteral("picture/camera")}};
    picture.headerIcon = QStringLiteral("picture/header");
    picture.alternateCaption = s("Resim");
    return picture;
}

ColumnSpec stateColumn(const char* field = "STOK_DURUM") {
    // Each stock state code maps to the icon named status/ plus the code and to a hint text; every
    // caller here uses the default field STOK_DURUM.
    ColumnSpec state(s(field), s("Stok Durum"), 80, {}, DisplayKind::IconByValue);
    for (const char* code : {"1VAR", "5YOK", "2KRT", "3YOL", "4SU", "3ARA", "3MAL"})
        state.icons.insert(s(code), QStringLiteral("status/") + s(code));
    state.hints = {{s("1VAR"), s("Stok Var")},
                   {s("5YOK"), s("Stok Yok")},
                   {s("2KRT"), s("Stok Kritik Miktarda")},
                   {s("3YOL"), s("Yolda")},
                   {s("4SU"), s("Sipariş Üzerine")},
                   {s("3ARA"), s("Bizi Arayınız")},
                   {s("3MAL"), s("Mal Kabulde")}};
    return state;
}

// picture, "Stok Kodu", "Ürün Adı", "Üretici Kodu".
std::vector<ColumnSpec> productHead() {
    // Every page built from productHead starts with the picture column, which is the column
    // isProductPage looks for.
    return {pictureColumn(), text("stok_kodu", "Stok Kodu", 120), text("stok_adi", "Ürün Adı", 260),
            text("URETICI_KODU", "Üretici Kodu", 120)};
}

ColumnSpec brand() {
    return text("MARKA", "Marka", 110);
}
ColumnSpec vehicle() {
    return text("arac_marka", "Araç", 110);
}
ColumnSpec listPrice() {
    return money("LISTE_FIAT", "Liste Fiyatı ");
}

// A date control bound to a procedure parameter; the anchor picks the starting date, which is
// today unless another anchor is given.
InputSpec dateInput(const char* name, const char* caption, const char* parameter,
                    pages::DateAnchor anchor = pages::DateAnchor::Today) {
    InputSpec input{s(name), s(caption), InputKind::Date, s(parameter)};
    input.anchor = anchor;
    return input;
}

// A combo of pages::monthChoices() where first is the index selected at start; the month pages
// pass 0 for the start and 11 for the end.
InputSpec monthInput(const char* name, const char* caption, const char* parameter, int first) {
    InputSpec input{s(name),      s(caption), InputKind::Combo,
                    s(parameter), first,      pages::monthChoices()};
    return input;
}

// Number of days bound to the parameter DAY, limited to 1 through 3650 and starting at first.
InputSpec dayInput(const char* name, int first) {
    InputSpec input{s(name), s("Gün"), InputKind::Number, QStringLiteral("DAY"), first};
    input.minimum = 1;
    input.maximum = 3650;
    return input;
}

// A required combo filled from the representatives source, with nothing selected at start (initial
// -1).
InputSpec representativeInput(const char* name) {
    InputSpec input{s(name), s("Plasiyer"), InputKind::Combo, QStringLiteral("PLASIYERKODU")};
    input.source = pages::ChoiceSource::Representatives;
    input.initial = -1;
    input.required = true;
    return input;
}

// Binds CARIKOD to the program user's customer code.
db::Params customerParameter(const shell::TProgramUser& user) {
    return {{QStringLiteral("CARIKOD"), user.CariKodu}};
}

// Binds PLASIYERKODU to the user's representative scope. The parameter is passed even when the
// scope is a null QVariant.
db::Params scopeParameter(const shell::TProgramUser& user) {
    return {{QStringLiteral("PLASIYERKODU"), representativeScope(user)}};
}

// Fills only the names every page has; the caller adds inputs, columns, footers and parameters.
PageSpec basePage(const char* page, const char* caption, const char* procedure, const char* grid,
                  const char* runButton, const char* excelItem) {
    PageSpec spec;
    spec.page = s(page);
    spec.caption = s(caption);
    spec.procedure = s(procedure);
    spec.grid = s(grid);
    spec.runButton = s(runButton);
    spec.excelMenuItem = s(excelItem);
    return spec;
}

// A page run for the program user's customer through CARIKOD.
PageSpec customerPage(const char* page, const char* caption, const char* procedure,
                      const char* grid, const char* runButton, const char* excelItem) {
    PageSpec spec = basePage(page, caption, procedure, grid, runButton, excelItem);
    spec.userParameters = customerParameter;
    return spec;
}

// Brand and sales total, shared by the three brand sales pages.
std::vector<ColumnSpec> brandSalesColumns() {
    return {text("MARKA", "MARKA", 200), money("SATIS_TUTARI", "SATIŞ TUTARI", 140)};
}

// Shared by the two premium pages, which also call the same procedure.
std::vector<ColumnSpec> premiumColumns() {
    return {text("TIPI", "Tipi"),
            text("BELGE_NO", "Belge No"),
            date("TARIH", "Tarih", 100),
            date("VADE_TARIHI", "Vade", 100),
            text("CARI_KOD", "Cari Kod"),
            text("CARI_ISIM", "Cari İsim", 250),
            text("ACIKLAMA", "Açıklama", 150),
            {s("TUTAR"), s("Tutar"), 100, kMoney, DisplayKind::Number},
            {s("PRIM"), s("Prim"), 100, kMoney, DisplayKind::Number}};
}

// Sums of TUTAR and PRIM captioned Toplam, using a format that differs from kMoney.
std::vector<grid::FooterSummary> premiumFooters() {
    return {{s("TUTAR"), grid::SummaryKind::Sum, s("#,###.##"), s("Toplam")},
            {s("PRIM"), grid::SummaryKind::Sum, s("#,###.##"), s("Toplam")}};
}

// ready picks the layout for the ready-to-ship page; otherwise the layout is for the not-shipped
// page. Both start with the same 14 columns. ready then adds DURUMU and BAKIYE, both add the three
// ordered, shipped and remaining quantities, the other layout adds Satıcı Siparişi, and both end
// with a remaining amount. That makes 20 columns for ready and 19 otherwise; the captions of fisno
// and KALAN_TUTAR also differ.
std::vector<ColumnSpec> shippingColumns(bool ready) {
    std::vector<ColumnSpec> columns{text("BOLGE_KODU", "Bölge", 80),
                                    text("PLASIYER_KODU", "Plasiyer Kodu", 90),
                                    text("cari_kod", "Cari Kod", 100),
                                    text("CARI_ISIM", "Cari İsim", 220),
                                    text("fisno", ready ? "Siparis No" : "Sipariş No", 120),
                                    date("TARIH", "Tarih"),
                                    text("STOK_KODU", "Stok Kodu", 120),
                                    text("STOK_ADI", "Stok Adı", 220),
                                    text("URETICI_KODU", "Üretici Kodu", 110),
                                    text("MARKA", "Marka", 100),
                                    text("GRUP_KODU", "Grup Kodu", 80),
                                    text("KOD_1", "Kod 1", 70),
                                    text("KOD_2", "Kod 2", 70),
                                    text("KOD_3", "Kod 3", 70)};
    if (ready) {
        columns.push_back(text("DURUMU", "Durumu", 70));
        columns.push_back(quantity("BAKIYE", "Bakiye"));
    }
    columns.push_back(quantity("STHAR_GCMIK", "Sipariş Miktarı"));
    columns.push_back(quantity("TESLIMMIK", "Sevk Edilen"));
    columns.push_back(quantity("KALANMIK", "Kalan Miktar"));
    if (!ready)
        columns.push_back(quantity("stok_satsipmik", "Satıcı Siparişi"));
    columns.push_back(money("KALAN_TUTAR", ready ? "Kalan Tutar" : "Kalan Sip. Tutarı", 110));
    return columns;
}

} // namespace

QString checkIncomingRange(const pages::InputValues& values) {
    // Rejects only when both dates are valid and the end lies more than kMaxIncomingDays after the
    // start; an empty result lets the page run. An end before the start gives a negative day count
    // and passes, and an invalid date on either side skips the check.
    const QDate first = values.value(QStringLiteral("ILK")).toDate();
    const QDate last = values.value(QStringLiteral("SON")).toDate();
    if (first.isValid() && last.isValid() && first.daysTo(last) > kMaxIncomingDays)
        return s("En Fazla 10 Gün aralık sorgulayabilirsiniz...");
    return {};
}

QVariant representativeScope(const shell::TProgramUser& user) {
    // Trims the user's representative code; an empty or blank code yields a null QVariant, which
    // plasiyerPrimPage uses to leave the parameter out.
    const QString code = user.CariPlasiyerKodu.trimmed();
    return code.isEmpty() ? QVariant() : QVariant(code);
}

// Products the customer bought, with state, brand, quantity, date and list price after the product
// head.
PageSpec alinanUrunlerPage() {
    PageSpec spec =
        customerPage("tabAlinanUrunler", "Alınan Ürünler", "ap_AlinanUrunler", "grdAlinanUrunler",
                     "btnAlinanUrunlerGetir", "mmAlinanUrunlerExcel");
    spec.columns = productHead();
    spec.columns.push_back(stateColumn());
    spec.columns.push_back(brand());
    spec.columns.push_back(quantity("STHAR_GCMIK", "Adet", 70));
    spec.columns.push_back(date("STHAR_TARIH", "Tarih"));
    spec.columns.push_back(listPrice());
    return spec;
}

PageSpec enCokSatanPage() {
    PageSpec spec = customerPage("tabEnCokSatan", "En Çok Satan Ürünler", "ap_CokSatan",
                                 "grdEnCokSatan", "btnEnCokSatanGetir", "mmEnCokSatanExcel");
    spec.columns = productHead();
    spec.columns.push_back(stateColumn());
    spec.columns.push_back(brand());
    spec.columns.push_back(vehicle());
    spec.columns.push_back(listPrice());
    return spec;
}

// The only page with a date range and checkIncomingRange. It also carries a hidden BAKIYE column
// and the Muadil column; productAction opens equivalents from that column only on this page.
PageSpec bugunGirenPage() {
    PageSpec spec = customerPage("tabBugunGiren", "Bugün Giren Ürünler", "ap_BUGUNGIREN",
                                 "grdBugunGiren", "btnBugunGirenGetir", "mmBugunGirenExcel");
    spec.inputs = {dateInput("dtBugunGirenBas", "Başlangıç", "ILK"),
                   dateInput("dtBugunGirenBit", "Bitiş", "SON")};
    spec.check = checkIncomingRange;
    spec.columns = productHead();
    spec.columns.push_back(hidden(quantity("BAKIYE", "Bakiye")));
    // Muadil shows a whole count, and the hint tells the user to click it.
    ColumnSpec muadil(s(field::Muadil), s("Muadil"), 60, QStringLiteral("0"), DisplayKind::Number);
    muadil.hint = s("Muadillerini görmek için tıklayınız");
    spec.columns.push_back(muadil);
    spec.columns.push_back(stateColumn());
    spec.columns.push_back(brand());
    spec.columns.push_back(vehicle());
    spec.columns.push_back(listPrice());
    return spec;
}

PageSpec markaSatisPage() {
    PageSpec spec = customerPage("tabMarkaSatis", "Marka Satış Analizi", "ap_CariMarkaAnaliz",
                                 "grdMarkaSatis", "btnMarkaSatisGetir", "mmMarkaSatisExcel");
    spec.inputs = {monthInput("cmbMarkaBasAy", "Başlangıç Ayı", "STARTMONTH", 0),
                   monthInput("cmbMarkaBitAy", "Bitiş Ayı", "ENDMONTH", 11)};
    spec.columns = brandSalesColumns();
    // Marked long running; the detail grid is linked from the master's MARKA to the MARKA of
    // ap_CariMarkaAnalizDetay.
    spec.longRunning = true;
    pages::DetailSpec detail;
    detail.grid = s("grdMarkaSatisDetay");
    detail.procedure = s("ap_CariMarkaAnalizDetay");
    detail.link = std::pair{s("MARKA"), s("MARKA")};
    detail.columns = {text("STOK_KODU", "Stok Kodu", 130), text("STOK_ADI", "Stok Adı", 280),
                      quantity("TOPLAM_MIKTAR", "Toplam Miktar", 110)};
    detail.excelMenuItem = s("mmMarkaSatisDetayExcel");
    spec.detail = std::move(detail);
    return spec;
}

PageSpec evrakListesiPage() {
    PageSpec spec = customerPage("tabEvrakListesi", "Beklemedeki Evrak Listesi", "ap_CekSenet",
                                 "grdEvrakListesi", "btnEvrakListesiGetir", "mmEvrakListesiExcel");
    // The endorsement date and the endorsed party are hidden, and TUTAR is summed in the footer.
    spec.columns = {text("EVRAK_TIPI", "Evrak Tipi", 80),
                    text("EVRAK_NO", "Evrak No", 110),
                    date("VADE_TARIHI", "Vade Tarihi"),
                    text("ASIL_BORCLU", "Asıl Borçlu", 200),
                    money("TUTAR", "Tutar", 110),
                    text("BANKA", "Bankası / Düzenlendiği Yer", 200),
                    hidden(date("CIRO_TARIHI", "Ciro Tarihi")),
                    hidden(text("CIRO_EDILEN", "Ciro Edilen", 200)),
                    text("SERI_NO", "Seri No", 100)};
    spec.footers = {{s("TUTAR"), grid::SummaryKind::Sum, kMoney}};
    return spec;
}

PageSpec kazanilanPuanlarPage() {
    PageSpec spec =
        customerPage("tabKazanilanPuanlar", "Kazanılan Puanlar", "ap_Puan", "grdKazanilanPuanlar",
                     "btnKazanilanPuanlarGetir", "mmKazanilanPuanlarExcel");
    // Points use the ,0.## format in both the column and the footer sum, not kMoney.
    spec.columns = {date("TARIH", "Tarih"),
                    text("BELGE_NO", "Belge No", 120),
                    text("ACIKLAMA", "Açıklama", 250),
                    {s("PUAN"), s("Puan"), 90, QStringLiteral(",0.##"), DisplayKind::Number}};
    spec.footers = {{s("PUAN"), grid::SummaryKind::Sum, QStringLiteral(",0.##")}};
    return spec;
}

PageSpec siparisAnalizPage() {
    PageSpec spec = basePage("tabPlsSiparisAnaliz", "Plasiyer Sipariş Analiz", "ap_SiparisAnaliz",
                             "grdSiparisAnaliz", "btnSiparisAnalizGetir", "mmSiparisAnalizExcel");
    // Scoped by the user's representative code through scopeParameter instead of the customer.
    spec.userParameters = scopeParameter;
    spec.inputs = {dateInput("dtSiparisAnalizBas", "Başlangıç", "BASLANGIC"),
                   dateInput("dtSiparisAnalizBit", "Bitiş", "BITIS")};
    ColumnSpec sevkTipi = text("SEVKTIPI", "Sevk Tipi", 100);
    // The SEVKTIPI codes N and A show as their long captions.
    sevkTipi.captions = {{s("N"), s("NORMAL SEVK")}, {s("A"), s("ACİL SEVK")}};
    spec.columns = {
        text("KOD1", "Bölge", 70),
        {s("siparis_no"), s("Siparis No"), 80, QStringLiteral("0"), DisplayKind::Number},
        text("PLSKODU", "Cari Plasiyer Kodu", 110),
        text("cari_kodu", "Cari Kod", 100),
        text("CARI_ISIM", "Cari İsim", 220),
        {s("tarih"), s("Tarih"), 120, s("dd.mm.yyyy hh:nn"), DisplayKind::Date},
        sevkTipi,
        text("SEVKFIRMA", "Sevk Firma", 120),
        text("entegre_no", "Entegre No", 110),
        text("onaylanmis", "Onaylanmışmı?", 90),
        text("plasiyermi", "Plasiyermi?", 80),
        text("plasiyer_kodu", "Plasiyer Kodu", 90),
        money("genel_toplam", "Genel Toplam", 110),
        text("siparis_not", "Mesaj", 200),
        text("siparis_yanit", "Yanıt", 200)};
    spec.footers = {{s("genel_toplam"), grid::SummaryKind::Sum, kMoney}};
    // Export includes all fields. The detail grid is linked by siparis_no and sums nettutar and
    // kdvnettutar in its footer.
    spec.exportAllFields = true;
    pages::DetailSpec detail;
    detail.grid = s("grdSiparisAnalizDetay");
    detail.procedure = s("ap_SiparisAnalizDetay");
    detail.link = std::pair{s("siparis_no"), s("siparis_no")};
    detail.columns = {
        text("stok_kodu", "Stok Kodu", 120),   text("stok_adi", "Stok Adı", 220),
        text("cari_kodu", "Cari Kodu", 100),   quantity("miktar", "Miktar", 70),
        text("STOK_DURUM", "Stok Durumu", 80), quantity("isk1", "İsk 1", 50),
        quantity("isk2", "İsk 2", 50),         quantity("isk3", "İsk 3", 50),
        quantity("isk4", "İsk 4", 50),         quantity("isk5", "İsk 5", 50),
        quantity("isk6", "İsk 6", 50),         text("KAYIT_ID", "Kaydeden", 90),
        text("GONDEREN_ID", "Gönderen", 90),   money("net_fiat", "Net Fiyat"),
        money("nettutar", "Net Tutar"),        money("kdvnettutar", "Kdv Dahil Net Tutar ", 130)};
    detail.footers = {{s("nettutar"), grid::SummaryKind::Sum, kMoney},
                      {s("kdvnettutar"), grid::SummaryKind::Sum, kMoney}};
    detail.excelMenuItem = s("mmSiparisAnalizDetayExcel");
    spec.detail = std::move(detail);
    return spec;
}

PageSpec hareketsizStokPage() {
    PageSpec spec =
        customerPage("tabHareketsizStok", "Hareketsiz Stok", "ap_HareketsizStok",
                     "grdHareketsizStok", "btnHareketsizStokGetir", "mmHareketsizStokExcel");
    // Starts the day count at 30.
    spec.inputs = {dayInput("edtHareketsizGun", 30)};
    spec.columns = productHead();
    spec.columns.push_back(quantity("STOK_BAKIYE", "Stok Bakiye"));
    spec.columns.push_back(brand());
    spec.columns.push_back(vehicle());
    spec.columns.push_back(listPrice());
    return spec;
}

PageSpec fiyatDegisenPage() {
    PageSpec spec = customerPage("tabFiyatDegisen", "Fiyatı Değişen Ürünler", "ap_FiyatiDegisen",
                                 "grdFiyatDegisen", "btnFiyatDegisenGetir", "mmFiyatDegisenExcel");
    // Starts the day count at 10.
    spec.inputs = {dayInput("edtFiyatDegisenGun", 10)};
    spec.columns = productHead();
    spec.columns.push_back(stateColumn());
    spec.columns.push_back(brand());
    spec.columns.push_back(vehicle());
    spec.columns.push_back(money("FIAT1", "Önceki Fiyat"));
    spec.columns.push_back(listPrice());
    return spec;
}

PageSpec plasiyerPrimPage() {
    PageSpec spec = basePage("tabPlasiyerPrim", "Plasiyer Prim Hesabı", "ap_PlasiyerPrim",
                             "grdPlasiyerPrim", "btnPlasiyerPrimGetir", "mmPlasiyerPrimExcel");
    // Without a representative code of his own the user's call leaves the parameter out.
    spec.userParameters = [](const shell::TProgramUser& user) {
        const QVariant scope = representativeScope(user);
        return scope.isNull() ? db::Params{} : db::Params{{QStringLiteral("PLASIYERKODU"), scope}};
    };
    // The dates start at the anchors for the start and the end of the year.
    spec.inputs = {dateInput("dtPrimBas", "Başlangıç", "BASLAMA", pages::DateAnchor::YearStart),
                   dateInput("dtPrimBit", "Bitiş", "BITIS", pages::DateAnchor::YearEnd)};
    spec.columns = premiumColumns();
    spec.footers = premiumFooters();
    return spec;
}

PageSpec plsMarkaSatisPage() {
    PageSpec spec = basePage("tabPlsMarkaSatis", "Marka Satış Analizi", "ap_PlsMarkaAnaliz",
                             "grdPlsMarkaSatis", "btnPlsMarkaSatisGetir", "mmPlsMarkaSatisExcel");
    spec.userParameters = scopeParameter;
    spec.inputs = {monthInput("cmbPlsMarkaBasAy", "Başlangıç Ayı", "STARTMONTH", 0),
                   monthInput("cmbPlsMarkaBitAy", "Bitiş Ayı", "ENDMONTH", 11)};
    spec.columns = brandSalesColumns();
    spec.longRunning = true;
    return spec;
}

PageSpec sevkeHazirPage() {
    PageSpec spec = basePage("tabSevkeHazir", "Sevke Hazır", "ap_SevkeHazirStok", "grdSevkeHazir",
                             "btnSevkeHazirYenile", "mmSevkeHazirExcel");
    // The run button is captioned Yenile. These pages have no inputs and no user parameters, and
    // they sum the remaining amount.
    spec.runCaption = s("Yenile");
    spec.columns = shippingColumns(true);
    spec.footers = {{s("KALAN_TUTAR"), grid::SummaryKind::Sum, kMoney}};
    return spec;
}

PageSpec sevkEdilemeyenPage() {
    PageSpec spec =
        basePage("tabSevkEdilemeyen", "Sevk Edilemeyen", "ap_SevkEdilemeyenStok",
                 "grdSevkEdilemeyen", "btnSevkEdilemeyenYenile", "mmSevkEdilemeyenExcel");
    spec.runCaption = s("Yenile");
    spec.columns = shippingColumns(false);
    spec.footers = {{s("KALAN_TUTAR"), grid::SummaryKind::Sum, kMoney}};
    return spec;
}

PageSpec tumPlasiyerPrimPage() {
    // Same procedure and columns as tabPlasiyerPrim but without userParameters; the representative
    // comes from the cmbPlsPrim combo bound to PLASIYERKODU.
    PageSpec spec =
        basePage("tabTumPlasiyerPrim", "Tüm Plasiyer Prim Hesabı", "ap_PlasiyerPrim",
                 "grdTumPlasiyerPrim", "btnTumPlasiyerPrimGetir", "mmTumPlasiyerPrimExcel");
    spec.inputs = {representativeInput("cmbPlsPrim"),
                   dateInput("dtTumPrimBas", "Başlangıç", "BASLAMA", pages::DateAnchor::YearStart),
                   dateInput("dtTumPrimBit", "Bitiş", "BITIS", pages::DateAnchor::YearEnd)};
    spec.columns = premiumColumns();
    spec.footers = premiumFooters();
    return spec;
}

PageSpec sdMarkaSatisPage() {
    // Same procedure as tabPlsMarkaSatis, but the representative is chosen from a combo instead of
    // taken from the user's scope.
    PageSpec spec = basePage("tabSdMarkaSatis", "Marka Satiş Analizi", "ap_PlsMarkaAnaliz",
                             "grdSdMarkaSatis", "btnSdMarkaSatisGetir", "mmSdMarkaSatisExcel");
    spec.inputs = {representativeInput("cmbPlasiyer"),
                   monthInput("cmbSdMarkaBasAy", "Başlangıç Ayı", "STARTMONTH", 0),
                   monthInput("cmbSdMarkaBitAy", "Bitiş Ayı", "ENDMONTH", 11)};
    spec.columns = brandSalesColumns();
    spec.longRunning = true;
    return spec;
}

bool opensInvoice(const PageSpec& spec, const db::Row& row) {
    // Only the two premium pages open invoices. On tabPlasiyerPrim a row must have TIPI "Satis
    // Prim". On tabTumPlasiyerPrim the row's HAREKET_TURU must be B or C; that field is read from
    // the record but is not one of the page's columns. Every other page returns false.
    if (spec.page == QLatin1String("tabPlasiyerPrim"))
        return row.text(QStringLiteral("TIPI")) == QLatin1String("Satis Prim");
    if (spec.page == QLatin1String("tabTumPlasiyerPrim")) {
        const QString kind = row.text(QStringLiteral("HAREKET_TURU"));
        return kind == QLatin1String("B") || kind == QLatin1String("C");
    }
    return false;
}

ProductAction productAction(const PageSpec& spec, const db::Row& row, const QString& field) {
    // Checks run in order. A click on the picture column gives Pictures for the value "1" and None
    // otherwise, never the basket. A click on Muadil on tabBugunGiren gives Equivalents when the
    // count is above zero, else None. Any other click, including Muadil on other pages, adds to
    // the basket when the row has a stock code. The clicked field name is compared without regard
    // to case.
    if (field.compare(QLatin1String(field::Picture), Qt::CaseInsensitive) == 0)
        return row.text(s(field::Picture)) == QLatin1String("1") ? ProductAction::Pictures
                                                                 : ProductAction::None;
    if (field.compare(QLatin1String(field::Muadil), Qt::CaseInsensitive) == 0 &&
        spec.page == QLatin1String("tabBugunGiren"))
        return row.toInt(s(field::Muadil)) > 0 ? ProductAction::Equivalents : ProductAction::None;
    return row.text(s(field::StokKodu)).isEmpty() ? ProductAction::None
                                                  : ProductAction::AddToBasket;
}

bool isProductPage(const PageSpec& spec) {
    // A page counts as a product page when its columns include the picture column, as every page
    // built on productHead does.
    return grid::findColumn(spec.columns, s(field::Picture)) != nullptr;
}

bool enterAddsToBasket(const PageSpec& spec) {
    // Four product pages; tabAlinanUrunler also has the picture column, but Enter does not add to
    // the basket there.
    return spec.page == QLatin1String("tabBugunGiren") ||
           spec.page == QLatin1String("tabHareketsizStok") ||
           spec.page == QLatin1String("tabFiyatDegisen") ||
           spec.page == QLatin1String("tabEnCokSatan");
}

} // namespace trelvanto::analysis
