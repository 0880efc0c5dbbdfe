/*
 * Holds the fixed word lists that the demo data is built from, each as a function-local static
 * that is built once from UTF-8 literals on the first call and then returned by reference. Callers
 * pick entries by index, for example bankNames().at(r.below(4)) and brands()[0] in the document
 * seeder. Reordering, inserting or removing an entry therefore changes the data generated for a
 * given seed. The order of stockStates() must also stay aligned with the kState constants declared
 * beside it.
 */
#include "site/demo/DemoText.h"

namespace trelvanto::site::demo {

namespace {

// Decodes the literal explicitly as UTF-8 so that the Turkish letters in the tables (İ, Ş, Ğ, Ü
// and so on) become single QString characters rather than byte pairs.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Converts each literal through s() and keeps the order given, because callers index into the
// resulting list.
QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items) {
        out << s(item);
    }
    return out;
}

} // namespace

// Static initialisation through an immediately invoked lambda runs once, on the first call, and
// C++ guarantees it is thread-safe; later calls return the same vector.
const std::vector<Category>& categories() {
    static const std::vector<Category> all = [] {
        struct Row {
            const char* code;
            const char* name;
            int level;
        };
        // Two-character codes are level-1 main categories, and four-character codes are level-2
        // sub-categories whose first two characters name their main one (so "0402" sits under
        // "04"). The "AG" codes form a separate level-3 list.
        static const Row rows[] = {
            {"01", "FREN SİSTEMİ", 1},
            {"0101", "Fren Balatası ve Pabucu", 2},
            {"0102", "Fren Diski ve Kampanası", 2},
            {"0103", "Fren Hidroliği ve Hortumları", 2},
            {"02", "FİLTRELER", 1},
            {"0201", "Yağ Filtresi", 2},
            {"0202", "Hava ve Polen Filtresi", 2},
            {"0203", "Yakıt Filtresi", 2},
            {"03", "MOTOR PARÇALARI", 1},
            {"0301", "Conta ve Keçeler", 2},
            {"0302", "Triger ve Kayışlar", 2},
            {"0303", "Ateşleme Sistemi", 2},
            {"04", "SÜSPANSİYON VE DİREKSİYON", 1},
            {"0401", "Amortisör ve Takozlar", 2},
            {"0402", "Rot ve Rotil", 2},
            {"0403", "Salıncak ve Burçlar", 2},
            {"05", "ELEKTRİK VE AYDINLATMA", 1},
            {"0501", "Aydınlatma", 2},
            {"0502", "Marş ve Şarj", 2},
            {"0503", "Sensörler", 2},
            {"06", "ŞANZIMAN VE DEBRİYAJ", 1},
            {"0601", "Debriyaj", 2},
            {"0602", "Aks ve Körük", 2},
            {"07", "SOĞUTMA VE KLİMA", 1},
            {"0701", "Radyatör ve Hortumlar", 2},
            {"0702", "Su Pompası ve Termostat", 2},
            {"0703", "Klima", 2},
            {"08", "KAPORTA VE DONANIM", 1},
            {"0801", "Ayna ve Cam", 2},
            {"0802", "Kapı ve Kilit", 2},
            {"0803", "Silecek", 2},
            {"09", "YAĞLAR VE KİMYASALLAR", 1},
            {"0901", "Motor Yağları", 2},
            {"0902", "Antifriz ve Sıvılar", 2},
            {"AG1", "ORİJİNAL", 3},
            {"AG2", "OEM KALİTE", 3},
            {"AG3", "YAN SANAYİ", 3},
            {"AG4", "EKONOMİK SERİ", 3},
        };
        std::vector<Category> out;
        for (const Row& row : rows) {
            out.push_back({s(row.code), s(row.name), row.level});
        }
        return out;
    }();
    return all;
}

// Each row's sub code must be one of the level-2 codes in categories(). low and high bound the
// list price in lira, and qualifiers uses the 0–4 scale documented in the header (ROT BAŞI has 2,
// left/right; SALINCAK has 3, both).
const std::vector<PartType>& partTypes() {
    static const std::vector<PartType> all = [] {
        struct Row {
            const char* name;
            const char* sub;
            const char* unit;
            int low;
            int high;
            int qualifiers;
            bool vehicles;
        };
        // vehicles is false only for the bulb, the oils and the fluids, which are sold without a
        // vehicle fit. All other types keep true.
        static const Row rows[] = {
            {"FREN BALATASI", "0101", "TAKIM", 350, 2200, 1, true},
            {"FREN PABUCU", "0101", "TAKIM", 400, 1800, 0, true},
            {"FREN DİSKİ", "0102", "ADET", 600, 4500, 1, true},
            {"FREN KAMPANASI", "0102", "ADET", 700, 3000, 0, true},
            {"FREN MERKEZİ", "0103", "ADET", 900, 5000, 0, true},
            {"FREN HORTUMU", "0103", "ADET", 120, 600, 1, true},
            {"YAĞ FİLTRESİ", "0201", "ADET", 90, 450, 0, true},
            {"HAVA FİLTRESİ", "0202", "ADET", 120, 700, 0, true},
            {"POLEN FİLTRESİ", "0202", "ADET", 110, 550, 0, true},
            {"YAKIT FİLTRESİ", "0203", "ADET", 150, 900, 0, true},
            {"SİLİNDİR KAPAK CONTASI", "0301", "ADET", 400, 2500, 0, true},
            {"KRANK KEÇESİ", "0301", "ADET", 80, 450, 1, true},
            {"SUPAP LASTİĞİ TAKIMI", "0301", "TAKIM", 150, 700, 0, true},
            {"TRİGER SETİ", "0302", "SET", 1200, 7500, 0, true},
            {"V KAYIŞI", "0302", "ADET", 150, 900, 0, true},
            {"GERGİ RULMANI", "0302", "ADET", 300, 1800, 0, true},
            {"BUJİ", "0303", "ADET", 90, 600, 0, true},
            {"ATEŞLEME BOBİNİ", "0303", "ADET", 700, 3800, 0, true},
            {"AMORTİSÖR", "0401", "ADET", 900, 6000, 1, true},
            {"AMORTİSÖR TAKOZU", "0401", "ADET", 200, 1200, 1, true},
            {"ROT BAŞI", "0402", "ADET", 250, 1400, 2, true},
            {"ROTİL", "0402", "ADET", 300, 1600, 2, true},
            {"SALINCAK", "0403", "ADET", 800, 4500, 3, true},
            {"Z ROT", "0403", "ADET", 200, 900, 1, true},
            {"FAR AMPULÜ H7", "0501", "ADET", 60, 400, 0, false},
            {"STOP LAMBASI", "0501", "ADET", 500, 3500, 2, true},
            {"MARŞ MOTORU", "0502", "ADET", 3000, 14000, 0, true},
            {"ŞARJ DİNAMOSU", "0502", "ADET", 3500, 16000, 0, true},
            {"OKSİJEN SENSÖRÜ", "0503", "ADET", 1200, 6500, 0, true},
            {"ABS SENSÖRÜ", "0503", "ADET", 500, 3000, 1, true},
            {"DEBRİYAJ SETİ", "0601", "SET", 2500, 15000, 0, true},
            {"DEBRİYAJ RULMANI", "0601", "ADET", 600, 3200, 0, true},
            {"AKS KÖRÜĞÜ", "0602", "TAKIM", 150, 800, 0, true},
            {"AKS KOMPLE", "0602", "ADET", 3000, 12000, 2, true},
            {"RADYATÖR", "0701", "ADET", 2200, 11000, 0, true},
            {"RADYATÖR HORTUMU", "0701", "ADET", 150, 900, 4, true},
            {"SU POMPASI", "0702", "ADET", 900, 5200, 0, true},
            {"TERMOSTAT", "0702", "ADET", 250, 1500, 0, true},
            {"KLİMA KOMPRESÖRÜ", "0703", "ADET", 9000, 38000, 0, true},
            {"DİKİZ AYNASI", "0801", "ADET", 800, 4800, 2, true},
            {"CAM KRİKOSU", "0801", "ADET", 700, 3800, 2, true},
            {"KAPI KOLU", "0802", "ADET", 150, 950, 2, true},
            {"SİLECEK SÜPÜRGESİ", "0803", "TAKIM", 180, 900, 0, true},
            {"MOTOR YAĞI 10W-40 4L", "0901", "ADET", 700, 1900, 0, false},
            {"MOTOR YAĞI 5W-30 5L", "0901", "ADET", 1100, 2900, 0, false},
            {"ANTİFRİZ 3L", "0902", "ADET", 250, 700, 0, false},
            {"FREN HİDROLİĞİ DOT4 1L", "0902", "ADET", 150, 450, 0, false},
        };
        std::vector<PartType> out;
        for (const Row& row : rows) {
            out.push_back({s(row.name), s(row.sub), s(row.unit), row.low, row.high, row.qualifiers,
                           row.vehicles});
        }
        return out;
    }();
    return all;
}

// The prefix is an ASCII rendering of the brand for stock codes, as with ÖZPAR giving OZP and
// ÇINARMOTOR giving CNR. The first entry matters on its own, because endorsed cheques name
// brands()[0] as the endorsee.
const std::vector<Brand>& brands() {
    static const std::vector<Brand> all = {
        {s("KARTALYON"), s("KRT")}, {s("DEMİRSAN"), s("DMR")},   {s("ÖZPAR"), s("OZP")},
        {s("GÜNÇELİK"), s("GNC")},  {s("YILDIZFREN"), s("YLD")}, {s("AĞAÇPAR"), s("AGC")},
        {s("IŞIKOTO"), s("ISK")},   {s("ÇINARMOTOR"), s("CNR")}, {s("ŞAHİNKAYA"), s("SHN")},
        {s("TUNAPAR"), s("TNP")},   {s("EGEFİLTRE"), s("EGF")},  {s("POYRAZSAN"), s("PYR")},
    };
    return all;
}

const std::vector<VehicleModel>& vehicleModels() {
    static const std::vector<VehicleModel> all = [] {
        // Each row is {make, model}. Several models share a make, so models of one make are
        // grouped together.
        static const char* const rows[][2] = {
            {"VELTA", "KORAL 1.4"},      {"VELTA", "KORAL 1.6 DİZEL"}, {"VELTA", "MERCAN 1.2"},
            {"VELTA", "İNCİ 1.5 DCI"},   {"ORMANO", "ÇAM 1.6"},        {"ORMANO", "MEŞE 2.0 TDI"},
            {"ORMANO", "SEDİR 1.4 TSI"}, {"KAYRA", "DORUK 1.3 MJT"},   {"KAYRA", "YAMAÇ 1.4"},
            {"KAYRA", "ZİRVE 1.6"},      {"SARDİS", "LİDYA 1.5"},      {"SARDİS", "PAKTOL 1.9 D"},
            {"PERGE", "ŞELALE 1.2"},     {"PERGE", "DÜDEN 1.6 HDI"},   {"PERGE", "KÖPRÜLÜ 2.0"},
            {"TRUVA", "ATLAS 1.4"},      {"TRUVA", "HEKTOR 2.2 CRDI"}, {"ASPENDOS", "ÇAĞLA 1.0"},
            {"ASPENDOS", "GÖKÇE 1.4 T"}, {"LİKYA", "KAŞ 1.6"},         {"LİKYA", "KALKAN 2.0 D"},
            {"LİKYA", "ÖLÜDENİZ 1.5"},
        };
        std::vector<VehicleModel> out;
        for (const auto& row : rows) {
            out.push_back({s(row[0]), s(row[1])});
        }
        return out;
    }();
    return all;
}

// The third field is the representative code. KAR and GDA both map to P05, so one representative
// looks after two regions, and P05 is the only code used twice.
const std::vector<Region>& regions() {
    static const std::vector<Region> all = {
        {s("MAR"), s("MARMARA"), s("P01")},   {s("ICA"), s("İÇ ANADOLU"), s("P02")},
        {s("EGE"), s("EGE"), s("P03")},       {s("AKD"), s("AKDENİZ"), s("P04")},
        {s("KAR"), s("KARADENİZ"), s("P05")}, {s("GDA"), s("GÜNEYDOĞU ANADOLU"), s("P05")},
    };
    return all;
}

// Each row is {city, district, region}. The region must be a code present in regions(), or the
// place would belong to no representative.
const std::vector<Place>& places() {
    static const std::vector<Place> all = [] {
        // Cities with more than one district appear once per district, so they carry
        // proportionally more weight when places are picked by index.
        static const char* const rows[][3] = {
            {"İSTANBUL", "KADIKÖY", "MAR"},   {"İSTANBUL", "ÜMRANİYE", "MAR"},
            {"İSTANBUL", "BAĞCILAR", "MAR"},  {"İSTANBUL", "ŞİŞLİ", "MAR"},
            {"BURSA", "OSMANGAZİ", "MAR"},    {"BURSA", "NİLÜFER", "MAR"},
            {"KOCAELİ", "İZMİT", "MAR"},      {"ANKARA", "ÇANKAYA", "ICA"},
            {"ANKARA", "YENİMAHALLE", "ICA"}, {"KONYA", "SELÇUKLU", "ICA"},
            {"KAYSERİ", "MELİKGAZİ", "ICA"},  {"ESKİŞEHİR", "ODUNPAZARI", "ICA"},
            {"İZMİR", "BORNOVA", "EGE"},      {"İZMİR", "KARŞIYAKA", "EGE"},
            {"MANİSA", "YUNUSEMRE", "EGE"},   {"MUĞLA", "MENTEŞE", "EGE"},
            {"ANTALYA", "MURATPAŞA", "AKD"},  {"ANTALYA", "KEPEZ", "AKD"},
            {"ADANA", "SEYHAN", "AKD"},       {"MERSİN", "YENİŞEHİR", "AKD"},
            {"SAMSUN", "İLKADIM", "KAR"},     {"TRABZON", "ORTAHİSAR", "KAR"},
            {"GAZİANTEP", "ŞAHİNBEY", "GDA"}, {"DİYARBAKIR", "BAĞLAR", "GDA"},
        };
        std::vector<Place> out;
        for (const auto& row : rows) {
            out.push_back({s(row[0]), s(row[1]), s(row[2])});
        }
        return out;
    }();
    return all;
}

// The names include dotted and dotless i and other Turkish letters in mixed case. They are stored
// as written and not upper-cased here.
const QStringList& surnames() {
    static const QStringList all =
        list({"Yılmaz",  "Kaya",   "Demir", "Şahin", "Çelik",   "Yıldız", "Öztürk",   "Aydın",
              "Özdemir", "Arslan", "Doğru", "Kılıç", "Aslan",   "Çetin",  "Koç",      "Kurt",
              "Özkan",   "Şimşek", "Polat", "Güneş", "Akgül",   "Karaca", "Ünal",     "Bulut",
              "Gök",     "Tekin",  "Işık",  "Çakır", "Erçelik", "Ağca",   "Gündoğdu", "Sönmez"});
    return all;
}

const QStringList& givenNames() {
    static const QStringList all =
        list({"Ahmet",   "Mehmet", "Ayşe",   "Fatma", "Mustafa", "Zeynep", "Emre",   "Elif",
              "Hüseyin", "Şükrü",  "Gülşen", "Ömer",  "İsmail",  "Çağlar", "Özlem",  "Ümit",
              "Serkan",  "Derya",  "Burak",  "Hülya", "Oğuz",    "İpek",   "Gökhan", "Şule"});
    return all;
}

const QStringList& firmWords() {
    static const QStringList all =
        list({"Otomotiv", "Oto Yedek Parça", "Oto Elektrik", "Motorlu Araçlar", "Oto Servis",
              "Otomotiv Ticaret", "Yedek Parça Pazarlama", "Oto Sanayi"});
    return all;
}

// The empty string yields firms with no legal form. "Ltd. Şti." appears at two of the four
// indexes, so a pick by index lands on it twice as often as on the others.
const QStringList& legalSuffixes() {
    static const QStringList all = list({"Ltd. Şti.", "A.Ş.", "", "Ltd. Şti."});
    return all;
}

// Free-text lines used as product notes and descriptions. Their order only affects which product
// gets which text.
const QStringList& productNotes() {
    static const QStringList all =
        list({"Montaj sırasında yeni cıvata kullanılmalıdır.",
              "Çift olarak değiştirilmesi önerilir.", "Seramik karışımlı, düşük tozlu.",
              "Sensör kablosu dahildir.", "Orijinal ölçülerde üretilmiştir.", "Ağır hizmet tipi.",
              "Kutu içinde montaj kiti bulunur.", "Soğuk iklim için uygundur."});
    return all;
}

// The payment code picks with r.below(4), so this list must keep at least four entries. Adding
// more would leave the extras unused by that draw.
const QStringList& bankNames() {
    static const QStringList all = list({"Marmara Ticaret Bankası", "Ege Yatırım Bankası",
                                         "Toroslar Kalkınma Bankası", "Kapadokya Katılım Bankası"});
    return all;
}

// Position is meaning here: index 0 is kStateInStock ("1VAR") and index 6 is kStateNone ("5YOK").
// Moving an entry silently changes what every kState constant refers to.
const QStringList& stockStates() {
    static const QStringList all = list({"1VAR", "2KRT", "3YOL", "3ARA", "3MAL", "4SU", "5YOK"});
    return all;
}

} // namespace trelvanto::site::demo
