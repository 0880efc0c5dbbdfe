// What the distributor publishes: top banners, footer pictures, scrolling texts, announcements
// and notices for representatives. Everything is live from a month before the base day for ten
// years, so a demo site shows it whenever it is opened.
#include "site/demo/DemoImage.h"
#include "site/demo/DemoText.h"
#include "site/demo/SeedContext.h"

namespace trelvanto::site::demo {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Days relative to the base day.
constexpr int kLiveFrom = -30;
constexpr int kLiveUntil = 3650;

} // namespace

void seedContent(SeedContext& ctx) {
    ctx.say(u8("Bannerlar, duyurular ve yürüyen yazılar yazılıyor..."));
    const QDateTime from = ctx.moment(kLiveFrom, 0);
    // 86399 seconds is the last second of the day, so the tenth year's end day is included.
    const QDateTime until = ctx.moment(kLiveUntil, 86399);
    // Brands 0 and 4 match the brand indexes used in bannerRows below.
    const QString firstBrand = brands()[0].name;
    const QString secondBrand = brands()[4].name;

    auto banners = ctx.inserter(QStringLiteral("TB_BANNER"),
                                {"KONUM", "BASLAMA_ZAMANI", "BITIS_ZAMANI", "SIRA", "RESIM",
                                 "ARAMATEXT", "MARKA", "LINK", "ISLINK"});
    struct Banner {
        const char* position;
        const char* search;
        int brand; // -1 none
        const char* link;
        const char* kind;
    };
    // Rows of kind "A" carry a search text or a brand and no link; rows of kind "W" carry only a
    // link.
    static const Banner bannerRows[] = {
        {"L", "BALATA", -1, nullptr, "A"},
        {"L", nullptr, 0, nullptr, "A"},
        {"L", nullptr, -1, "https://www.example.com/kampanyalar", "W"},
        {"R", "FİLTRE", -1, nullptr, "A"},
        {"R", nullptr, 4, nullptr, "A"},
        {"R", nullptr, -1, "https://www.example.com/yeni-urunler", "W"},
    };
    // SIRA runs 1 to 6 across both positions, and the same number varies each picture (101 to
    // 106).
    int order = 0;
    for (const Banner& b : bannerRows) {
        banners->add(
            {u8(b.position), from, until, ++order, bannerPicture(345, 152, 100 + order),
             b.search ? QVariant(u8(b.search)) : QVariant(),
             b.brand >= 0 ? QVariant(brands()[static_cast<std::size_t>(b.brand)].name) : QVariant(),
             b.link ? QVariant(u8(b.link)) : QVariant(), u8(b.kind)});
    }
    // An expired banner, which a live site no longer shows.
    banners->add({u8("L"), ctx.moment(-120, 0), ctx.moment(-60, 86399), 9,
                  bannerPicture(345, 152, 199), u8("AMORTİSÖR"), QVariant(), QVariant(), u8("A")});
    banners->finish();

    auto footer = ctx.inserter(QStringLiteral("TB_FOOTER"),
                               {"BASLAMA_ZAMANI", "BITIS_ZAMANI", "SIRA", "RESIM", "ARAMATEXT",
                                "MARKA", "LINK", "ISLINK"});
    // The three footer rows show one of each kind: brand, search text, link.
    footer->add({from, until, 1, bannerPicture(1280, 54, 301), QVariant(), firstBrand, QVariant(),
                 u8("A")});
    footer->add({from, until, 2, bannerPicture(1280, 54, 302), u8("TRİGER"), QVariant(), QVariant(),
                 u8("A")});
    footer->add({from, until, 3, bannerPicture(1280, 54, 303), QVariant(), QVariant(),
                 u8("https://www.example.com/iletisim"), u8("W")});
    footer->finish();

    auto scrolling = ctx.inserter(QStringLiteral("TB_YURUYENYAZI"),
                                  {"yazi", "sure", "BASLAMA_ZAMANI", "BITIS_ZAMANI", "HEDEF",
                                   "CARI_KOD", "PLASIYER_KODU", "SIRA"});
    scrolling->add({u8("Saat 15:00'e kadar verilen siparişler aynı gün kargoya teslim edilir."), 12,
                    from, until, u8("T"), QVariant(), QVariant(), 1});
    scrolling->add({QString(firstBrand + u8(" fren balatalarında bayilere özel %10 ek iskonto!")),
                    10, from, until, u8("M"), QVariant(), QVariant(), 2});
    scrolling->add({u8("Plasiyerler: ay sonu tahsilat listelerini cuma gününe kadar "
                       "tamamlayınız."),
                    10, from, until, u8("P"), QVariant(), QVariant(), 3});
    // Targeted at one customer code, unlike the general rows above.
    scrolling->add({u8("Sayın Yıldız Oto, vadesi gelen çekleriniz için muhasebemizi arayınız."), 8,
                    from, until, u8("M"), u8("120.01.001"), QVariant(), 4});
    scrolling->add({QString(secondBrand + u8(" ürünlerinde yeni fiyat listesi yürürlüktedir.")), 10,
                    from, until, u8("T"), QVariant(), QVariant(), 5});
    scrolling->finish();

    auto announcements =
        ctx.inserter(QStringLiteral("TB_REKLAM"),
                     {"TIP", "YERI", "ACIKLAMA", "RESIM", "BASLAMA_ZAMANI", "BITIS_ZAMANI", "HEDEF",
                      "CARI_KOD", "PLASIYER_KODU", "TERMINAL_NO", "AKTIF"});
    // The last row of this list also sets a customer code and TERMINAL_NO 1; all rows are active.
    announcements->add({u8("M"), u8("A"),
                        u8("Hoş geldiniz! Yeni yıl kampanyası kapsamında seçili ürünlerde "
                           "vade farkı uygulanmamaktadır."),
                        QVariant(), from, until, u8("T"), QVariant(), QVariant(), QVariant(), 1});
    announcements->add({u8("R"), u8("P"), QVariant(), bannerPicture(400, 250, 401), from, until,
                        u8("M"), QVariant(), QVariant(), QVariant(), 1});
    announcements->add({u8("M"), u8("P"),
                        u8("Ankara deposumuz 1 Şubat'tan itibaren cumartesi günleri de "
                           "açıktır."),
                        QVariant(), from, until, u8("M"), QVariant(), QVariant(), QVariant(), 1});
    announcements->add({u8("M"), u8("T"), u8("Bölge toplantısı: perşembe 09:30, merkez ofis."),
                        QVariant(), from, until, u8("P"), QVariant(), QVariant(), QVariant(), 1});
    announcements->add({u8("M"), u8("A"),
                        u8("Sayın müşterimiz, hesap ekstreniz e-posta adresinize "
                           "gönderilmiştir."),
                        QVariant(), from, until, u8("M"), u8("120.01.001"), QVariant(), 1, 1});
    announcements->finish();

    auto notices =
        ctx.inserter(QStringLiteral("TB_PLASIYERBILDIRIM"),
                     {"BASLIK", "ACIKLAMA", "BASLAMA_ZAMANI", "BITIS_ZAMANI", "PLASIYER_KODU"});
    // The first notice has no representative code; the second names P01.
    notices->add({u8("Yeni fiyat listesi"),
                  u8("Filtre grubunda fiyatlar güncellendi; müşterilerinize bildiriniz."), from,
                  until, QVariant()});
    notices->add({u8("Tahsilat hedefi"),
                  u8("Marmara bölgesi bu ay tahsilat hedefinin %85'ine ulaştı."), from, until,
                  u8("P01")});
    notices->finish();
}

} // namespace trelvanto::site::demo
