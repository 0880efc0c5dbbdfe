// Pictures by their stored ending, the supplier list and its first-letter jump, and the product
// web addresses.
#include "catalogue/CatalogueTestSite.h"
#include "product/ProductPictures.h"
#include "product/Suppliers.h"
#include "product/WebAddresses.h"

#include <Qt>

using namespace trelvanto;
using namespace trelvanto::catalogue_test;
using namespace trelvanto::product;

namespace {

// Checks the product data helpers on each test backend, plus a few pure functions. Stored pictures
// come back for one code, sorted by their order column, with an upper-case ending taken from the
// file name. A picture's format follows that ending exactly. Supplier brands come out unique and
// never empty, and a key code gives the character used to jump to the first matching brand. Only
// http or https addresses are turned into URLs. Each TEST_P inserts its own rows through db before
// calling a helper on customerSite(), and the suite runs once per entry of testBackends().
class ProductDataTest : public CatalogueSiteTest {};

TEST_P(ProductDataTest, PicturesComeInTheirOrderWithTheEndingOfTheStoredName) {
    // Rows are inserted out of SIRA order, and one row belongs to another code, so the test checks
    // both the sort and the filter on KOD. Mixed-case names such as 'arka.Jpg' and 'montaj.GIF'
    // show that the ending is upper-cased.
    db->exec(
        QStringLiteral(
            "INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI, SIRA) VALUES "
            "(:KOD, 'arka.Jpg', :B2, 2), (:KOD, 'resim.jpeg', :B4, 4), (:KOD, 'on.png', :B1, 1), "
            "(:KOD, 'montaj.GIF', :B3, 3), ('BAŞKA', 'x.png', :B1, 1)"),
        {{QStringLiteral("KOD"), kBlt},
         {QStringLiteral("B1"), QByteArray("one")},
         {QStringLiteral("B2"), QByteArray("two")},
         {QStringLiteral("B3"), QByteArray("three")},
         {QStringLiteral("B4"), QByteArray("four")}});
    const std::vector<StoredPicture> pictures = loadPictures(customerSite(), kBlt);
    ASSERT_EQ(pictures.size(), 4u);
    // Expected endings follow SIRA 1 to 4: 'on.png' gives PNG, 'arka.Jpg' gives JPG, 'montaj.GIF'
    // gives GIF and 'resim.jpeg' gives PEG, because only the last three characters are kept.
    const char* const endings[] = {"PNG", "JPG", "GIF", "PEG"};
    const char* const bytes[] = {"one", "two", "three", "four"};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].uzanti, QString::fromLatin1(endings[i]));
        EXPECT_EQ(pictures[i].bilgi, QByteArray(bytes[i]));
    }
    // An unknown code yields an empty vector, not an error.
    EXPECT_TRUE(loadPictures(customerSite(), QStringLiteral("YOK-1")).empty());
}

TEST(PictureFormat, FollowsTheEndingOnly) {
    // Matching is exact and case-sensitive: "png" gives None while "PNG" gives Png. "PEG" from a
    // .jpeg name gets no format, and neither does the empty ending.
    const std::pair<const char*, PictureFormat> cases[] = {
        {"BMP", PictureFormat::Bitmap}, {"JPG", PictureFormat::Jpeg}, {"PNG", PictureFormat::Png},
        {"GIF", PictureFormat::Gif},    {"PEG", PictureFormat::None}, {"png", PictureFormat::None},
        {"TIF", PictureFormat::None},   {"", PictureFormat::None}};
    for (const auto& [ending, format] : cases)
        EXPECT_EQ(pictureFormat(QString::fromLatin1(ending)), format) << ending;
    EXPECT_EQ(pictureEnding(QStringLiteral("resim.jpeg")), QStringLiteral("PEG"));
    // "a.b" is only three characters long, so the whole name comes back upper-cased, dot included.
    // The ending is a character count, not a split at the dot.
    EXPECT_EQ(pictureEnding(QStringLiteral("a.b")), QStringLiteral("A.B"));
    // Tab names and captions use the number exactly as passed in.
    EXPECT_EQ(pictureTabName(3), QStringLiteral("Page3"));
    EXPECT_EQ(pictureTabCaption(3), QStringLiteral("Resim 3"));
}

TEST_P(ProductDataTest, SupplierListHasEveryBrandOnceInOrder) {
    // Z-2 has an empty brand and Z-3 a NULL one, and neither may appear. BOSCH, ELRING and SKF are
    // not inserted here, so they must already be in the test catalogue.
    db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) VALUES "
                            "('Z-1', 'A', 'ŞAHİN'), ('Z-2', 'B', ''), ('Z-3', 'C', NULL), "
                            "('Z-4', 'D', 'MANN')"));
    const QStringList brands = supplierBrands(customerSite());
    // Brands of plain letters, in order (a letter like Ş sorts by the server's collation).
    QStringList plain;
    for (const QString& brand : brands) {
        if (brand != QStringLiteral("ŞAHİN"))
            plain << brand;
    }
    EXPECT_EQ(plain, (QStringList{"BOSCH", "ELRING", "MANN", "SKF"}));
    // Five brands means the four plain ones plus ŞAHİN; the empty and NULL brands add nothing.
    EXPECT_EQ(brands.size(), 5) << "one row per brand, no empty one";
    EXPECT_TRUE(brands.contains(QStringLiteral("ŞAHİN")));
}

TEST(SupplierJump, TheKeyCodeGivesCapitalsAndNoTurkishLetters) {
    // firstBrandStartingWith returns the index of the first brand in this list that starts with
    // the character, or -1 if none does.
    const QStringList brands{"BOSCH", "ÇELİK", "ELRING", "MANN", "SKF", "ŞAHİN", "3M"};
    // Key_M finds MANN at 3, and Key_S finds SKF at 4, ahead of ŞAHİN. Key_3 finds "3M" at 6,
    // while Space and Return match nothing.
    const struct {
        int key;
        int index;
    } cases[] = {
        {Qt::Key_M, 3},         {Qt::Key_S, 4},       {Qt::Key_3, 6},
        {Qt::Key_B, 0},         {Qt::Key_X, -1}, // no brand starts with X
        {0x015E, -1},                            // Ş: no key code reaches ŞAHİN
        {Qt::Key_Ccedilla, -1},                  // Ç neither
        {Qt::Key_Space, -1},    {Qt::Key_Return, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstBrandStartingWith(brands, keyCodeCharacter(c.key)), c.index) << c.key;
    // A letter key code gives that capital letter itself.
    EXPECT_EQ(keyCodeCharacter(Qt::Key_A), QChar(u'A'));
}

TEST_P(ProductDataTest, TheOemPriceAddressIsASiteSetting) {
    // With no row in TB_AYARLAR the address is a null QString, not a failure.
    EXPECT_EQ(oemPriceAddress(customerSite()), QString());
    // The stored value has spaces on both sides; the read-back value below shows they are trimmed.
    db->exec(QStringLiteral("INSERT INTO TB_AYARLAR (OEMFIYAT_ADRES) VALUES "
                            "(' https://oem.example/fiyat ')"));
    EXPECT_EQ(oemPriceAddress(customerSite()), QStringLiteral("https://oem.example/fiyat"));
}

TEST(WebAddresses, OnlyWebPagesOpen) {
    // Accepted addresses are trimmed, and their scheme and host are lower-cased while the path and
    // query stay as written. File URLs, drive and UNC paths, other schemes, a scheme without a
    // host, a bare word and the empty string are all refused.
    const struct {
        const char* address;
        const char* url; // nullptr: refused
    } cases[] = {
        {"https://katalog.example.com", "https://katalog.example.com"},
        {" http://k.example/a.pdf ", "http://k.example/a.pdf"},
        {"HTTPS://Katalog.example.com/a?b=1", "https://katalog.example.com/a?b=1"},
        {"file:///srv/katalog/fren.pdf", nullptr},
        {"C:\\Katalog\\fren.pdf", nullptr},
        {"\\\\sunucu\\katalog\\fren.pdf", nullptr},
        {"file:///C:/Windows/system32/cmd.exe", nullptr},
        {"C:\\Katalog\\kur.exe", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ms-settings:display", nullptr},
        {"https://", nullptr},
        {"katalog", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = openableAddress(QString::fromUtf8(c.address));
        if (c.url)
            EXPECT_EQ(url.value_or(QUrl()).toString(), QString::fromUtf8(c.url)) << c.address;
        else
            EXPECT_FALSE(url.has_value()) << c.address;
    }
    // The message trims the address, and an empty address is shown as "(boş)".
    EXPECT_EQ(refusedAddressMessage(QStringLiteral(" x:y ")),
              QStringLiteral("Adres açılamadı : x:y"));
    EXPECT_EQ(refusedAddressMessage(QString()), QStringLiteral("Adres açılamadı : (boş)"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ProductDataTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
