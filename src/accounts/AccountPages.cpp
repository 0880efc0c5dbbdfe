/*
 * Builds the three list pages of the accounts as declarative pages::PageSpec values: the regional
 * aging list, the collection list and the collection and return analysis. Each spec names its
 * widgets, the stored procedure its run button calls, the grid columns with their display formats,
 * and any footers and row actions. The user parameter is a lambda kept in the spec and called with
 * the program user later, so the representative code is read at run time rather than when the spec
 * is built. Each function builds a new spec and returns it by value, and the functions share no
 * state.
 */
#include "accounts/AccountPages.h"

#include "shell/ProgramUser.h"

namespace trelvanto::accounts {

namespace {

// An empty representative code becomes a null QVariant rather than an empty string, so the
// procedure gets NULL instead of ''. All three pages pass their code through here.
QVariant ownCode(const shell::TProgramUser& user) {
    return user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user.CariPlasiyerKodu);
}

// Every amount column is built here as DisplayKind::Number with a two-decimal format by default.
// VADE passes its own pattern with no decimals.
grid::ColumnSpec money(const char* field, const char* caption, int width,
                       const QString& format = QStringLiteral(",0.00;-,0.00")) {
    // Field names are ASCII and go through QLatin1String. Captions go through fromUtf8 so that
    // Turkish letters in the source text survive.
    return {QLatin1String(field), QString::fromUtf8(caption), width, format,
            grid::DisplayKind::Number};
}

} // namespace

pages::PageSpec regionalAgingPage() {
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabBolgeYaslandirma");
    spec.caption = QStringLiteral("Bölge Yaşlandırma Listesi");
    spec.runButton = QStringLiteral("btnBolgeYaslandirmaYenile");
    spec.runCaption = QStringLiteral("Yenile");
    spec.procedure = QStringLiteral("ap_BolgeYaslandirmaListesi");
    // The lambda captures nothing. It is the only place the user enters this spec.
    spec.userParameters = [](const shell::TProgramUser& user) {
        return db::Params{{QStringLiteral("PLASIYERKODU"), ownCode(user)}};
    };
    spec.grid = QStringLiteral("grdBolgeYaslandirma");
    // Entries with three values leave the format empty and the kind at its default. The code
    // columns name DisplayKind::Text explicitly.
    spec.columns = {
        {QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("Bölge"), 120},
        {QStringLiteral("PLASIYER_KODU"),
         QStringLiteral("Plasiyer Kodu"),
         90,
         {},
         grid::DisplayKind::Text},
        {QStringLiteral("IL"), QStringLiteral("İl"), 90},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe"), 90},
        {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 100, {}, grid::DisplayKind::Text},
        {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220},
        {QStringLiteral("KOSUL_KODU"),
         QStringLiteral("Koşul Kodu"),
         80,
         {},
         grid::DisplayKind::Text},
        money("VADE", "Vade", 60, QStringLiteral(",0.;-,0.")),
        money("BAKIYE", "Bakiye", 110),
        {QStringLiteral("KILIT"), QStringLiteral("Kilit"), 60},
        money("S1", "[-60..0]", 100),
        money("S2", "[1..15]", 100),
        money("S3", "[16..30]", 100),
        money("S4", "[31..45]", 100),
        money("S5", "[46..90]", 100),
        money("S6", "[91..360]", 100),
    };
    // Sums only the balance and the six buckets, so VADE and KILIT get no footer. The footer
    // pattern differs from the column pattern.
    for (const char* field : {"BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"})
        spec.footers.push_back(
            {QLatin1String(field), grid::SummaryKind::Sum, QStringLiteral("###,###,##0.00"), {}});
    spec.excelMenuItem = QStringLiteral("mmBolgeYaslandirmaExcel");
    // The action names come from the header constants, so the code handling these menu items must
    // use the same constants.
    spec.rowActions = {
        {QLatin1String(kShowStatementAction), QStringLiteral("Cari Hareket Göster")},
        {QLatin1String(kShowAgingAction), QStringLiteral("Yaşlandırma Göster")},
    };
    return spec;
}

pages::PageSpec collectionListPage() {
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabTahsilatListesi");
    spec.caption = QStringLiteral("Tahsilat Listesi");
    // Both date inputs carry the procedure parameter names BAS and BIT, which run with PLSKODU
    // from the user.
    spec.inputs = {
        {QStringLiteral("dtTahsilatBas"),
         QStringLiteral("Başlangıç"),
         pages::InputKind::Date,
         QStringLiteral("BAS"),
         0,
         {}},
        {QStringLiteral("dtTahsilatBit"),
         QStringLiteral("Bitiş"),
         pages::InputKind::Date,
         QStringLiteral("BIT"),
         0,
         {}},
    };
    spec.runButton = QStringLiteral("btnTahsilatGetir");
    // This procedure takes its representative code as PLSKODU, whereas the other two pages use
    // PLASIYERKODU.
    spec.procedure = QStringLiteral("ap_ZiyaretListesi");
    spec.userParameters = [](const shell::TProgramUser& user) {
        return db::Params{{QStringLiteral("PLSKODU"), ownCode(user)}};
    };
    spec.grid = QStringLiteral("grdTahsilatListesi");
    spec.columns = {
        {QStringLiteral("PLASIYER_KODU"),
         QStringLiteral("Plasiyer Kodu"),
         90,
         {},
         grid::DisplayKind::Text},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, QStringLiteral("dd.mm.yyyy"),
         grid::DisplayKind::Date},
        {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 100, {}, grid::DisplayKind::Text},
        {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 240},
        {QStringLiteral("IL"), QStringLiteral("İl"), 90},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe"), 90},
        money("TAHSILAT", "Tahsilat Miktarı", 120),
    };
    spec.footers = {
        {QStringLiteral("TAHSILAT"), grid::SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"), {}}};
    spec.excelMenuItem = QStringLiteral("mmTahsilatListesiExcel");
    spec.rowActions = {
        {QLatin1String(kOpenVisitAction), QStringLiteral("Ziyaret / Tahsilat Formu"), true}};
    return spec;
}

pages::PageSpec collectionAnalysisPage() {
    // The index m gives the choice value m + 1, so "Ocak" is 1 and "Aralık" is 12.
    static const char* const months[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                         "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    std::vector<pages::ComboChoice> choices;
    for (int m = 0; m < 12; ++m)
        choices.push_back({QString::fromUtf8(months[m]), m + 1});
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabTahsilatIadeAnaliz");
    spec.caption = QStringLiteral("Tahsilat ve İade Analizi");
    // The start month defaults to index 0 ("Ocak"). The end month defaults to the current month:
    // in March, month() is 3, which gives index 2, "Mart", value 3. The date is read each time
    // this function runs.
    spec.inputs = {
        {QStringLiteral("cmbAnalizBasAy"), QStringLiteral("Başlangıç Ayı"), pages::InputKind::Combo,
         QStringLiteral("BAS"), 0, choices},
        {QStringLiteral("cmbAnalizBitAy"), QStringLiteral("Bitiş Ayı"), pages::InputKind::Combo,
         QStringLiteral("BIT"), QDate::currentDate().month() - 1, choices},
    };
    spec.runButton = QStringLiteral("btnAnalizGetir");
    spec.procedure = QStringLiteral("ap_PlsOdemeAnalizi");
    spec.userParameters = [](const shell::TProgramUser& user) {
        return db::Params{{QStringLiteral("PLASIYERKODU"), ownCode(user)}};
    };
    spec.grid = QStringLiteral("grdTahsilatIadeAnaliz");
    spec.columns = {
        {QStringLiteral("ISLEM"), QStringLiteral("Tahsilat ve İadenin Toplam satışa Oranı"), 320},
        money("MIKTAR", "Yüzde", 100),
    };
    return spec;
}

} // namespace trelvanto::accounts
