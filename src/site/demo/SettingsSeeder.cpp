// The site settings row, branches, warehouses, regions, categories, price conditions and the
// other reference tables, then the sign-in accounts: representatives, the office user and the
// customers with their terminals and rights.
#include "common/PasswordDigest.h"
#include "common/SiteTextEncoding.h"
#include "common/TurkishText.h"
#include "site/demo/DemoImage.h"
#include "site/demo/DemoText.h"
#include "site/demo/SeedContext.h"

#include <map>

namespace trelvanto::site::demo {

namespace {

// Turns the UTF-8 literals of this file, many with Turkish letters, into QString.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Windows colour values (blue in the high byte) of the three row-colour styles.
constexpr int kRowColour1 = 0xCCF2FF; // light amber
constexpr int kRowColour2 = 0xD9F7D9; // light green
constexpr int kRowColour3 = 0xE0E0FF; // light rose

// Writes the settings row only when TB_AYARLAR is empty, so an existing row is left as it is.
// seedProductPages later sets WEBOEM and the OEM price address on whatever row is there.
void seedSettingsRow(SeedContext& ctx) {
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AYARLAR")).toInt() > 0) {
        ctx.say(u8("Site ayarları zaten var; olduğu gibi bırakıldı."));
        return;
    }
#ifdef TRELVANTO_VERSION
    // The version comes from the build macro when it is defined; otherwise a default-constructed
    // QString is stored.
    const QString version = QStringLiteral(TRELVANTO_VERSION);
#else
    const QString version;
#endif
    // insertRow binds one named parameter per column. AYAR_ID is fixed at 1 and this runs only on
    // an empty table, so this path adds at most one row. The order and cargo limits of 250 and 1
    // 500 match the amounts quoted in their message texts, and SUBE_KODU 0 with DEPO_KODU 1 is the
    // first branch written below.
    ctx.insertRow(
        QStringLiteral("TB_AYARLAR"),
        {
            {"AYAR_ID", 1},
            {"ISK1NAME", u8("Bayi İsk.")},
            {"ISK2NAME", u8("Marka İsk.")},
            {"ISK3NAME", u8("Ek İsk.")},
            {"ISK4NAME", u8("Kampanya İsk.")},
            {"ISK5NAME", u8("Satır İsk. 1")},
            {"ISK6NAME", u8("Satır İsk. 2")},
            {"ISK7NAME", u8("Satır İsk. 3")},
            {"KMPISKONTOSU", u8("Kampanya İskontosu")},
            {"CEPISKNAME", u8("Cep İsk.")},
            {"PRG_BASLIK", u8("Trelvanto B2B — Anadolu Parça Dağıtım (Tanıtım)")},
            {"PRG_BILGI", u8("Destek: 0 (212) 555 00 00 · Hafta içi 08:30–18:00")},
            {"SANALPOS_ISACTIVE", 1},
            {"SANALPOS_WEB_ADRESYENI", u8("https://pos.example.com/odeme")},
            {"SANALPOS_EXTERNAL", 0},
            {"POS_IMAGE", bannerPicture(400, 120, 77)},
            {"IADE_AKTIF", 1},
            {"IADEURL", u8("https://iade.example.com/talep")},
            {"DOVIZ_ISVISIBLE", 1},
            {"MUADILGELSIN", u8("E")},
            {"MUADILVARYOK", 0},
            {"MUADIL_AYRIEKRAN", 0},
            {"MUADILCOKLUEKLEME", 1},
            {"ISKATALOG", 1},
            {"KATALOG_NAME", u8("Web Katalog")},
            {"KATALOG_GORUNUM", 0},
            {"teccat_adres", u8("https://katalog.example.com")},
            {"WEBOEM", 0},
            {"WEBADRESI", u8("https://www.example.com")},
            {"RENK1", kRowColour1},
            {"RENK2", kRowColour2},
            {"RENK3", kRowColour3},
            {"FIYATSEKMESI", u8("E")},
            {"PUAN_AKTIF", 1},
            {"PUAN_URUN", 1},
            {"ISMINSIPARIS", 1},
            {"ISPLSCHANGE", 1},
            {"IS_SIPARISLIMIT", 1},
            {"SIPARIS_LIMITTUTAR", 250.0},
            {"SIPARIS_LIMITMESAJ", u8("En az 250,00 TL tutarında sipariş verebilirsiniz.")},
            {"IS_KARGOLIMIT", 1},
            {"KARGO_LIMITTUTAR", 1500.0},
            {"KARGO_LIMITMESAJ",
             u8("1.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir.")},
            {"ISSEPETSORGU", 1},
            {"ISKALEMNOT", 1},
            {"ISBAKIYETAKIBI", 1},
            {"SIPARIS_UYARISI", u8("E")},
            {"SIPARIS_DEGISIM", 1},
            {"SIPARIS_ISKONTODEGISTIREMESIN", 0},
            {"ISSIPARISBAKIYE", 1},
            {"SEPET_HIZLICARI", 1},
            {"IS_COKLUSUBE", 1},
            {"SUBE_KODU", 0},
            {"DEPO_KODU", 1},
            {"SUBE_ADI", u8("MERKEZ")},
            {"FATURA_KILIT", 1},
            {"TUM_KILIT", 1},
            {"FATURA_MESAJ", u8("Fatura işlemleriniz kilitlidir. Lütfen muhasebe birimimizi "
                                "arayınız.")},
            {"TUM_MESAJ", u8("Tüm işlemleriniz kilitlidir. Lütfen bölge temsilcinizle "
                             "görüşünüz.")},
            {"VADE_UYARI", 1},
            {"VADE_ALTLIMIT", 1000.0},
            {"VADE_GECMISGUN", 60},
            {"VADE_MESAJ", u8("Lütfen vadesi geçmiş borcunuzu en kısa sürede ödeyiniz.")},
            {"HDOKUM_ISPASSWORD", 0},
            {"YASLANDIRMACIKSIN", u8("E")},
            {"CEKSENET_BUGUN_UYARI", 1},
            {"AYLIKBORC_GOSTER", 1},
            {"COKLUCARI", 1},
            {"MUHASEBEONAY", u8("E")},
            {"ISIRSALIYE", 0},
            {"ISPRINTCHECK", 0},
            {"IRSALIYE_OZELDIZAYN", 0},
            {"KDVDAHIL", 0},
            {"SERINO", u8("B")},
            {"SERIOTOGELSIN", u8("E")},
            {"IS_PROJE", 0},
            {"AKTARIM_TIPI", u8("SIPARIS")},
            {"DEK_SERINO", u8("D")},
            {"IS_AKTARIM", 1},
            {"EKRAN_KARARTMA", 1},
            {"MUSTERIISIM", u8("E")},
            {"YURUYENYAZI", u8("E")},
            {"YAZIHIZI", 50},
            {"YAZI_TEKRAR", 3},
            {"USTBANNER", u8("E")},
            {"ALTBANNER", u8("E")},
            {"BANNER_SURE", 18},
            {"BANNER_TEKRAR", 100},
            {"VERSIYON", version},
            {"PROGRAMMUSTERI_ISPASSIVE", 0},
            {"PROGRAMPLASIYER_ISPASSIVE", 0},
            {"PROGRAMPASSIVE_MESSAGE", u8("Sistem bakımdadır, lütfen daha sonra deneyiniz.")},
        });
}

// Each reference table gets its own bulk inserter, and each inserter is finished before the
// function returns, as SeedContext::inserter requires.
void seedReferenceTables(SeedContext& ctx) {
    struct Branch {
        int branch;
        int warehouse;
        const char* name;
        const char* store;
    };
    // Branch 0 is the centre with warehouse 1, the same codes the settings row uses. Each
    // warehouse code also serves as its STOK_SIRA order.
    static const Branch branches[] = {{0, 1, "MERKEZ", "MERKEZ DEPO"},
                                      {1, 2, "İSTANBUL ŞUBE", "İSTANBUL DEPO"},
                                      {2, 3, "ANKARA ŞUBE", "ANKARA DEPO"},
                                      {3, 4, "İZMİR ŞUBE", "İZMİR DEPO"}};
    auto subeler =
        ctx.inserter(QStringLiteral("TB_SUBELER"), {"SUBE_KODU", "DEPO_KODU", "SUBE_ADI"});
    auto depolar = ctx.inserter(QStringLiteral("TB_DEPO"), {"DEPO_KODU", "DEPO_ADI", "STOK_SIRA"});
    auto fatuprm = ctx.inserter(QStringLiteral("TBLSFATUPRM"), {"SUBE_KODU", "C_YEDEK16"});
    // Every branch adds one row to each of the three tables, so the branch, warehouse and
    // invoice-parameter tables stay aligned by code.
    for (const Branch& b : branches) {
        subeler->add({b.branch, b.warehouse, u8(b.name)});
        depolar->add({b.warehouse, u8(b.store), b.warehouse});
        fatuprm->add({b.branch, u8("E")});
    }
    subeler->finish();
    depolar->finish();
    fatuprm->finish();

    auto bolge = ctx.inserter(QStringLiteral("TB_BOLGE"), {"BOLGE_KODU", "KOD_ACIKLAMA"});
    // seedUsers later stores place.region as each customer's BOLGE_KODU and as the ERP GRUP_KODU.
    for (const Region& r : regions()) {
        bolge->add({r.code, r.name});
    }
    bolge->finish();

    auto kategori =
        ctx.inserter(QStringLiteral("TB_KATEGORI"), {"KATEGORI_KODU", "ACIKLAMA", "SEVIYE"});
    for (const Category& c : categories()) {
        kategori->add({c.code, c.name, c.level});
    }
    kategori->finish();

    auto kosul = ctx.inserter(
        QStringLiteral("TB_KOSULISKONTO"),
        {"KOSUL_KODU", "MARKA", "ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7"});
    // For each condition, a general row with an empty MARKA is written first, followed by brand
    // rows.
    const QStringList& conditions = DemoModel::conditions();
    for (int c = 0; c < conditions.size(); ++c) {
        // A brand index of -1 asks conditionRates for the condition's general seven rates.
        const std::array<int, 7> general = ctx.model.conditionRates(c, -1);
        kosul->add({conditions.at(c), QStringLiteral(""), general[0], general[1], general[2],
                    general[3], general[4], general[5], general[6]});
        for (int b = 0; b < static_cast<int>(brands().size()); ++b) {
            bool own = false;
            // conditionRates sets own when the brand has rates of its own. Only those brands get a
            // row, so brands without one appear only in the general row.
            const std::array<int, 7> rates = ctx.model.conditionRates(c, b, &own);
            if (own) {
                kosul->add({conditions.at(c), brands()[static_cast<std::size_t>(b)].name, rates[0],
                            rates[1], rates[2], rates[3], rates[4], rates[5], rates[6]});
            }
        }
    }
    kosul->finish();

    // 9 * 3600 = 32 400 seconds, which is 09:00 on the base day; all three currency rows share
    // this stamp.
    const QDateTime updated = ctx.moment(0, 9 * 3600);
    auto doviz = ctx.inserter(QStringLiteral("TB_DOVIZ"),
                              {"DOVIZ_ID", "DOVIZ_ACIKLAMA", "DOVIZ_DEGER", "GUNCELLEME_ZAMANI"});
    // TL is stored with a rate of 1.0, while the other currencies have their own rates.
    doviz->add({1, u8("TL"), 1.0, updated});
    doviz->add({3, u8("EURO"), 48.5, updated});
    doviz->add({4, u8("USD"), 41.25, updated});
    doviz->finish();

    auto sevk =
        ctx.inserter(QStringLiteral("TB_SEVKTIPI"), {"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY",
                                                     "SIRA", "PLASIYER_ICIN", "MUSTERI_ICIN"});
    // SEÇİNİZ has SIRA 0 and no detail, so it sorts first as the prompt row. ELDEN, below, has
    // MUSTERI_ICIN 0, which makes it the only method offered to representatives alone.
    sevk->add({u8("SEÇİNİZ"), u8("Sevk şeklini seçiniz"), QString(), 0, 1, 1});
    sevk->add({u8("KARGO"), u8("Anlaşmalı kargo"), u8("Ertesi gün teslim"), 1, 1, 1});
    sevk->add({u8("AMBAR"), u8("Ambar ile gönderim"), u8("Ambar adresini nota yazınız"), 2, 1, 1});
    sevk->add({u8("SERVİS"), u8("Firma servis aracı"), u8("Şehir içi, aynı gün"), 3, 1, 1});
    sevk->add({u8("ELDEN"), u8("Depodan teslim alınacak"), QString(), 4, 1, 0});
    sevk->finish();

    auto yillar = ctx.inserter(QStringLiteral("TB_STOKTABLO"), {"YIL", "SIRKET"});
    // This year's movement data and last year's.
    for (const int year : {ctx.model.base().year(), ctx.model.base().year() - 1})
        yillar->add({year, QStringLiteral("TRELVANTO%1").arg(year)});
    yillar->finish();

    auto katalog = ctx.inserter(QStringLiteral("TB_KATALOG"),
                                {"katalogisim", "katalogadres", "SIRA", "AKTIF"});
    katalog->add({u8("2026 Fren Sistemleri Kataloğu"),
                  u8("https://katalog.example.com/fren-2026.pdf"), 1, 1});
    katalog->add(
        {u8("Filtre Uygulama Listesi"), u8("https://katalog.example.com/filtre.pdf"), 2, 1});
    katalog->add(
        {u8("Süspansiyon ve Direksiyon"), u8("https://katalog.example.com/suspansiyon.pdf"), 3, 1});
    katalog->finish();

    struct Correction {
        const char* right;
        const char* wrong;
    };
    // Each entry pairs the right word with a space-separated list of wrong spellings.
    static const Correction corrections[] = {
        {"BALATA", "BALATE BLATA BALTA"},
        {"AMORTİSÖR", "AMORTISÖR AMORTİSOR AMORTOSÖR"},
        {"FİLTRE", "FLTRE FİLİTRE FILTER"},
        {"RADYATÖR", "RADYATOR RADIATOR RADYTR"},
        {"DEBRİYAJ", "DEBRIYAJ DEBRAYAJ DEBİRİYAJ"},
        {"TRİGER", "TRIGER TIRIGER TRİGERSETİ"},
        {"ŞANZIMAN", "SANZIMAN ŞANZUMAN"},
        {"ROTİL", "ROTIL ROTEL"},
    };
    auto robot = ctx.inserter(QStringLiteral("tb_robot"), {"d_kelime", "y_kelime"});
    for (const Correction& c : corrections) {
        // Both columns pass through the same text::foldForStorage, so the right word and its wrong
        // spellings are stored in one folded form.
        robot->add({text::foldForStorage(u8(c.right)), text::foldForStorage(u8(c.wrong))});
    }
    robot->finish();

    auto banka = ctx.inserter(QStringLiteral("TB_BANKAHESAP"),
                              {"banka_adi", "subesi", "hesap_no", "iban_no", "aciklama", "SIRA"});
    // The three accounts take the first three entries of bankNames(), in order.
    banka->add({bankNames().at(0), u8("Kadıköy Şubesi"), u8("1203-4567890"),
                u8("TR120006200012030004567890"),
                u8("TL hesabı — açıklamaya cari kodunuzu "
                   "yazınız"),
                1});
    banka->add({bankNames().at(1), u8("Bornova Şubesi"), u8("0456-1122334"),
                u8("TR450001000045600011223340"), u8("TL hesabı"), 2});
    banka->add({bankNames().at(2), u8("Çankaya Şubesi"), u8("7788-9900112"),
                u8("TR770004600077880099001120"), u8("EURO hesabı"), 3});
    banka->finish();

    auto odeme = ctx.inserter(QStringLiteral("tb_snlps_DigerOdemeSistemleri"),
                              {"SISTEM_ADI", "URL", "ISAKTIF"});
    odeme->add({u8("Havale/EFT Bildirimi"), u8("https://odeme.example.com/havale"), 1});
    // The instalment payment system is written with ISAKTIF 0, so only the transfer notice is
    // active.
    odeme->add({u8("Taksitli Ödeme"), u8("https://odeme.example.com/taksit"), 0});
    odeme->finish();

    // Premium rates: every representative on sales and collections, two brands with their own.
    auto prim =
        ctx.inserter(QStringLiteral("TB_PRIMORAN"), {"TIPI", "PLASIYER_KODU", "MARKA", "ORAN"});
    // An empty PLASIYER_KODU and an empty MARKA mark a general rate. P01 gets 2.5 instead of 2.0,
    // and P02 gets 1.25 instead of 1.0. The brand rows index brands()[0] and brands()[4].
    prim->add({u8("Satis Prim"), QStringLiteral(""), QStringLiteral(""), 2.0});
    prim->add({u8("Tahsilat Prim"), QStringLiteral(""), QStringLiteral(""), 1.0});
    prim->add({u8("Satis Prim"), u8("P01"), QStringLiteral(""), 2.5});
    prim->add({u8("Satis Prim"), QStringLiteral(""), brands()[0].name, 3.0});
    prim->add({u8("Satis Prim"), QStringLiteral(""), brands()[4].name, 1.5});
    prim->add({u8("Tahsilat Prim"), u8("P02"), QStringLiteral(""), 1.25});
    prim->finish();

    auto kullanici =
        ctx.inserter(QStringLiteral("TBLKULLANICI"), {"KULLANICI_ADI", "SIFRE", "AKTIF"});
    // The ERP office user's password is stored as a digest here. The office row of tb_plasiyer
    // below stores the same text through encodeSiteText instead.
    kullanici->add({u8("OFIS"), passwordDigest(u8("Erp.2026")), 1});
    kullanici->finish();
}

// One sign-in account written by seedUsers. restriction is a text beginning with AND that is
// stored in PLSKISIT as given; P02's covers both P02 and P03.
struct Representative {
    const char* code;
    const char* name;
    const char* phone;
    int kind;             // 1 representative, 2 office user
    const char* password; // nullptr: no sign-in
    const char* restriction;
};

// Six accounts are defined. P03 to P05 have no password, so they are written with GIRIS_AKTIF 0.
// The office account is kind 2 and has no restriction.
const Representative kRepresentatives[] = {
    {"P01", "Murat Kaya", "0 (532) 555 10 01", 1, "plasiyer1", "AND PLASIYER_KODU = 'P01'"},
    {"P02", "Elif Şahin", "0 (533) 555 20 02", 1, "plasiyer2",
     "AND PLASIYER_KODU IN ('P02','P03')"},
    {"P03", "Kemal Aydın", "0 (535) 555 30 03", 1, nullptr, "AND PLASIYER_KODU = 'P03'"},
    {"P04", "Seda Yıldırım", "0 (536) 555 40 04", 1, nullptr, "AND PLASIYER_KODU = 'P04'"},
    {"P05", "Oğuz Bulut", "0 (537) 555 50 05", 1, nullptr, "AND PLASIYER_KODU = 'P05'"},
    {"OFIS", "Satış Destek Ofisi", "0 (212) 555 00 00", 2, "ofis1", nullptr},
};

} // namespace

// The progress message comes first, then the single settings row, then the reference tables.
void seedSettings(SeedContext& ctx) {
    ctx.say(u8("Site ayarları ve tanımlar yazılıyor..."));
    seedSettingsRow(ctx);
    seedReferenceTables(ctx);
}

// Representatives are written first, then each customer into the site table, the ERP table and the
// rights table, then one ERP supplier per brand.
void seedUsers(SeedContext& ctx) {
    // Every representative row gets the same registration moment: 400 days before the base day at
    // 10:00.
    const QDateTime created = ctx.moment(-400, 10 * 3600);
    auto kart = ctx.inserter(QStringLiteral("TB_PLSKAYIT"), {"KOD", "ACIKLAMA", "CEPTEL", "EMAIL"});
    auto plasiyer =
        ctx.inserter(QStringLiteral("tb_plasiyer"),
                     {"plasiyer_giris_kodu", "sifre", "PLASIYER_KODU", "PLASIYER_ACIKLAMA",
                      "KULLANICITIPI", "GIRIS_AKTIF", "NETSISADI", "NETSISFIFRE", "PLSKISIT",
                      "ISK_ISACTIVE", "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE", "POS_MESSAGE",
                      "ISOZELFIYAT", "IADEYETKI", "EMAIL", "kl_TedarikciDurum", "KAYIT_ZAMANI"});
    // The office account gets no TB_PLSKAYIT card and no PLASIYER_KODU. Instead it gets NETSISADI
    // OFIS and the encoded ERP password.
    for (const Representative& rep : kRepresentatives) {
        const QString code = u8(rep.code);
        const bool office = rep.kind == 2;
        const QString email = code.toLower() + QStringLiteral("@dagitim.example.com");
        if (!office) {
            kart->add({code, u8(rep.name), u8(rep.phone), email});
        }
        // The 18 values follow the column list. A missing password gives a null sifre and
        // GIRIS_AKTIF 0. The discount flags are 1 for representatives only, and the message flags
        // are 1 for the office only. ISOZELFIYAT is 1 for P01 and the office. IADEYETKI is
        // YONETICI for the office and PLASIYER otherwise, and kl_TedarikciDurum is 1 only for the
        // office.
        plasiyer->add({code, rep.password ? passwordDigest(u8(rep.password)) : QVariant(),
                       office ? QVariant() : QVariant(code), u8(rep.name), rep.kind,
                       rep.password ? 1 : 0, office ? QVariant(u8("OFIS")) : QVariant(),
                       office ? QVariant(encodeSiteText(u8("Erp.2026"))) : QVariant(),
                       rep.restriction ? QVariant(u8(rep.restriction)) : QVariant(), office ? 0 : 1,
                       office ? 0 : 1, office ? 1 : 0, office ? 1 : 0,
                       code == QLatin1String("P01") || office ? 1 : 0,
                       office ? u8("YONETICI") : u8("PLASIYER"), email, office ? 1 : 0, created});
    }
    kart->finish();
    plasiyer->finish();

    auto cari = ctx.inserter(QStringLiteral("TB_CARISABIT"), {"CARI_KOD",
                                                              "CARI_ISIM",
                                                              "ADRES1",
                                                              "IL",
                                                              "ILCE",
                                                              "TEL1",
                                                              "EMAIL",
                                                              "YETKILI",
                                                              "VERGI_DAIRESI",
                                                              "VERGI_NO",
                                                              "PLASIYER_KODU",
                                                              "BOLGE_KODU",
                                                              "KOSUL_KODU",
                                                              "CARI_DURUMU",
                                                              "AYNICARI",
                                                              "IS_KARGOLIMIT",
                                                              "PESIN_ODEME",
                                                              "CARICARPAN",
                                                              "VADE",
                                                              "GIRIS_AKTIF",
                                                              "IADEYETKI",
                                                              "sifre1",
                                                              "sifre2",
                                                              "sifre3",
                                                              "kl_TedarikciDurum",
                                                              "KAYIT_ZAMANI"});
    auto erp = ctx.inserter(QStringLiteral("TBLCASABIT"),
                            {"CARI_KOD", "CARI_ISIM", "CARI_ADRES", "CARI_IL", "CARI_ILCE",
                             "CARI_TEL", "PLASIYER_KODU", "VERGI_DAIRESI", "VERGI_NUMARASI",
                             "GRUP_KODU", "VADE_GUNU"});
    auto yetki = ctx.inserter(QStringLiteral("TB_CARIYETKI"),
                              {"CARI_KOD", "TERMINAL_NO", "ACIKLAMA", "AKTIF", "SIPARIS_GECME",
                               "ARAMA_YAPSIN", "HAREKET_GORME", "YASLANDIRMA_GORME", "POS_KULLANIM",
                               "MIKTAR_GOSTERME"});
    yetki->sendAfter(*cari);

    // Passwords of the demo customers per terminal (see demoUsers()).
    std::map<std::pair<int, int>, QString> passwords;
    // Only demo users of kind 0 whose code matches one of the first kFixedCustomers customers get
    // a digest, keyed by customer index and terminal. If the same pair appears twice, the later
    // user overwrites the earlier one.
    for (const DemoUser& user : demoUsers()) {
        if (user.kind == 0) {
            for (int i = 0; i < DemoModel::kFixedCustomers; ++i) {
                if (ctx.model.customer(i).code == user.code) {
                    passwords[{i, user.terminal}] = passwordDigest(user.password);
                }
            }
        }
    }
    // A customer and terminal pair without a demo user gives a null QVariant, so that sifre column
    // stays empty.
    auto password = [&](int customer, int terminal) -> QVariant {
        const auto it = passwords.find({customer, terminal});
        return it == passwords.end() ? QVariant() : QVariant(it->second);
    };

    // Each customer adds one row to TB_CARISABIT, one to TBLCASABIT and a terminal-1 rights row.
    const int total = ctx.model.customerCount();
    for (int i = 0; i < total; ++i) {
        const CustomerFacts c = ctx.model.customer(i);
        const Place& place = places()[static_cast<std::size_t>(c.place)];
        // Draws come from a DemoRandom built from the model seed, the constant 21 and the customer
        // index.
        DemoRandom r({ctx.model.seed(), 21, static_cast<quint64>(i)});
        // A nine-digit draw times ten plus one more digit gives a ten-digit number, for example
        // 123456789 * 10 + 4 = 1234567894.
        const QString taxNumber =
            QStringLiteral("%1").arg(r.between(100000000, 999999999) * 10LL + r.below(10));
        // The tax office is the district with its first letter upper-cased and the rest
        // lower-cased through the Turkish text helpers, for example ÇANKAYA becomes Çankaya.
        const QString taxOffice =
            text::turkishUpper(place.district.left(1)) + text::turkishLower(place.district.mid(1));
        // An empty condition is stored as null KOSUL_KODU. kl_TedarikciDurum is 1 only for
        // customer 0. Registration falls 30 to 900 days before the base day, at 11:00.
        cari->add({c.code,
                   c.name,
                   c.address,
                   place.city,
                   place.district,
                   c.phone,
                   c.email,
                   c.contact,
                   taxOffice,
                   taxNumber,
                   c.representative,
                   place.region,
                   c.condition.isEmpty() ? QVariant() : QVariant(c.condition),
                   c.accountState,
                   c.sameAccount,
                   c.cargoLimit ? 1 : 0,
                   r.chance(5) ? 1 : 0,
                   1.0,
                   c.dueDays,
                   c.signInAllowed ? 1 : 0,
                   u8("BAYI"),
                   password(i, 1),
                   password(i, 2),
                   password(i, 3),
                   i == 0 ? 1 : 0,
                   ctx.moment(-r.between(30, 900), 11 * 3600)});
        // The ERP copy repeats the customer's address and tax data, with the region as GRUP_KODU
        // and the due days as VADE_GUNU.
        erp->add({c.code, c.name, c.address, place.city, place.district, c.phone, c.representative,
                  taxOffice, taxNumber, place.region, c.dueDays});
        // Terminal 1 of every customer has all rights except MIKTAR_GOSTERME, which is 0. Only
        // customer 0's terminal gets a description.
        yetki->add({c.code, 1, i == 0 ? u8("Merkez bilgisayarı") : QString(), 1, 1, 1, 1, 1, 1, 0});
        if (i == 0) {
            // Terminal 2 may look but not order and sees no quantities; terminal 3 is the
            // accounting desk: account pages only, no catalogue search and no ordering.
            yetki->add({c.code, 2, u8("Depo bilgisayarı"), 1, 0, 1, 1, 1, 0, 1});
            yetki->add({c.code, 3, u8("Muhasebe bilgisayarı"), 1, 0, 0, 1, 1, 1, 0});
        }
        // Each customer is counted as three rows: the two account rows and the terminal-1 rights
        // row. A progress line therefore appears after customer 16 667 (50 001 rows) and at the
        // last customer. Customer 0's two extra rights rows are not counted.
        ctx.progressRows(u8("Müşteriler"), i + 1, total, (i + 1) * 3LL);
    }
    cari->finish();
    erp->finish();
    yetki->finish();

    // Suppliers: ERP accounts only, one per brand.
    auto tedarikci = ctx.inserter(QStringLiteral("TBLCASABIT"),
                                  {"CARI_KOD", "CARI_ISIM", "CARI_IL", "GRUP_KODU", "VADE_GUNU"});
    // Supplier codes are "320.01." plus the brand's 1-based index padded to three digits, for
    // example "320.01.001". Suppliers go only into TBLCASABIT, so they get no site sign-in row or
    // rights.
    for (std::size_t b = 0; b < brands().size(); ++b) {
        tedarikci->add({QStringLiteral("320.01.%1").arg(b + 1, 3, 10, QLatin1Char('0')),
                        QString(brands()[b].name + u8(" Sanayi ve Ticaret A.Ş.")), u8("İSTANBUL"),
                        u8("TEDARIKCI"), 90});
    }
    tedarikci->finish();
}

} // namespace trelvanto::site::demo
