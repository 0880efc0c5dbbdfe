// The catalogue: stock cards (site and ERP), warehouse balances behind the stock states, open
// supplier orders behind "3YOL", vehicles, OEM numbers, factory stock, campaigns, price history,
// information texts and pictures, then the complementary groups.
#include "site/demo/DemoImage.h"
#include "site/demo/DemoText.h"
#include "site/demo/SeedContext.h"

#include <QSet>

namespace trelvanto::site::demo {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Empty text is stored as SQL NULL rather than as an empty string.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Products with pictures: most of the first few thousand, then one in a hundred, so a large
// catalogue stays a sensible size on disk.
bool hasPicture(qint64 index) {
    // Worked values: indexes 0 and 1 get a picture and 2 does not; from 6000 on, only 6000, 6100
    // and so on.
    return (index < 6000 && index % 3 != 2) || index % 100 == 0;
}

// An open order is closed and its header written once it holds this many lines.
constexpr int kSupplierOrderLines = 40;

// Open supplier orders (FTIRSIP '7'): the lines behind the products "on the way".
class SupplierOrders {
public:
    // Lines are added as products arrive; the header goes to its own inserter only when the order
    // closes, with the totals of its lines.
    explicit SupplierOrders(SeedContext& ctx)
        : ctx_(ctx), headers_(ctx.inserter(QStringLiteral("TBLSIPAMAS"),
                                           {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU",
                                            "TARIH", "SIPARIS_TEST", "TIPI", "KDV_DAHILMI",
                                            "FATKALEM_ADEDI", "BRUTTUTAR", "KDV", "GENELTOPLAM",
                                            "KAYITYAPANKUL", "KAYITTARIHI"})),
          lines_(
              ctx.inserter(QStringLiteral("TBLSIPATRA"),
                           {"STOK_KODU", "FISNO", "STHAR_FTIRSIP", "STRA_SIPKONT", "STHAR_GCKOD",
                            "STHAR_HTUR", "STHAR_TARIH", "STHAR_TESTAR", "STHAR_GCMIK", "STHAR_BF",
                            "STHAR_NF", "STHAR_KDV", "STHAR_ACIKLAMA", "STHAR_CARIKOD",
                            "FIRMA_DOVTUT", "SUBE_KODU", "DEPO_KODU", "PLASIYER_KODU"})) {}

    void addLine(const ProductFacts& p, DemoRandom& r) {
        // The first line of an order opens it: a new document number, a supplier cycling through
        // 12 codes and a date 1 to 20 days before the base day. With orders_ = 1 that is supplier
        // 320.01.002 and ctx_.day(-2).
        if (lineCount_ == 0) {
            number_ = ctx_.nextDocumentNumber(QStringLiteral("7"), QStringLiteral("T"));
            ++orders_;
            supplier_ = QStringLiteral("320.01.%1").arg(orders_ % 12 + 1, 3, 10, QLatin1Char('0'));
            date_ = ctx_.day(-(orders_ % 20) - 1);
        }
        ++lineCount_;
        // At least 5 per step, times a random factor, so a minQty of 12 orders 12 times
        // r.between(2, 20).
        const int quantity = qMax(p.minQty, 5) * r.between(2, 20);
        gross_ += p.buyPrice * quantity;
        // Totals stay in the integer units of buyPrice; VAT is truncated per line, e.g. 1000 × 10
        // at 20 gives 2000.
        vat_ += p.buyPrice * quantity * p.vat / 100;
        // The line number within the order goes to STRA_SIPKONT, the delivery date is the order
        // date plus r.between(10, 40) days, and the goods go into store 1.
        lines_->add({p.code, number_, u8("7"), lineCount_, u8("G"), u8("H"), date_,
                     date_.addDays(r.between(10, 40)), quantity, lira(p.buyPrice), lira(p.buyPrice),
                     p.vat, supplier_, supplier_, 0, 0, 1, QVariant()});
        if (lineCount_ == kSupplierOrderLines) {
            close();
        }
    }

    // close() first so a partly filled last order still gets its header.
    void finish() {
        close();
        headers_->finish();
        lines_->finish();
    }

private:
    // No-op without open lines, so finish() after exactly 40 lines adds no empty header. number_,
    // supplier_ and date_ are not reset because the next addLine overwrites them.
    void close() {
        if (lineCount_ == 0) {
            return;
        }
        // The header carries the line count, gross, VAT and their sum as grand total, a date 30
        // days after the order date, and a registration time of 09:30 on the order date.
        headers_->add({0, u8("7"), number_, supplier_, date_, date_.addDays(30), 2, u8("H"),
                       lineCount_, lira(gross_), lira(vat_), lira(gross_ + vat_), u8("OFIS"),
                       QDateTime(date_, QTime(9, 30))});
        lineCount_ = 0;
        gross_ = 0;
        vat_ = 0;
    }

    SeedContext& ctx_;
    std::unique_ptr<BulkInserter> headers_;
    std::unique_ptr<BulkInserter> lines_;
    QString number_;
    QString supplier_;
    QDate date_;
    // Counts opened orders; drives the supplier and date cycles.
    int orders_ = 0;
    int lineCount_ = 0;
    qint64 gross_ = 0;
    qint64 vat_ = 0;
};

void seedComplementaryGroups(SeedContext& ctx) {
    struct Theme {
        const char* name;
        const char* parts[4]; // unused places are null
    };
    static const Theme themes[] = {
        {"Fren Bakım Seti", {"FREN BALATASI", "FREN DİSKİ", "FREN HİDROLİĞİ DOT4 1L"}},
        {"Periyodik Bakım Seti",
         {"YAĞ FİLTRESİ", "HAVA FİLTRESİ", "POLEN FİLTRESİ", "MOTOR YAĞI 10W-40 4L"}},
        {"Triger Değişim Seti", {"TRİGER SETİ", "SU POMPASI", "GERGİ RULMANI", "V KAYIŞI"}},
        {"Süspansiyon Yenileme", {"AMORTİSÖR", "AMORTİSÖR TAKOZU", "ROTİL", "SALINCAK"}},
        {"Soğutma Bakımı", {"RADYATÖR", "RADYATÖR HORTUMU", "TERMOSTAT", "ANTİFRİZ 3L"}},
        {"Debriyaj Değişimi", {"DEBRİYAJ SETİ", "DEBRİYAJ RULMANI", "KRANK KEÇESİ"}},
    };
    const qint64 products = ctx.model.productCount();
    // One group per 200 products, kept between 6 and 2000: 1000 products give 6, 100000 give 500,
    // a million give 2000.
    const int groups = static_cast<int>(qBound(qint64(6), products / 200, qint64(2000)));
    // Group ids are written explicitly as base + g + 1, so they start above whatever
    // ctx.identityBase reports for that column.
    const qint64 base =
        ctx.identityBase(QStringLiteral("tb_tamamlayici_urun"), QStringLiteral("tamamlayici_id"));
    auto heads =
        ctx.inserter(QStringLiteral("tb_tamamlayici_urun"), {"tamamlayici_id", "aciklama"});
    // Members are collected first so every head row is finished before any detail row that names
    // it is sent.
    std::vector<std::vector<QString>> members(static_cast<std::size_t>(groups));
    for (int g = 0; g < groups; ++g) {
        // Each group draws from a generator seeded only by the model seed, 41 and its own index.
        DemoRandom r({ctx.model.seed(), 41, static_cast<quint64>(g)});
        // Themes repeat every six groups; group 7 gets the second theme and the suffix 2 in its
        // name.
        const Theme& theme = themes[g % 6];
        QSet<int> wanted;
        for (const char* part : theme.parts) {
            if (!part) {
                continue;
            }
            // Theme part names are matched to part type indexes; a name with no matching type adds
            // nothing.
            for (std::size_t t = 0; t < partTypes().size(); ++t) {
                if (partTypes()[t].name == u8(part)) {
                    wanted.insert(static_cast<int>(t));
                }
            }
        }
        QSet<QString> chosen;
        std::vector<QString>& list = members[static_cast<std::size_t>(g)];
        if (g == 0) {
            // The first products always carry a group, so the demo shows one at once.
            for (qint64 i = 0; i < qMin<qint64>(2, products); ++i) {
                const QString code = ctx.model.product(i).code;
                chosen.insert(code);
                list.push_back(code);
            }
        }
        // Starts the scan at a product chosen from the generator's upper bits, modulo the product
        // count.
        qint64 at = static_cast<qint64>((r.next() >> 16) % static_cast<quint64>(products));
        QString vehicleName;
        // Scans at most 600 consecutive products, wrapping at the end, until five members are
        // found; the first member with a vehicle names the group.
        for (int scanned = 0; scanned < 600 && list.size() < 5; ++scanned) {
            const ProductFacts p = ctx.model.product(at);
            if (wanted.contains(p.partType) && !chosen.contains(p.code)) {
                chosen.insert(p.code);
                list.push_back(p.code);
                if (vehicleName.isEmpty() && p.vehicle >= 0) {
                    const VehicleModel& v = vehicleModels()[static_cast<std::size_t>(p.vehicle)];
                    vehicleName = v.make + u' ' + v.model;
                }
            }
            at = (at + 1) % products;
        }
        // Too few matches are filled with random distinct products up to three members.
        while (list.size() < 3) {
            const ProductFacts p = ctx.model.randomProduct(r);
            if (!chosen.contains(p.code)) {
                chosen.insert(p.code);
                list.push_back(p.code);
            }
        }
        // For example group 7 is named "Periyodik Bakım Seti 2", plus the vehicle in parentheses
        // when one was found.
        QString name = u8(theme.name) + QStringLiteral(" %1").arg(g / 6 + 1);
        if (!vehicleName.isEmpty()) {
            name += QStringLiteral(" (") + vehicleName + u')';
        }
        heads->add({base + g + 1, name});
    }
    heads->finish();
    auto details =
        ctx.inserter(QStringLiteral("tb_tamamlayici_urundetay"), {"tamamlayici_id", "stok_kodu"});
    for (int g = 0; g < groups; ++g) {
        for (const QString& code : members[static_cast<std::size_t>(g)]) {
            details->add({base + g + 1, code});
        }
    }
    details->finish();
}

} // namespace

void seedCatalogue(SeedContext& ctx) {
    const qint64 total = ctx.model.productCount();
    const quint64 seed = ctx.model.seed();
    ctx.say(QStringLiteral("Ürünler: 0 / %1").arg(total));

    auto site = ctx.inserter(
        QStringLiteral("TB_STOKSABIT"),
        {"STOK_KODU",   "STOK_ADI",    "URETICI_KODU", "MARKA",         "GRUP_KODU",
         "KOD_1",       "KOD_2",       "KOD_3",        "KATEGORI_KODU", "ALTGRUP2_KODU",
         "ACIKLAMA",    "ACIKLAMA1",   "OLCU_BR1",     "BR1_PAYDA",     "BR2_PAYDA",
         "RAF_KODU",    "SATIS_FIAT1", "SATIS_FIAT2",  "SATIS_FIAT3",   "SATIS_FIAT4",
         "ALIS_FIAT1",  "ALIS_FIAT2",  "KDV_ORANI",    "DOVIZ_TIPI",    "DOV_FIAT",
         "ASGARI_STOK", "AZAMI_STOK",  "MUADILID",     "ONCEKI_KOD",    "DURUM_KODU",
         "YENI",        "UYARI",       "STOK_NOT",     "ISKONTO_KISIT", "PUAN",
         "PUAN_DEGER",  "RENK",        "AKTIF",        "KAYIT_TARIHI"});
    auto erp = ctx.inserter(QStringLiteral("TBLSTSABIT"),
                            {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "GRUP_KODU", "KOD_1", "KOD_2",
                             "KOD_3", "OLCU_BR1", "SATIS_FIAT1", "SATIS_FIAT2", "SATIS_FIAT3",
                             "SATIS_FIAT4", "ALIS_FIAT1", "ALIS_FIAT2", "KDV_ORANI", "ASGARI_STOK",
                             "AZAMI_STOK", "SAT_DOV_TIP"});
    auto erpExtra =
        ctx.inserter(QStringLiteral("TBLSTSABITEK"), {"STOK_KODU", "KULL1S", "KULL2S", "KULL3S"});
    auto balances = ctx.inserter(QStringLiteral("TBLSTOKPH"),
                                 {"STOK_KODU", "DEPO_KODU", "TOP_GIRIS_MIK", "TOP_CIKIS_MIK"});
    auto vehicles =
        ctx.inserter(QStringLiteral("TB_STOKARAC"), {"STOK_KODU", "ARAC_MARKA", "ARAC_MODEL"});
    auto oems = ctx.inserter(QStringLiteral("TB_STOKOEM"),
                             {"STOK_KODU", "OEM_KODU", "ARAC", "OEM_ADI", "OEM_FIAT"});
    auto factory = ctx.inserter(QStringLiteral("TB_TEDARIKCISTOK"),
                                {"STOK_KODU", "DURUM", "ACIKLAMA", "GUNCELLEME_ZAMANI"});
    auto campaigns = ctx.inserter(QStringLiteral("TB_KAMPANYA"),
                                  {"STOK_KODU", "KAMPANYA_TIPI", "KAMPANYA_FIAT", "KAMPANYA_ORAN",
                                   "BASLAMA_TARIHI", "BITIS_TARIHI", "ACIKLAMA"});
    auto priceHistory = ctx.inserter(QStringLiteral("TB_FIYATGECMIS"),
                                     {"STOK_KODU", "DEGISIM_TARIHI", "ESKI_FIAT", "YENI_FIAT"});
    auto information = ctx.inserter(QStringLiteral("TBLSTOKBIL"), {"STOK_KODU", "BILGI"});
    auto pictures = ctx.inserter(QStringLiteral("TBLEVRAK"), {"KOD", "DOSYAADI", "BILGI", "SIRA"});
    SupplierOrders supplierOrders(ctx);

    // One picture per style, generated on first use and reused for every later product of that
    // style.
    std::vector<QByteArray> pictureCache(kProductPictureStyles);
    auto picture = [&](int style) -> const QByteArray& {
        QByteArray& bytes = pictureCache[static_cast<std::size_t>(style % kProductPictureStyles)];
        if (bytes.isEmpty()) {
            bytes = productPicture(style % kProductPictureStyles);
        }
        return bytes;
    };

    const QStringList& states = stockStates();
    const QStringList& notes = productNotes();
    // One timestamp shared by every factory stock row.
    const QDateTime factoryUpdated = ctx.moment(-1, 6 * 3600);
    static const char* const campaignNames[] = {"Kış bakım kampanyası", "Bayi fırsatı",
                                                "Stok eritme", "Yeni yıl indirimi"};
    static const char* const warnings[] = {
        "Bu ürün yalnızca koli ile satılır.",
        "Montaj öncesi uyumluluğu şasi numarasıyla kontrol "
        "ediniz.",
        "Üretici ambalaj değiştirmiştir; eski ambalajla aynı üründür."};
    qint64 rows = 0;

    for (qint64 i = 0; i < total; ++i) {
        const ProductFacts p = ctx.model.product(i);
        // Every draw below consumes this per-product generator in turn, so reordering or adding a
        // draw changes all later values for that product.
        DemoRandom r({seed, 31, static_cast<quint64>(i)});
        const PartType& type = partTypes()[static_cast<std::size_t>(p.partType)];
        const Brand& brand = brands()[static_cast<std::size_t>(p.brand)];
        // The main category is the first two characters of the subcategory.
        const QString mainCategory = type.subCategory.left(2);
        const QString make =
            p.vehicle >= 0 ? vehicleModels()[static_cast<std::size_t>(p.vehicle)].make : QString();
        // A letter from A to H and two zero-padded numbers, e.g. "C-07-03".
        const QString shelf = QStringLiteral("%1-%2-%3")
                                  .arg(QChar(u'A' + r.below(8)))
                                  .arg(r.between(1, 40), 2, 10, QLatin1Char('0'))
                                  .arg(r.between(1, 6), 2, 10, QLatin1Char('0'));
        // Only these three states are stored as a code; other products get NULL, and for "on the
        // way" a supplier order line is written below.
        const bool fixedState =
            p.state == kStateAskUs || p.state == kStateInReceipt || p.state == kStateOnOrder;
        const int registeredDaysAgo = p.isNew ? r.between(1, 30) : r.between(31, 1500);
        const int colour = r.chance(6) ? r.between(1, 3) : 0;
        const bool points = r.chance(20);

        // Sale prices 2 to 4 are 95, 90 and 110 percent of the list price, truncated before
        // lira(): a list price of 1999 gives 1899 for the second. The foreign price is written
        // only when a currency is set.
        site->add({p.code,
                   p.name,
                   p.makerCode,
                   brand.name,
                   brand.name,
                   mainCategory,
                   textOrNull(make),
                   type.subCategory,
                   type.subCategory,
                   QStringLiteral("AG%1").arg(p.altGroup + 1),
                   r.chance(30) ? QVariant(notes.at(r.below(notes.size()))) : QVariant(),
                   textOrNull(make),
                   type.unit,
                   p.minQty,
                   p.boxQty,
                   shelf,
                   lira(p.listPrice),
                   lira(p.listPrice * 95 / 100),
                   lira(p.listPrice * 90 / 100),
                   lira(p.listPrice * 110 / 100),
                   lira(p.buyPrice),
                   lira(p.buyPrice * 102 / 100),
                   p.vat,
                   p.currency,
                   p.currency ? lira(p.foreignPrice) : QVariant(0.0),
                   p.critical,
                   p.critical * 20,
                   p.equivalence,
                   r.chance(2) ? QVariant(QString(brand.prefix + QStringLiteral("-E%1").arg(i + 1)))
                               : QVariant(),
                   fixedState ? QVariant(states.at(p.state)) : QVariant(),
                   p.isNew ? u8("E") : u8("H"),
                   r.chance(1) ? QVariant(u8(warnings[r.below(3)])) : QVariant(),
                   r.chance(3) ? QVariant(notes.at(r.below(notes.size()))) : QVariant(),
                   r.chance(80) ? 10 : 5,
                   points ? r.between(1, 50) : 0,
                   points ? lira(r.between(5, 100)) : QVariant(0.0),
                   colour,
                   r.chancePerMille(998) ? 1 : 0,
                   ctx.day(-registeredDaysAgo)});
        erp->add({p.code, p.name, p.makerCode, brand.name, mainCategory, textOrNull(make),
                  type.subCategory, type.unit, lira(p.listPrice), lira(p.listPrice * 95 / 100),
                  lira(p.listPrice * 90 / 100), lira(p.listPrice * 110 / 100), lira(p.buyPrice),
                  lira(p.buyPrice * 102 / 100), p.vat, p.critical, p.critical * 20, p.currency});
        erpExtra->add({p.code, shelf, p.oemCode, textOrNull(make)});
        // rows only feeds the closing progress message; three rows per product go to the site and
        // ERP tables.
        rows += 3;

        // Warehouse balances: the main store's matches the state; others are random.
        if (p.mainBalance > 0 || r.chance(60)) {
            const int out = r.between(0, 300);
            balances->add({p.code, 1, p.mainBalance + out, out});
            ++rows;
        }
        // Stores 2 to 4 get incoming of at least out, so their net balance is between 0 and 40.
        for (int store = 2; store <= 4; ++store) {
            if (r.chance(45)) {
                const int out = r.between(0, 80);
                balances->add({p.code, store, out + r.between(0, 40), out});
                ++rows;
            }
        }
        if (p.state == kStateOnTheWay) {
            supplierOrders.addLine(p, r);
            ++rows;
        }

        if (p.vehicle >= 0) {
            const VehicleModel& own = vehicleModels()[static_cast<std::size_t>(p.vehicle)];
            vehicles->add({p.code, own.make, own.model});
            ++rows;
            // Extra vehicles must share the product's make and are not repeated, so fewer than
            // drawn may be added.
            const int extra = r.weighted({50, 35, 15});
            QSet<int> used{p.vehicle};
            for (int k = 0; k < extra; ++k) {
                const int v = r.below(static_cast<qint64>(vehicleModels().size()));
                const VehicleModel& other = vehicleModels()[static_cast<std::size_t>(v)];
                if (!used.contains(v) && other.make == own.make) {
                    used.insert(v);
                    vehicles->add({p.code, other.make, other.model});
                    ++rows;
                }
            }
            // The main OEM row is priced at 1.8 times the list price; sometimes a second, random
            // code is added at twice the list price.
            if (r.chance(60)) {
                oems->add({p.code, p.oemCode, own.make, QString(type.name + u' ' + own.model),
                           lira(p.listPrice * 18 / 10)});
                ++rows;
                if (r.chance(20)) {
                    oems->add({p.code,
                               QStringLiteral("%1-%2")
                                   .arg(r.between(10, 99))
                                   .arg(r.between(100000, 999999)),
                               own.make, QString(type.name), lira(p.listPrice * 2)});
                    ++rows;
                }
            }
        }
        if (r.chance(50)) {
            const bool available = r.chance(70);
            factory->add({p.code, available ? 1 : 0,
                          available ? u8("Fabrika stoğunda mevcut") : u8("Fabrikada tükendi"),
                          factoryUpdated});
            ++rows;
        }
        if (i == 0 || r.chance(3)) {
            // The first product always has a live campaign; an expired one ran from 120 to 5 days
            // before the base day, a live one from 30 days before to 1095 days after.
            const bool expired = i != 0 && r.chance(10);
            const int kind = r.between(1, 2);
            // Net prices at several depths of the list price: the shallow ones stay above the
            // dealers' conditions (25/10/5 leaves 64.1 %), the deep ones undercut them, so the
            // demo shows campaign lines that really are the customer's price.
            static constexpr qint64 netDepthPerMille[] = {800, 545, 600, 700};
            // The depth cycles with the product index: i = 0 takes 800, so a list price of 10000
            // gives a net price of 8000.
            const qint64 depth = netDepthPerMille[i % 4];
            campaigns->add(
                {p.code, kind, kind == 1 ? lira(p.listPrice * depth / 1000) : QVariant(0.0),
                 kind == 2 ? QVariant(QList<int>{10, 15, 20}.at(r.below(3))) : QVariant(0),
                 ctx.day(expired ? -120 : -30), ctx.day(expired ? -5 : 1095),
                 u8(campaignNames[r.below(4)])});
            ++rows;
        }
        if (r.chance(3)) {
            // The price climbs from 85 percent of the list price to the list price, each row's old
            // price being the previous new one: list 10000 gives 8500 to 9350 to 10000 with two
            // changes, 8500 to 10000 with one. The older change lies further back because k counts
            // down.
            const int changes = r.between(1, 2);
            qint64 price = p.listPrice * 85 / 100;
            for (int k = changes; k >= 1; --k) {
                const qint64 next = k == 1 ? p.listPrice : price * 110 / 100;
                priceHistory->add(
                    {p.code, ctx.day(-k * r.between(5, 60)), lira(price), lira(next)});
                price = next;
                ++rows;
            }
        }
        if (r.chance(10)) {
            information->add({p.code, QString(p.name + QStringLiteral("\nMarka: ") + brand.name +
                                              QStringLiteral("\nÜretici kodu: ") + p.makerCode +
                                              u8("\nGaranti: 2 yıl. Montaj yetkili serviste "
                                                 "yapılmalıdır."))});
            ++rows;
        }
        if (hasPicture(i)) {
            // The style depends on part type and brand, and picture() folds it into the cached
            // styles; a second picture uses the next style.
            const int style = p.partType * 7 + p.brand;
            pictures->add({p.code, QString(p.code + QStringLiteral(".png")), picture(style), 1});
            ++rows;
            if (r.chance(10)) {
                pictures->add(
                    {p.code, QString(p.code + QStringLiteral("_2.png")), picture(style + 1), 2});
                ++rows;
            }
        }
        // Progress every 50000 products and once at the end.
        if ((i + 1) % 50000 == 0 || i + 1 == total) {
            ctx.say(QStringLiteral("Ürünler: %1 / %2").arg(i + 1).arg(total));
        }
    }
    // All inserters are flushed after the loop; supplierOrders last, so its final partial order is
    // closed too.
    site->finish();
    erp->finish();
    erpExtra->finish();
    balances->finish();
    vehicles->finish();
    oems->finish();
    factory->finish();
    campaigns->finish();
    priceHistory->finish();
    information->finish();
    pictures->finish();
    supplierOrders.finish();
    ctx.say(QStringLiteral("Katalog: %1 satır").arg(rows));
    // Groups are seeded after the catalogue because their members are product codes from it.
    seedComplementaryGroups(ctx);
}

} // namespace trelvanto::site::demo
