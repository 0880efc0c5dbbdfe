// "İrsaliye Oluştur": the checks before the question, the waybill written field by field into
// the ERP tables with its order references, the order lines it delivers leaving the open list,
// the rollback of a failure, and the prints.
#include "common/NumberFormat.h"
#include "waybills/ControlSheet.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/WaybillBuilder.h"
#include "waybills/WaybillMessages.h"
#include "waybills/WaybillsFixture.h"

namespace trelvanto::waybills_test {
namespace {

using namespace waybills;

// Records each control-sheet request as number/customer instead of printing, so the print test can
// check that the sheet was asked for the new waybill and its customer.
class RecordingPrinting : public WaybillPrinting {
public:
    void controlSheet(const QString& number, const QString& customer) override {
        sheets << number + u'/' + customer;
    }
    QStringList sheets;
};

class WaybillMakerTest : public WaybillsSiteTest {
protected:
    // Each test starts with 4 of AMR-300 in stock and two orders. A00000000000001 has 10 of
    // AMR-300 open and 3 of YAG-200 open with a NULL EKALAN1; it is passed 4711, the siparis_no of
    // the waiting rows inserted below. A00000000000002 has 3 of FRN-100 open.
    void SetUp() override {
        WaybillsSiteTest::SetUp();
        setStock(QStringLiteral("AMR-300"), 4);
        addErpOrder(QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
                    {ErpLine{QStringLiteral("AMR-300"), 10, 0, 40, 0.0001, 5, 34.2},
                     ErpLine{.stok = QStringLiteral("YAG-200"),
                             .ordered = 5,
                             .delivered = 2,
                             .brut = 80,
                             .net = 80,
                             .ekalan1 = QVariant()}},
                    QStringLiteral("4711"));
        addErpOrder(QStringLiteral("A00000000000002"), kCustomer, QDate(2026, 2, 20),
                    {ErpLine{QStringLiteral("FRN-100"), 3, 0, 100}});
        // Two waiting rows: the AMR-300 one goes once AMR-300 is delivered, and the FRN-100 one
        // shows that other rows stay.
        db->exec(QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, stok_kodu, miktar) "
                                "VALUES (4711, 'AMR-300', 10), (4711, 'FRN-100', 1)"));
    }

    // The customer's listing and the request of the window for the chosen stock codes.
    WaybillRequest request(const QStringList& stocks, Listing listing = Listing::ByCustomer) {
        // Builds the request as the window would after listing. The selected indices come from
        // rowOf, the explanations from the newest listed order's header, and fromRequests is set
        // only for the shipping-request listing.
        WaybillRequest r;
        r.listed = true;
        r.rows = waybillLines(office(), office(), {listing, kCustomer, QString(), 0});
        // A stock code not in the listing adds -1 to the selection.
        for (const QString& stok : stocks)
            r.selected << rowOf(r.rows, stok);
        r.customer = kCustomer;
        r.series = QStringLiteral("I");
        r.date = QDate(2026, 3, 2);
        r.card = customerCard(office(), kCustomer);
        r.explanations = headerExplanations(
            office(), r.rows.row(0).text(QStringLiteral("FATIRS_NO")), kCustomer);
        r.fromRequests = listing == Listing::ShipRequests;
        return r;
    }
    // Builds a fresh WaybillMaker per call over the fixture's shared office, erp, props, ui, clock
    // and printing, so props set or faults armed between calls reach the next make.
    WaybillResult make(const WaybillRequest& r) {
        return WaybillMaker(office(), *erp, props, user, ui, clock, printing).make(r);
    }
    // FTIRSIP '3' is the document type these tests count as waybills; lines and extra headers use
    // the same code in STHAR_FTIRSIP and FKOD.
    qlonglong waybills() {
        return count(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'"));
    }

    RecordingPrinting printing;
};

TEST_P(WaybillMakerTest, TheWaybillIsWrittenFieldByFieldAndItsLinesLeaveTheOpenList) {
    // With automatic series, the number comes from series I, and the first one is I00000000000001.
    props.SeriOtomatik = true;
    // Answers yes to the confirmation question that make asks.
    answer({true});
    const WaybillResult result =
        make(request({QStringLiteral("AMR-300"), QStringLiteral("YAG-200")}));
    ASSERT_EQ(result.outcome, WaybillOutcome::Saved) << ui.lastMessage().toStdString();
    EXPECT_TRUE(result.resets());
    EXPECT_EQ(result.number, QStringLiteral("I00000000000001"));
    EXPECT_EQ(ui.lastMessage(), text::waybillDone());

    const db::Row h =
        db->query(QStringLiteral("SELECT * FROM TBLFATUIRS WHERE FTIRSIP = '3'")).row(0);
    EXPECT_EQ(h.text(QStringLiteral("FATIRS_NO")), result.number);
    EXPECT_EQ(h.text(QStringLiteral("CARI_KODU")), kCustomer);
    EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate(2026, 3, 2));
    EXPECT_EQ(h.text(QStringLiteral("KDV_DAHILMI")), QStringLiteral("H"));
    EXPECT_EQ(h.dateTime(QStringLiteral("KAYITTARIHI")), clock.now());
    // Two header lines, one per selected order line.
    EXPECT_EQ(h.toInt(QStringLiteral("FATKALEM_ADEDI")), 2);
    // Branch 0 works with conditions and the customer has a condition code: the ERP takes the
    // customer's conditions.
    EXPECT_EQ(h.toInt(QStringLiteral("ODEMEGUNU")), 45);
    const db::Row ek = db->query(QStringLiteral("SELECT * FROM TBLFATUEK WHERE FKOD = '3'")).row(0);
    // All fourteen explanations come from the header of the order the request was built from.
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(ek.text(QStringLiteral("ACIK%1").arg(k)),
                  QStringLiteral("02 açıklama %1").arg(k));

    const db::RecordSet lines =
        db->query(QStringLiteral("SELECT * FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' ORDER BY SIRA"));
    ASSERT_EQ(lines.size(), 2);
    const db::Row amr = lines.row(0);
    EXPECT_EQ(amr.text(QStringLiteral("STOK_KODU")), QStringLiteral("AMR-300"));
    // 4 are carried: the 10 open are capped by the 4 in stock.
    EXPECT_DOUBLE_EQ(amr.toDouble(QStringLiteral("STHAR_GCMIK")), 4);
    EXPECT_DOUBLE_EQ(amr.toDouble(QStringLiteral("STHAR_BF")), 40);
    EXPECT_DOUBLE_EQ(amr.toDouble(QStringLiteral("STHAR_NF")), 34.2);
    EXPECT_NEAR(amr.toDouble(QStringLiteral("STHAR_SATISK")), 0.0001, 1e-12) << "rate 10";
    EXPECT_DOUBLE_EQ(amr.toDouble(QStringLiteral("STHAR_SATISK2")), 5);
    EXPECT_EQ(amr.text(QStringLiteral("STHAR_SIPNUM")), QStringLiteral("A00000000000001"));
    EXPECT_EQ(amr.toInt(QStringLiteral("STRA_SIPKONT")), 1);
    EXPECT_EQ(amr.toInt(QStringLiteral("DEPO_KODU")), 1);
    EXPECT_EQ(amr.text(QStringLiteral("EKALAN")), QStringLiteral("not"));
    // The due date is the waybill date plus the line's 30 payment days: 2 March + 30 = 1 April.
    EXPECT_EQ(amr.date(QStringLiteral("VADE_TARIHI")), QDate(2026, 4, 1));
    EXPECT_EQ(amr.toInt(QStringLiteral("STHAR_ODEGUN")), 30);
    const db::Row yag = lines.row(1);
    // YAG-200 carries its full 3 open, since its stock is enough.
    EXPECT_DOUBLE_EQ(yag.toDouble(QStringLiteral("STHAR_GCMIK")), 3);
    EXPECT_EQ(yag.toInt(QStringLiteral("STRA_SIPKONT")), 2);
    EXPECT_FALSE(yag.isNull(QStringLiteral("EKALAN"))) << "a NULL EKALAN1 sends an empty text";
    EXPECT_EQ(yag.text(QStringLiteral("EKALAN")), QString());

    // Delivered in full, YAG-200 leaves the list; AMR-300 keeps its remaining 6, now without
    // stock to deliver.
    const db::RecordSet open =
        waybillLines(office(), office(), {Listing::ByCustomer, kCustomer, {}, 0});
    EXPECT_EQ(rowOf(open, QStringLiteral("YAG-200")), -1);
    const int left = rowOf(open, QStringLiteral("AMR-300"));
    ASSERT_GE(left, 0);
    // 10 ordered minus the 4 now delivered leaves 6.
    EXPECT_DOUBLE_EQ(open.row(left).toDouble(QStringLiteral("KALANMIK")), 6);
    // The 4 in stock went on the waybill, so nothing more can be carried.
    EXPECT_DOUBLE_EQ(deliverable(open.row(left)), 0);
    // The waiting line of the delivered product is gone, the other stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp WHERE stok_kodu = "
                                   "'AMR-300'")),
              0);
    // Only the FRN-100 waiting row is left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")), 1);
}

// The waiting list is a convenience: when its lines cannot be deleted the waybill is still made
// (on PostgreSQL the failed delete must not abort the waybill's transaction).
TEST_P(WaybillMakerTest, AWaitingListThatCannotBeChangedDoesNotStopTheWaybill) {
    // Renaming the table makes the delete of waiting rows fail while everything else works.
    db->execScript(QStringLiteral("ALTER TABLE tb_siparis_temp RENAME TO tb_siparis_bekleyen"));
    props.SeriOtomatik = true;
    answer({true});
    const WaybillResult result = make(request({QStringLiteral("AMR-300")}));
    ASSERT_EQ(result.outcome, WaybillOutcome::Saved) << ui.lastMessage().toStdString();
    EXPECT_EQ(waybills(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'")), 1);
    // Both waiting rows survive under the new name, untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_bekleyen")), 2);
}

TEST_P(WaybillMakerTest, ChecksBeforeTheQuestionAndTheAnswer) {
    // Zero stock for YAG-200 feeds the nothing-in-stock case.
    setStock(QStringLiteral("YAG-200"), 0);
    // One character short of a 15-character number, which the passing case below accepts.
    const QString fourteen = QStringLiteral("I0000000000001");
    // Each case starts from a valid FRN-100 request and changes one field. The answer is no, so
    // the unchanged case ends Declined.
    const struct {
        const char* what;
        std::function<void(WaybillRequest&)> change;
        WaybillOutcome outcome;
        QString message;
    } cases[] = {
        {"empty listing", [](WaybillRequest& r) { r.rows = db::RecordSet(r.rows.columns()); },
         WaybillOutcome::FocusOrderNumber, QString()},
        {"no customer", [](WaybillRequest& r) { r.customer.clear(); },
         WaybillOutcome::FocusCustomer, QString()},
        {"14 characters", [&](WaybillRequest& r) { r.number = fourteen; },
         WaybillOutcome::FocusNumber, QString()},
        {"1 character", [](WaybillRequest& r) { r.number = QStringLiteral("I"); },
         WaybillOutcome::FocusNumber, QString()},
        {"no selection", [](WaybillRequest& r) { r.selected.clear(); }, WaybillOutcome::Refused,
         text::selectLines()},
        {"nothing in stock",
         [this](WaybillRequest& r) { r.selected = {rowOf(r.rows, QStringLiteral("YAG-200"))}; },
         WaybillOutcome::Refused, text::nothingToDeliver()},
        {"declined", [](WaybillRequest&) {}, WaybillOutcome::Declined, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared per case so that lastMessage belongs to this case; questions are
        // not cleared, and the check after the loop relies on that.
        ui.messages.clear();
        answer({false});
        WaybillRequest r = request({QStringLiteral("FRN-100")});
        c.change(r);
        EXPECT_EQ(make(r).outcome, c.outcome);
        EXPECT_EQ(ui.lastMessage(), c.message);
        EXPECT_EQ(waybills(), 0);
    }
    // The question list kept across all cases has one entry, from the declined case; every other
    // case stops before asking.
    EXPECT_EQ(ui.questions, QStringList{text::confirmWaybill()}) << "asked only when all is well";

    // A number of 15 characters goes to the ERP unchanged.
    answer({true});
    WaybillRequest r = request({QStringLiteral("FRN-100")});
    // Fifteen characters, passed on as the waybill number instead of one from the series.
    r.number = QStringLiteral("IRS000000000042");
    EXPECT_EQ(make(r).number, r.number);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = "
                                   "'IRS000000000042'")),
              1);
}

TEST_P(WaybillMakerTest, AFailureRollsEverythingBackAndTheRequestStaysOpen) {
    // A SEVK request on the AMR-300 line, whose state the failure must leave at A.
    const qlonglong request1 = addRequest(kCustomer, QStringLiteral("A00000000000001"),
                                          QStringLiteral("AMR-300"), QStringLiteral("SEVK"));
    props.SeriOtomatik = true;
    // The ERP's save reports this text, which make shows after its warning prefix.
    erp->failOn(erp::ErpCall::Save, QStringLiteral("Belge kilitli"));
    answer({true});
    const WaybillResult result = make(request({QStringLiteral("AMR-300")}, Listing::ShipRequests));
    EXPECT_EQ(result.outcome, WaybillOutcome::Failed);
    // A failure resets the window too, just as a saved waybill does.
    EXPECT_TRUE(result.resets());
    EXPECT_EQ(ui.lastMessage(), QStringLiteral("Netsis Uyari Mesajı: Belge kilitli"));
    EXPECT_EQ(waybills(), 0);
    // The request stays A and both waiting rows remain, so nothing of the failed waybill is kept.
    EXPECT_EQ(requestState(request1), QStringLiteral("A"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")), 2);
    // Release is the last ERP call even after a failed save.
    EXPECT_EQ(erp->callLog().last(), QStringLiteral("Release")) << "the ERP objects are closed";

    // Without the fault the same request closes with the waybill, by the user's rep code.
    erp->clearFaults();
    answer({true});
    EXPECT_EQ(make(request({QStringLiteral("AMR-300")}, Listing::ShipRequests)).outcome,
              WaybillOutcome::Saved);
    EXPECT_EQ(requestState(request1), QStringLiteral("K"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kapatan_kullanici FROM TB_SIPARISBAKIYEISLEM"))
                  .toString(),
              QStringLiteral("OFS"));

    // A number the series cannot give.
    erp->failOn(erp::ErpCall::NextNumber, QStringLiteral("Seri yok"), 2);
    answer({true});
    make(request({QStringLiteral("FRN-100")}));
    EXPECT_EQ(ui.lastMessage(),
              QStringLiteral("Netsis Uyari Mesajı: Fatura Kaydedilemedi. Hata mesaji: Seri yok"));
}

TEST_P(WaybillMakerTest, PrintingTheControlSheetOrTheErpsPrint) {
    props.SeriOtomatik = true;
    // With IrsaliyeOzelBasim, the control sheet goes through the printing object and the ERP
    // prints nothing.
    props.IrsaliyeOzelBasim = true;
    answer({true});
    WaybillRequest r = request({QStringLiteral("AMR-300")});
    r.print = true;
    const WaybillResult sheet = make(r);
    EXPECT_EQ(printing.sheets, QStringList{sheet.number + u'/' + kCustomer});
    EXPECT_TRUE(output.printed.empty());

    // With it switched off, printing asks the ERP for one waybill print of the new number.
    props.IrsaliyeOzelBasim = false;
    answer({true});
    r = request({QStringLiteral("FRN-100")});
    r.print = true;
    const WaybillResult erpPrint = make(r);
    ASSERT_EQ(output.printed.size(), 1u);
    EXPECT_EQ(output.printed[0].number, erpPrint.number);
    EXPECT_EQ(output.printed[0].kind, erp::DocumentKind::Waybill);

    // A print error is reported; the waybill stays.
    erp->failOn(erp::ErpCall::Print, QStringLiteral("Yazıcı yok"), 2);
    answer({true});
    r = request({QStringLiteral("YAG-200")});
    r.print = true;
    EXPECT_EQ(make(r).outcome, WaybillOutcome::Saved);
    EXPECT_EQ(ui.lastMessage(), QStringLiteral("Irsaliye Basılamadı. Hata mesaji: Yazıcı yok"));
    EXPECT_EQ(waybills(), 3);
}

TEST_P(WaybillMakerTest, TheControlSheetReadsTheWaybillBack) {
    props.SeriOtomatik = true;
    // Gives AMR-300 the shelf R-03, so the sheet's shelf order puts it last.
    db->exec(QStringLiteral("INSERT INTO TBLSTSABITEK (STOK_KODU, KULL1S) VALUES ('AMR-300', "
                            "'R-03')"));
    answer({true});
    const WaybillResult result = make(
        request({QStringLiteral("FRN-100"), QStringLiteral("AMR-300"), QStringLiteral("YAG-200")}));
    // Reads the waybill back by its number and customer; the fixed time appears in the header as
    // 09:05:07.
    const auto sheet = controlSheet(office(), result.number, kCustomer,
                                    QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), ui);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"));
    EXPECT_EQ(sheet->subtitle, QStringLiteral("Yıldız Oto Yedek Parça"));
    // Lists each order the waybill's lines came from, each preceded by one space.
    EXPECT_EQ(sheet->variables.value(QStringLiteral("SiparisNumaralari")),
              QStringLiteral(" A00000000000001 A00000000000002"));
    EXPECT_EQ(sheet->variables.value(QStringLiteral("CARI_ILILCE")),
              QStringLiteral("Yenimahalle / Ankara"));
    EXPECT_TRUE(sheet->headerLines.contains(QStringLiteral("PLASİYER   :  P01")));
    EXPECT_TRUE(sheet->headerLines.join(u'\n').contains(QStringLiteral("09:05:07")));
    ASSERT_EQ(sheet->rows.size(), 3u);
    // By shelf: YAG-200, FRN-100, AMR-300; the balance is the main store's
    // before the waybill.
    EXPECT_EQ(sheet->rows[0], (QStringList{"YAG-200", "3", "Yağ Filtresi", "", "", "50", "R-01"}));
    EXPECT_EQ(sheet->rows[1][0], QStringLiteral("FRN-100"));
    EXPECT_EQ(sheet->rows[1][5], QStringLiteral("90"));
    EXPECT_EQ(sheet->rows[2][0], QStringLiteral("AMR-300"));
    // AMR-300 carries 4, capped by its stock.
    EXPECT_EQ(sheet->rows[2][1], QStringLiteral("4"));
    EXPECT_EQ(sheet->footerLines.first(), QStringLiteral("NOTLAR:"));
    // The notes repeat the order header's explanations.
    EXPECT_TRUE(sheet->footerLines.contains(QStringLiteral("02 açıklama 4")));

    ui.messages.clear();
    // An unknown number gives no sheet and the not-found message.
    EXPECT_FALSE(controlSheet(office(), QStringLiteral("YOK"), kCustomer, clock.now(), ui));
    EXPECT_EQ(ui.lastMessage(), text::sheetNotFound());
}

INSTANTIATE_TEST_SUITE_P(Backends, WaybillMakerTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::waybills_test
