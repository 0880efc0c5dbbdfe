/*
 * Reads invoice and waybill documents back from a seeded database through readInvoiceDocument,
 * keyed by number, customer and date. It checks which movement lines each document kind selects,
 * how they are ordered and scaled, and who may open the document. It also covers the e-document
 * link, the printout and the cargo tracking address. The fixture tests run once for each backend
 * from testBackends().
 */
#include "invoices/InvoiceDetail.h"
#include "invoices/InvoicesFixture.h"

#include <QUrlQuery>

namespace trelvanto::invoices_test {
namespace {

using invoices::DocumentKey;
using invoices::readInvoiceDocument;

const QDate kDay(2026, 3, 10);

// The kind code picks the movement filter: "1" gives C/F, "2" G/F, "3" C/I and "4" G/I. Any other
// code, empty ones included, gives empty codes.
TEST(DocumentKind, decidesTheMovementFilter) {
    struct Case {
        const char* ftirsip;
        const char* gckod;
        const char* bgtip;
    };
    for (const Case& c : {Case{"1", "C", "F"}, Case{"2", "G", "F"}, Case{"3", "C", "I"},
                          Case{"4", "G", "I"}, Case{"6", "", ""}, Case{"", "", ""}}) {
        const invoices::DocumentKind kind = invoices::documentKind(QString::fromLatin1(c.ftirsip));
        EXPECT_EQ(kind.gckod, QString::fromLatin1(c.gckod)) << c.ftirsip;
        EXPECT_EQ(kind.bgtip, QString::fromLatin1(c.bgtip)) << c.ftirsip;
    }
}

// Codes without a text, such as 9, give an empty string rather than failing.
TEST(DocumentKind, typeTexts) {
    EXPECT_EQ(invoices::documentTypeText(1), QStringLiteral("Kapalı"));
    EXPECT_EQ(invoices::documentTypeText(5), QStringLiteral("Zayi İade"));
    EXPECT_EQ(invoices::documentTypeText(9), QString());
}

class InvoiceDetailTest : public InvoicesSiteTest {};

// Four movements share the number, but the waybill kind "3" filters for gckod C and bgtip I. The G
// line and the F line therefore drop out, leaving two.
TEST_P(InvoiceDetailTest, waybillListsItsOutgoingMovementsOnly) {
    const QString no = QStringLiteral("IRS000000000001");
    addHeader(QStringLiteral("3"), no, kCustomer, kDay);
    MovementSpec out;
    out.ftirsip = QStringLiteral("3");
    out.bgtip = QStringLiteral("I");
    out.stok = QStringLiteral("YAG-200");
    out.sira = 2;
    addMovement(no, kCustomer, kDay, out);
    // Added after YAG-200 but with sira 1, so it is expected first: lines come ordered by sira,
    // not by insertion.
    MovementSpec first = out;
    first.stok = QStringLiteral("FRN-100");
    first.sira = 1;
    addMovement(no, kCustomer, kDay, first);
    MovementSpec incoming = out; // a purchase waybill's line under the same number
    incoming.gckod = QStringLiteral("G");
    incoming.stok = QStringLiteral("AMR-300");
    addMovement(no, kCustomer, kDay, incoming);
    MovementSpec invoiceLine = out; // an invoice line of the same number
    invoiceLine.bgtip = QStringLiteral("F");
    invoiceLine.stok = QStringLiteral("AMR-300");
    addMovement(no, kCustomer, kDay, invoiceLine);

    const invoices::InvoiceDocument doc =
        readInvoiceDocument(customerSite(), {no, kCustomer, kDay});
    ASSERT_TRUE(doc.header.has_value());
    ASSERT_EQ(doc.lines.size(), 2);
    EXPECT_EQ(doc.lines.row(0).text(QStringLiteral("STOK_KODU")), QStringLiteral("FRN-100"));
    EXPECT_EQ(doc.lines.row(1).text(QStringLiteral("STOK_KODU")), QStringLiteral("YAG-200"));
    EXPECT_DOUBLE_EQ(doc.lines.row(0).toDouble(QStringLiteral("NETTUTAR")), 180.0);
    EXPECT_DOUBLE_EQ(doc.lines.row(0).toDouble(QStringLiteral("BRUT_TUTAR")), 200.0);
    ASSERT_EQ(doc.explanations.size(), 1);
    EXPECT_EQ(doc.explanations.row(0).text(QStringLiteral("ACIK4")), QStringLiteral("NORMAL"));
    EXPECT_DOUBLE_EQ(doc.araToplam(), 100.0);
}

// Kind "7" yields empty filter codes, which match no movement even though one was added with that
// kind. The header is still found.
TEST_P(InvoiceDetailTest, anUnknownKindSendsEmptyCodesAndListsNothing) {
    const QString no = QStringLiteral("X00000000000001");
    addHeader(QStringLiteral("7"), no, kCustomer, kDay);
    MovementSpec m;
    m.ftirsip = QStringLiteral("7");
    addMovement(no, kCustomer, kDay, m);
    const invoices::InvoiceDocument doc =
        readInvoiceDocument(customerSite(), {no, kCustomer, kDay});
    ASSERT_TRUE(doc.header.has_value());
    EXPECT_EQ(doc.lines.size(), 0);
}

// The stored first discount 0.00015 is expected back as 15, i.e. multiplied by 100000.
TEST_P(InvoiceDetailTest, firstDiscountStoredScaledDownShowsWhole) {
    const QString no = QStringLiteral("FAT000000000001");
    addHeader(QStringLiteral("1"), no, kCustomer, kDay);
    MovementSpec m;
    m.satisk = 0.00015;
    addMovement(no, kCustomer, kDay, m);
    const invoices::InvoiceDocument doc =
        readInvoiceDocument(customerSite(), {no, kCustomer, kDay});
    ASSERT_EQ(doc.lines.size(), 1);
    EXPECT_EQ(doc.lines.row(0).toDouble(QStringLiteral("ISK1")), 15.0);
}

// Date and customer are both part of the key: changing either one finds no header.
TEST_P(InvoiceDetailTest, anotherDateOrCustomerFindsNoDocument) {
    const QString no = QStringLiteral("FAT000000000001");
    addHeader(QStringLiteral("1"), no, kCustomer, kDay);
    EXPECT_FALSE(readInvoiceDocument(customerSite(), {no, kCustomer, kDay.addDays(1)}).header);
    EXPECT_FALSE(readInvoiceDocument(customerSite(), {no, kPlainCustomer, kDay}).header);
    // Another customer's workstation cannot open it even with its whole key (SQLite has no row
    // security).
    if (GetParam() == db::Backend::PostgreSQL)
        EXPECT_FALSE(
            readInvoiceDocument(customerSite(kPlainCustomer), {no, kCustomer, kDay}).header);
}

// Both documents get an e-document row, so hasEDocument is true for both. Only the sales kind "1"
// yields a link.
TEST_P(InvoiceDetailTest, eDocumentOnlyForASalesInvoice) {
    const QString sale = QStringLiteral("FAT000000000001");
    const QString purchase = QStringLiteral("ALI000000000001");
    addHeader(QStringLiteral("1"), sale, kCustomer, kDay);
    addHeader(QStringLiteral("2"), purchase, kCustomer, kDay);
    for (const QString& no : {sale, purchase}) {
        db->exec(QStringLiteral("INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES "
                                "(:NO, :C, :U, 'EFATURA')"),
                 {{QStringLiteral("NO"), no},
                  {QStringLiteral("C"), kCustomer},
                  {QStringLiteral("U"), QStringLiteral("UUID-") + no}});
    }
    const invoices::DocumentLinks links{QStringLiteral("https://ebelge.example.com/"), {}, {}};

    const invoices::InvoiceDocument saleDoc =
        readInvoiceDocument(customerSite(), {sale, kCustomer, kDay});
    EXPECT_TRUE(saleDoc.hasEDocument());
    // The link is built from the base address plus home/index, with MusteriId from the last
    // argument and uuid and Tip taken from the e-document row.
    const std::optional<QUrl> url =
        invoices::eDocumentLink(customerSite(), saleDoc, links, QStringLiteral("M-42"));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toString(), QStringLiteral("https://ebelge.example.com/home/index?MusteriId=M-42"
                                              "&uuid=UUID-FAT000000000001&Tip=EFATURA"));

    const invoices::InvoiceDocument purchaseDoc =
        readInvoiceDocument(customerSite(), {purchase, kCustomer, kDay});
    EXPECT_TRUE(purchaseDoc.hasEDocument());
    EXPECT_FALSE(
        invoices::eDocumentLink(customerSite(), purchaseDoc, links, QStringLiteral("M-42")));
}

// The header is added with amount 1234.5, which reaches the printout's YaziIle variable as "YALNIZ
// : " followed by amountInWords(1234.5).
TEST_P(InvoiceDetailTest, printoutCarriesTheAmountInWordsAndTheTotals) {
    const QString no = QStringLiteral("FAT000000000001");
    addHeader(QStringLiteral("1"), no, kCustomer, kDay, 1234.5, 205.75);
    addMovement(no, kCustomer, kDay, MovementSpec{});
    const accounts::ReportDocument report =
        invoices::invoicePrintout(readInvoiceDocument(customerSite(), {no, kCustomer, kDay}),
                                  QStringLiteral("Yıldız Oto"), QStringLiteral("Firma"));
    EXPECT_EQ(report.variables.value(QStringLiteral("YaziIle")),
              QString::fromUtf8("YALNIZ : BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR "));
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].at(0), QStringLiteral("FRN-100"));
    // The second cell holds the movement's quantity as text.
    EXPECT_EQ(report.rows[0].at(1), QStringLiteral("2"));
    EXPECT_TRUE(report.footerLines.join(u'\n').contains(QStringLiteral("GENEL TOPLAM")));
    EXPECT_TRUE(report.footerLines.join(u'\n').contains(QStringLiteral("1.234,50")));
    EXPECT_EQ(report.headerLines.at(0), QStringLiteral("Yıldız Oto"));
}

// A 15-character number sends its last six characters, "123456". "1234" is shorter than six and is
// sent whole.
TEST(CargoTracking, sendsTheLastSixCharactersOrAShortNumberWhole) {
    const auto number = [](const QString& faturaNo) {
        return QUrlQuery(invoices::cargoTrackingAddress(QStringLiteral("https://kargo.example.com"),
                                                        faturaNo, QStringLiteral("998877")))
            .queryItemValue(QStringLiteral("txtSiparisNo"));
    };
    EXPECT_EQ(number(QStringLiteral("FAT000000123456")), QStringLiteral("123456"));
    EXPECT_EQ(number(QStringLiteral("1234")), QStringLiteral("1234"));
    // The base address ends in a slash here, yet the path carries no doubled slash.
    EXPECT_EQ(invoices::cargoTrackingAddress(QStringLiteral("https://kargo.example.com/"),
                                             QStringLiteral("1234"), QStringLiteral("998877"))
                  .toString(),
              QStringLiteral("https://kargo.example.com/iactive/mngkargo_gonderitakip.asp"
                             "?txtSiparisNo=1234&musterino=998877"));
}

// Every TEST_P above runs once per backend, named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, InvoiceDetailTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::invoices_test
