// The representatives' stored customer restriction is appended to SQL only when it is one
// condition over the customer view's columns; web links from the site open only as http(s).
#include "common/WebLink.h"
#include "customer/RepresentativeRestriction.h"

using namespace trelvanto;

namespace {

// The only column names a restriction may mention in these cases; SIFRE1 is refused because it is
// not in this set, even though the rest of that restriction is well formed.
const QSet<QString> kColumns{QStringLiteral("CARI_KOD"), QStringLiteral("PLASIYER_KODU"),
                             QStringLiteral("IL"), QStringLiteral("BAKIYE")};

TEST(RepresentativeRestriction, OneConditionOverTheViewsColumnsIsKeptAnythingElseRefused) {
    // Each case pairs a stored restriction with whether isSafeRestriction must accept it; the
    // leading AND is optional and keywords and column names pass in lower case.
    const struct {
        const char* restriction;
        // Accepted cases include a doubled quote inside a literal and a non-ASCII literal; refused
        // ones include a second statement, comments, a sub-query, unknown names and functions, an
        // unclosed quote or bracket, a trailing OR, UNION, quoted identifiers and a backslash
        // before a quote.
        bool safe;
    } cases[] = {
        {"", true},
        {"AND PLASIYER_KODU='P07'", true},
        {"AND PLASIYER_KODU = 'P01'", true},
        {"and plasiyer_kodu in ('P02','P03')", true},
        {"AND (PLASIYER_KODU='P04' OR IL='Konya') AND NOT CARI_KOD LIKE '320%'", true},
        {"AND PLASIYER_KODU IS NOT NULL AND BAKIYE BETWEEN -100 AND 2500.50", true},
        {"AND CARI_KOD NOT IN ('O''Brien')", true},
        {"AND IL <> 'İzmir'", true},
        {"PLASIYER_KODU='P07'", true},
        // statements, comments, sub-queries, functions, unknown names, broken text
        {"AND PLASIYER_KODU='P07'; DELETE FROM TB_SEPET", false},
        {"AND PLASIYER_KODU='P07' -- and the rest", false},
        {"AND PLASIYER_KODU='P07' /* */", false},
        {"AND CARI_KOD IN (SELECT CARI_KOD FROM TB_CARISABIT)", false},
        {"AND PLASIYER_KODU=current_user", false},
        {"AND pg_sleep(10) IS NULL", false},
        {"AND SIFRE1 = 'x'", false},
        {"AND PLASIYER_KODU='P07", false},
        {"AND PLASIYER_KODU='P07' OR", false},
        {"AND (PLASIYER_KODU='P07'", false},
        {"AND PLASIYER_KODU='P07' UNION SELECT 1", false},
        {"AND \"PLASIYER_KODU\"='P07'", false},
        {"AND PLASIYER_KODU='a\\' OR 1=1", false},
        {"AND", false},
        {"1=1", true},
    };
    for (const auto& c : cases) {
        // Streaming the restriction into the failure message shows which case failed.
        EXPECT_EQ(customer::isSafeRestriction(QString::fromUtf8(c.restriction), kColumns), c.safe)
            << c.restriction;
    }
}

TEST(WebLinks, OnlyHttpAndHttpsAddressesWithAHostAreWebLinks) {
    const struct {
        // HTTP in upper case is accepted, so the scheme is compared without regard to case; https
        // with no host and every other scheme are refused.
        const char* address;
        bool web;
    } cases[] = {
        {"https://odeme.example/pos?odemeno=12", true},
        {"HTTP://kargo.example/takip", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ms-settings:network", false},
        {"smb://paylasim/program.exe", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWebLink(QUrl(QString::fromUtf8(c.address))), c.web) << c.address;
}

} // namespace
