// Closing open ERP order lines (by customer, order or brand) through the ERP's query object, and
// the balance requests: their dialog's rules, their list and their closing.
#include "db/DbError.h"
#include "site/procedures/SiteProcedures.h"
#include "waybills/BalanceRequests.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/OrderClosing.h"
#include "waybills/WaybillBuilder.h"
#include "waybills/WaybillMessages.h"
#include "waybills/WaybillsFixture.h"

namespace trelvanto::waybills_test {
namespace {

using namespace waybills;

// Closing tests on the site database: besides the fixture's stocks, SetUp adds a BOSCH stock whose
// code contains a single quote, an ERP order for kCustomer with three lines, and an earlier
// delivery of that stock on a waybill that points back at its order line.
class ClosingTest : public WaybillsSiteTest {
protected:
    void SetUp() override {
        WaybillsSiteTest::SetUp();
        // In the SQL, 'QT''1' is the escaped form of the code QT'1 used in the C++ strings below;
        // the stock goes into both stock tables.
        db->execScript(QStringLiteral(
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) VALUES ('QT''1', 'Tırnaklı', "
            "'BOSCH');"
            "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('QT''1', 'Tırnaklı');"));
        // The QT'1 line carries a second count of 2 that the other two lines omit, matching the 2
        // delivered on the waybill row inserted next.
        addErpOrder(QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
                    {ErpLine{QStringLiteral("QT'1"), 6, 2}, ErpLine{QStringLiteral("FRN-100"), 4},
                     ErpLine{QStringLiteral("YAG-200"), 5}});
        // The part delivered so far went out on a waybill that refers to the order line.
        db->exec(QStringLiteral(
            "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_GCMIK, "
            "STHAR_CARIKOD, STHAR_SIPNUM, STHAR_SIP_TURU, STRA_SIPKONT) VALUES ('QT''1', "
            "'I00000000000009', '3', 'C', 2, '120.01.001', 'A00000000000001', 'H', 1)"));
    }
    // Builds a listed ClosingRequest over rows, selecting the row of each named stock code through
    // rowOf, and runs one OrderClosing on the office connection with the fixture's fake ERP and
    // user interface.
    ClosingOutcome close(const db::RecordSet& rows, const QStringList& stocks,
                         bool requests = false, bool brand = false) {
        ClosingRequest r;
        r.listed = true;
        r.rows = rows;
        for (const QString& s : stocks)
            r.selected << rowOf(rows, s);
        r.closeRequests = requests;
        r.byBrand = brand;
        return OrderClosing(office(), *erp, props, user, ui).close(r);
    }
    // Reads STHAR_HTUR of the order line for a stock; in these tests H is an open line and K a
    // closed one. The query filters by stock code only, so it relies on each stock appearing on
    // one order line.
    QString lineState(const QString& stok) {
        return db
            ->scalar(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE STOK_KODU = :S"),
                     {{QStringLiteral("S"), stok}})
            .toString();
    }
};

TEST_P(ClosingTest, ALineWhoseCodeHasAQuoteClosesWithItsDeliveries) {
    // Lists the customer's open lines with no further filter and branch 0; all three order lines
    // are open at this point.
    const db::RecordSet rows = closingLines(office(), {Listing::ByCustomer, kCustomer, {}, 0});
    ASSERT_EQ(rows.size(), 3);
    // Queues a yes for the confirmation question that close() asks before changing anything.
    answer({true});
    EXPECT_EQ(close(rows, {QStringLiteral("QT'1")}), ClosingOutcome::Closed);
    EXPECT_EQ(ui.lastMessage(), text::closingDone());
    EXPECT_EQ(lineState(QStringLiteral("QT'1")), QStringLiteral("K"));
    // Closing also fills YEDEK17 on the closed line; only that it is no longer null is checked.
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT YEDEK17 FROM TBLSIPATRA WHERE STOK_KODU = "
                                           "'QT''1'"))
                     .isNull());
    // The waybill row that referred to the closed line must be marked K as well; the query reads
    // the table's only row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT STHAR_SIP_TURU FROM TBLSTHAR")).toString(),
              QStringLiteral("K"));
    EXPECT_EQ(lineState(QStringLiteral("FRN-100")), QStringLiteral("H"));
    // The closed line drops out of the listing: three lines become two.
    EXPECT_EQ(closingLines(office(), {Listing::ByCustomer, kCustomer, {}, 0}).size(), 2);
    // Closing must go through the ERP's query object, seen in the fake's call log.
    EXPECT_TRUE(erp->callLog().contains(QStringLiteral("QueryExecute")));
}

TEST_P(ClosingTest, TheCheckBoxClosesTheCancelRequestWithTheLine) {
    // Two cancel requests on the same order, one for each of the other two lines; addRequest
    // returns each request's key for requestState.
    const qlonglong frn = addRequest(kCustomer, QStringLiteral("A00000000000001"),
                                     QStringLiteral("FRN-100"), QStringLiteral("IPTAL"));
    const qlonglong yag = addRequest(kCustomer, QStringLiteral("A00000000000001"),
                                     QStringLiteral("YAG-200"), QStringLiteral("IPTAL"));
    answer({true});
    // Passing true for requests corresponds to the dialog's check box: the selected line's request
    // is closed along with the line.
    close(closingLines(office(), {Listing::CancelRequests, kCustomer, {}, 0}),
          {QStringLiteral("FRN-100")}, true);
    EXPECT_EQ(lineState(QStringLiteral("FRN-100")), QStringLiteral("K"));
    EXPECT_EQ(requestState(frn), QStringLiteral("K"));

    answer({true});
    // The same closing from the by-customer listing with the box off closes the line but leaves
    // its request open.
    close(closingLines(office(), {Listing::ByCustomer, kCustomer, {}, 0}),
          {QStringLiteral("YAG-200")}, false);
    EXPECT_EQ(lineState(QStringLiteral("YAG-200")), QStringLiteral("K"));
    EXPECT_EQ(requestState(yag), QStringLiteral("A")) << "without the box the request stays";
}

TEST_P(ClosingTest, RefusalsAndTheErpsFailure) {
    const db::RecordSet rows = closingLines(office(), {Listing::ByCustomer, kCustomer, {}, 0});
    // An empty set with the listing's columns stands for a dialog with nothing listed; the outcome
    // asks for focus on the first box and shows no message.
    EXPECT_EQ(close(db::RecordSet(rows.columns()), {}), ClosingOutcome::FocusFirstBox);
    // Lines are listed but none is selected, so closing is refused with selectLines; with byBrand
    // set, the refusal uses selectLinesToClose instead.
    EXPECT_EQ(close(rows, {}), ClosingOutcome::Refused);
    EXPECT_EQ(ui.lastMessage(), text::selectLines());
    EXPECT_EQ(close(rows, {}, false, true), ClosingOutcome::Refused);
    EXPECT_EQ(ui.lastMessage(), text::selectLinesToClose());
    // Queuing a no makes the confirmation fail: nothing is closed and the outcome is Declined.
    answer({false});
    EXPECT_EQ(close(rows, {QStringLiteral("FRN-100")}), ClosingOutcome::Declined);
    EXPECT_EQ(ui.questions.last(), text::confirmClosing());

    // The second statement fails on the second line: the first line stays closed.
    erp->failOn(erp::ErpCall::QueryExecute, QStringLiteral("Kilitli kayıt"), 3);
    // Two lines are selected; the injected fault stops the run partway, the line closed before the
    // fault stays closed and the other stays open.
    answer({true});
    EXPECT_EQ(close(rows, {QStringLiteral("FRN-100"), QStringLiteral("YAG-200")}),
              ClosingOutcome::Failed);
    // The ERP's own message is shown after a fixed prefix.
    EXPECT_EQ(ui.lastMessage(), QStringLiteral("Netsis Uyari Mesajı: Kilitli kayıt"));
    EXPECT_EQ(lineState(QStringLiteral("FRN-100")), QStringLiteral("K"));
    EXPECT_EQ(lineState(QStringLiteral("YAG-200")), QStringLiteral("H"));

    // Faults are cleared first so only the kernel creation fails; the outcome is then Aborted
    // rather than Failed, and the message ends with the ERP's text.
    erp->clearFaults();
    erp->failOn(erp::ErpCall::CreateKernel, QStringLiteral("yok"));
    answer({true});
    EXPECT_EQ(close(rows, {QStringLiteral("YAG-200")}), ClosingOutcome::Aborted);
    EXPECT_EQ(ui.lastMessage(), QStringLiteral("NetopenX ayarları bulunamıyor...yok"));
}

TEST_P(ClosingTest, BrandClosingListsBranchZerosLinesOfTheBrand) {
    // Branch 0's BOSCH lines: QT'1 from SetUp and FRN-100, giving two rows.
    const db::RecordSet bosch = brandClosingLines(office(), QStringLiteral("BOSCH"), 0);
    ASSERT_EQ(bosch.size(), 2);
    answer({true});
    EXPECT_EQ(close(bosch, {QStringLiteral("FRN-100"), QStringLiteral("QT'1")}, false, true),
              ClosingOutcome::Closed);
    // After both are closed the BOSCH listing is empty; one MANN line is still open on branch 0
    // and none on branch 1.
    EXPECT_EQ(brandClosingLines(office(), QStringLiteral("BOSCH"), 0).size(), 0);
    EXPECT_EQ(brandClosingLines(office(), QStringLiteral("MANN"), 0).size(), 1);
    EXPECT_EQ(brandClosingLines(office(), QStringLiteral("MANN"), 1).size(), 0);
}

// Balance-request tests need nothing beyond the site fixture; each test adds its own orders and
// requests.
class BalanceRequestsTest : public WaybillsSiteTest {};

// A plain test, without a database: it checks the rules that need no rows.
TEST(BalanceRequestRules, TheTotalCountsShipRowsAndTheTargetFollowsTheOperation) {
    std::vector<RequestLine> lines(3);
    lines[0].netTutar = 10.25;
    lines[0].islem = QStringLiteral("SEVK");
    lines[1].netTutar = 99;
    lines[1].islem = QStringLiteral("IPTAL");
    lines[2].netTutar = 1000;
    lines[2].islem = QStringLiteral("SEVK");
    // Only SEVK rows are summed: 10.25 + 1000 = 1010.25, and the IPTAL row's 99 is left out.
    EXPECT_DOUBLE_EQ(shipTotal(lines), 1010.25);
    // The total is shown with a comma as the decimal separator.
    EXPECT_EQ(text::selectionTotal(shipTotal(lines)),
              QStringLiteral("Seçilenlerin Tutarı : 1010,25"));
    EXPECT_EQ(requestTarget(QStringLiteral("SEVK")), RequestTarget::Waybill);
    EXPECT_EQ(requestTarget(QStringLiteral("IPTAL")), RequestTarget::Closing);
    // An operation that is neither SEVK nor IPTAL, such as BEKLE, maps to Nothing.
    EXPECT_EQ(requestTarget(QStringLiteral("BEKLE")), RequestTarget::Nothing);
    EXPECT_EQ(text::operationCaption(QStringLiteral("IPTAL")), QStringLiteral("İptal Et"));
}

TEST_P(BalanceRequestsTest, SavingValidatesTheFirstRowWithAnOperation) {
    user.CariKodu = kCustomer;
    user.TerninalNo = 7;
    // Makes one request line per pair of operation and explanation, numbering them from one: the
    // k-th line gets fisno ending in k and a remaining quantity of k.
    auto lines = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
        std::vector<RequestLine> out;
        int k = 0;
        for (const auto& [islem, aciklama] : rows) {
            RequestLine line;
            line.fisno = QStringLiteral("A0000000000000%1").arg(++k);
            line.stokKodu = QStringLiteral("FRN-100");
            line.kalanMiktar = k;
            line.islem = QString::fromLatin1(islem);
            line.aciklama = QString::fromUtf8(aciklama);
            out.push_back(line);
        }
        return out;
    };
    const struct {
        const char* what;
        std::vector<RequestLine> rows;
        QString message;
        bool closes;
        int saved;
    } cases[] = {
        {"no operation", lines({{"", "x"}, {"", ""}}), text::operationMissing(), false, 0},
        {"first without explanation", lines({{"", ""}, {"SEVK", " "}, {"IPTAL", "acil"}}),
         text::explanationMissing(), false, 0},
        {"second without explanation", lines({{"SEVK", "acil"}, {"IPTAL", ""}, {"", ""}}),
         QString(), true, 2},
        {"no rows", {}, QString(), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty request table and no messages, so counts and the last
        // message belong to that case alone.
        db->exec(QStringLiteral("DELETE FROM TB_SIPARISBAKIYEISLEM"));
        ui.messages.clear();
        answer({true});
        EXPECT_EQ(saveRequests(office(), user, clock, ui, c.rows), c.closes);
        EXPECT_EQ(ui.lastMessage(), c.message);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM")), c.saved);
    }
    // The last case saved nothing; one request more to look at its row.
    answer({true});
    // One SEVK line with an explanation, checked column by column: the account comes from
    // user.CariKodu, the date from the fixture's clock, the order number from the line's fisno,
    // and the terminal from user.TerninalNo.
    saveRequests(office(), user, clock, ui, lines({{"SEVK", "acil"}}));
    const db::Row row = db->query(QStringLiteral("SELECT * FROM TB_SIPARISBAKIYEISLEM")).row(0);
    EXPECT_EQ(row.text(QStringLiteral("cari_kod")), kCustomer);
    EXPECT_EQ(row.date(QStringLiteral("islem_tarih")), QDate(2026, 3, 2));
    EXPECT_EQ(row.text(QStringLiteral("siparis_no")), QStringLiteral("A00000000000001"));
    EXPECT_EQ(row.text(QStringLiteral("islem")), QStringLiteral("SEVK"));
    // A new request is saved with durum A; closing sets it to K.
    EXPECT_EQ(row.text(QStringLiteral("durum")), QStringLiteral("A"));
    EXPECT_EQ(row.text(QStringLiteral("ACIKLAMA")), QStringLiteral("acil"));
    EXPECT_EQ(row.text(QStringLiteral("KAYITID")), QStringLiteral("OFS")) << "a rep's own code";
    EXPECT_EQ(row.toInt(QStringLiteral("TERMINALNO")), 7);

    // Declining saves nothing.
    answer({false});
    // A no to the confirmation returns false and leaves the one saved row alone.
    EXPECT_FALSE(saveRequests(office(), user, clock, ui, lines({{"IPTAL", "x"}})));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM")), 1);
}

TEST_P(BalanceRequestsTest, TheOfficeListAndItsClosing) {
    // One ERP order line for the two requests to refer to.
    addErpOrder(QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
                {ErpLine{QStringLiteral("FRN-100"), 4}});
    const qlonglong open = addRequest(kCustomer, QStringLiteral("A00000000000001"),
                                      QStringLiteral("FRN-100"), QStringLiteral("SEVK"));
    const qlonglong closed = addRequest(kCustomer, QStringLiteral("A00000000000001"),
                                        QStringLiteral("FRN-100"), QStringLiteral("IPTAL"));
    // The IPTAL request is marked closed directly in the table, so only the SEVK one is still
    // open.
    db->exec(QStringLiteral("UPDATE TB_SIPARISBAKIYEISLEM SET durum = 'K' WHERE inc_key_no = :K"),
             {{QStringLiteral("K"), closed}});
    // The office's list is read through the site procedure with no parameters; it holds only open
    // requests, joined with the customer's name and the stock's name.
    const db::RecordSet list = office().call(QStringLiteral("ap_SiparisBakiyeIslemleri"), {}).rows;
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.columns(), (QStringList{"inc_key_no", "cari_kod", "cari_isim", "islem_tarih",
                                           "stok_kodu", "stok_adi", "siparis_no", "kalan_miktar",
                                           "islem", "islem_adi", "ACIKLAMA"}));
    EXPECT_EQ(list.row(0).text(QStringLiteral("islem_adi")), QStringLiteral("Sevk Et"));
    EXPECT_EQ(list.row(0).toLongLong(QStringLiteral("inc_key_no")), open);
    EXPECT_EQ(list.row(0).text(QStringLiteral("cari_isim")), QStringLiteral("Yıldız Oto"));
    EXPECT_EQ(list.row(0).text(QStringLiteral("stok_adi")), QStringLiteral("Fren Balatası Ön"));

    // No answer is queued here, so the confirmation is declined and the request stays open.
    EXPECT_FALSE(closeAllRequests(office(), user, ui, true, list)) << "declined";
    EXPECT_EQ(requestState(open), QStringLiteral("A"));
    answer({true});
    // After a yes every listed request is closed and the procedure's list comes back empty.
    EXPECT_TRUE(closeAllRequests(office(), user, ui, true, list));
    EXPECT_EQ(ui.lastMessage(), text::requestsClosed());
    EXPECT_EQ(requestState(open), QStringLiteral("K"));
    EXPECT_TRUE(office().call(QStringLiteral("ap_SiparisBakiyeIslemleri"), {}).rows.isEmpty());
}

// A customer's workstation files balance requests in its own account's name only, and even the
// office's list shows it none of another account's.
TEST_P(BalanceRequestsTest, ACustomersWorkstationFilesAndSeesOnlyItsOwnRequests) {
    // Needs PostgreSQL's roles and row-level security; on SQLite the test is skipped.
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
    // A request of another account, filed by the fixture's connection, that the customer's
    // workstation must neither see nor close.
    const qlonglong others = addRequest(kPlainCustomer, QStringLiteral("A00000000000002"),
                                        QStringLiteral("FRN-100"), QStringLiteral("SEVK"));
    // The workstation's connection under the client role, acting for kCustomer; it is opened after
    // the fixture's tables exist, so the role's rights cover them.
    db::Database& customer = clientAs({ClientIdentity::Customer, kCustomer});
    user.Plasiyermi = QStringLiteral("H");
    user.CariKodu = kCustomer;
    RequestLine line;
    line.fisno = QStringLiteral("A00000000000001");
    line.stokKodu = QStringLiteral("FRN-100");
    line.kalanMiktar = 4;
    line.islem = QStringLiteral("IPTAL");
    line.aciklama = QStringLiteral("gerek kalmadı");
    answer({true});
    // Filing in the workstation's own account succeeds, and the list it reads back holds only that
    // account's request, not the other account's.
    EXPECT_TRUE(saveRequests(customer, user, clock, ui, {line}));
    const db::RecordSet seen = customer.call(QStringLiteral("ap_SiparisBakiyeIslemleri"), {}).rows;
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.row(0).text(QStringLiteral("cari_kod")), kCustomer);

    // With the user switched to another account the database itself refuses the insert with a
    // DbError, and that account still has only the one request filed by the fixture.
    user.CariKodu = kPlainCustomer;
    answer({true});
    EXPECT_THROW(saveRequests(customer, user, clock, ui, {line}), db::DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = "
                                   ":C"),
                    {{QStringLiteral("C"), kPlainCustomer}}),
              1);
    // Closing the other account's request through the customer's connection leaves it open.
    closeBalanceRequest(customer, others, QStringLiteral("OFS"));
    EXPECT_EQ(requestState(others), QStringLiteral("A")) << "another account's request stays";
}

TEST_P(BalanceRequestsTest, TheOrderBalanceViews) {
    // The FRN-100 line has 4 ordered and 1 delivered, leaving 3; 3 × 12.345 = 37.035, shown as
    // 37.04, two decimal places.
    addErpOrder(QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
                {ErpLine{QStringLiteral("FRN-100"), 4, 1, 100, 0, 0, 12.345},
                 ErpLine{QStringLiteral("YAG-200"), 2, 2}});
    // A second order of another customer for the same stock on branch 1, so the filters below have
    // something to leave out.
    addErpOrder(QStringLiteral("A00000000000002"), kPlainCustomer, QDate(2026, 2, 3),
                {ErpLine{.stok = QStringLiteral("FRN-100"), .ordered = 9, .sube = 1}});

    // Representative P01 reads his customers' balances; the office reads everyone's.
    const db::RecordSet p01 = representative(QStringLiteral("p01"))
                                  .call(QStringLiteral("ap_PlsSiparisBakiye"),
                                        {{QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
                                         {QStringLiteral("SUBEKODU"), QVariant()}})
                                  .rows;
    // P01's call returns only the one customer of his among the two orders; the office, passing no
    // representative and no branch, gets both.
    ASSERT_EQ(p01.size(), 1);
    const db::Row row = p01.row(0);
    EXPECT_EQ(row.text(QStringLiteral("CARI_ISIM")), QStringLiteral("Yıldız Oto"));
    EXPECT_EQ(row.text(QStringLiteral("IL")), QStringLiteral("Ankara"));
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KALANMIK")), 3);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("kalantutar")), 37.04) << "to the kuruş";
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("STOK_BAKIYE")), 90);
    EXPECT_EQ(office()
                  .call(QStringLiteral("ap_PlsSiparisBakiye"),
                        {{QStringLiteral("PLASIYERKODU"), QVariant()},
                         {QStringLiteral("SUBEKODU"), QVariant()}})
                  .rows.size(),
              2);

    // Reads the customers' orders of FRN-100 for the given branch; a null QVariant passes no
    // branch filter.
    const auto byStock = [this](const QVariant& branch) {
        return office()
            .call(QStringLiteral("ap_StokMusteriSiparis"),
                  {{QStringLiteral("STOKKODU"), QStringLiteral("FRN-100")},
                   {QStringLiteral("SUBEKODU"), branch}})
            .rows;
    };
    // Branch 0 holds only kCustomer's order; its delivered quantity is the 1 from the first order
    // line, and without a branch both orders are returned.
    const db::RecordSet branch0 = byStock(0);
    ASSERT_EQ(branch0.size(), 1);
    EXPECT_EQ(branch0.row(0).text(QStringLiteral("CARI_ISIM")), QStringLiteral("Yıldız Oto"));
    EXPECT_DOUBLE_EQ(branch0.row(0).toDouble(QStringLiteral("TESLIMMIK")), 1);
    EXPECT_EQ(byStock(QVariant()).size(), 2);
}

// Runs every ClosingTest once for each backend testBackends() returns, each case named after its
// backend.
INSTANTIATE_TEST_SUITE_P(Backends, ClosingTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());
// The same for the balance-request tests; the rules test above is a plain TEST and runs only once.
INSTANTIATE_TEST_SUITE_P(Backends, BalanceRequestsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::waybills_test
