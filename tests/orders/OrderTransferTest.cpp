// Transfer of orders into the ERP: the document field by field, the checks before it, the list
// transfer's skips, and that a failure anywhere leaves the order waiting and no document.
#include "orders/OrderTransfer.h"
#include "orders/ApprovalList.h"
#include "orders/OrderDocument.h"
#include "orders/OrderMessages.h"
#include "orders/OrdersFixture.h"

namespace trelvanto::orders_test {
namespace {

using namespace orders;
using erp::ErpCall;
using erp::HeaderField;

class OrderTransferTest : public OrdersSiteTest {
protected:
    void SetUp() override {
        OrdersSiteTest::SetUp();
        // The ERP keeps its tables in the site database: it works on the office's connection.
        erp = std::make_unique<erp::FailingErp>(office(), erp::CompanyConnector{}, &output);
    }

    // The ports only record: waybill keeps the customer codes, while the wait window and the list
    // refresh timer append their switches in call order, so a test can check when each fired.
    OrderTransfer transfer() {
        TransferPorts ports;
        ports.waybill = [this](const QString& cari) { waybills << cari; };
        ports.waitWindow = [this](bool shown) { switches << (shown ? "wait" : "nowait"); };
        ports.listRefreshTimer = [this](bool on) { switches << (on ? "timer" : "notimer"); };
        return OrderTransfer(office(), *erp, props, user, ui, clock, ports);
    }
    // A request without a valid date gets a fixed transfer date, so the document's dates are
    // predictable.
    SingleTransferResult transferOne(int no, SingleTransferRequest request = {}) {
        if (!request.tarih.isValid())
            request.tarih = QDate(2026, 2, 27);
        return transfer().transferOne(no, request);
    }
    // Takes rows from the approval list as it is now, in the order of the given numbers. Rows
    // taken this way are a snapshot that later UPDATEs do not change.
    QList<db::Row> rowsOf(const QList<int>& numbers) {
        const db::RecordSet list = loadApprovalList(office(), false);
        QList<db::Row> rows;
        for (int no : numbers)
            for (const db::Row row : list)
                if (row.toInt(QStringLiteral("siparis_no")) == no)
                    rows << row;
        return rows;
    }
    // Finds the ERP header and its extra record by the order number stored in ACIKLAMA. The join
    // matches on both number and document type, and exactly one document per order is expected.
    db::Row documentOf(int no) {
        const db::RecordSet rows =
            db->query(QStringLiteral("SELECT * FROM TBLSIPAMAS m JOIN TBLFATUEK e ON e.FATIRSNO = "
                                     "m.FATIRS_NO AND e.FKOD = m.FTIRSIP WHERE m.ACIKLAMA = :A"),
                      {{QStringLiteral("A"), QString::number(no)}});
        EXPECT_EQ(rows.size(), 1);
        return rows.row(0);
    }
    qlonglong documents() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")); }
    // Keeps only the header setters, Conditions and DocumentSetting from the ERP's call log, in
    // call order, so the order of the header steps can be compared.
    QStringList headerCalls() const {
        QStringList out;
        for (const QString& call : erp->callLog())
            if (call.startsWith(QLatin1String("SetHeader:")) ||
                call == QLatin1String("Conditions") || call == QLatin1String("DocumentSetting"))
                out << call;
        return out;
    }

    erp_test::RecordingOutput output;
    std::unique_ptr<erp::FailingErp> erp;
    QStringList waybills;
    QStringList switches;
};

// These cases show that a suffix starting "_K" is cut off, even when it leaves nothing. A plain
// underscore or a lowercase "_k" keeps the code whole.
TEST(OrderDocumentRules, ReelCodeAndNotePieces) {
    const std::vector<std::pair<const char*, const char*>> codes{
        {"ABC_K1_K2", "ABC"}, {"ABC", "ABC"}, {"_K1", ""}, {"A_B", "A_B"}, {"AB_k1", "AB_k1"}};
    for (const auto& [code, real] : codes)
        EXPECT_EQ(ReelCode(QString::fromLatin1(code)), QString::fromLatin1(real)) << code;

    // A 250-character note splits into pieces of 100, 100 and 50. An 80-character note fits in
    // acik8 and leaves the other two empty.
    const QString note = QString(100, u'a') + QString(100, u'b') + QString(50, u'c');
    const NotePieces long250 = splitOrderNote(note);
    EXPECT_EQ(long250.acik8, QString(100, u'a'));
    EXPECT_EQ(long250.acik9, QString(100, u'b'));
    EXPECT_EQ(long250.acik10, QString(50, u'c'));
    const NotePieces short80 = splitOrderNote(QString(80, u'x'));
    EXPECT_EQ(short80.acik8, QString(80, u'x'));
    EXPECT_TRUE(short80.acik9.isEmpty());
    EXPECT_TRUE(short80.acik10.isEmpty());
}

TEST_P(OrderTransferTest, SingleTransferWritesTheDocumentAndMarksTheOrder) {
    const QString note = QString(100, u'a') + QString(100, u'b') + QString(50, u'c');
    const int no = addOrder(
        {.lines =
             {{.stok = QStringLiteral("FRN-100_K1_K2"),
               .miktar = 3,
               .brut = 250,
               .isk = {10, 5, 2, 1, 0.5, 0.25},
               .kdv = 20,
               .note = QStringLiteral("acil")},
              {.stok = QStringLiteral("YAG-200"), .miktar = 2, .brut = 80, .kdv = 10, .depo = 2}},
         .plasiyermi = QStringLiteral("E"),
         .plasiyer = QStringLiteral("P07"),
         .note = note,
         .sube = 1,
         .nakliye = true,
         .nakliyeTutar = 25});
    // These props drive the header: KDV_DAHILMI, PROJE_KODU on the header and on the lines, and
    // C_YEDEK6 through the brand.
    props.KdvDahil = true;
    props.ProjeAktif = true;
    props.ProjeKodu = QStringLiteral("PRJ1");
    props.CompanyBr = QStringLiteral("melduz");
    answer({true});
    // The number is given in the box, so no number is drawn, and basim asks for the document to be
    // printed.
    const SingleTransferResult result =
        transferOne(no, {.siparisNoBox = QStringLiteral("B00000000000077"),
                         .basim = true,
                         .cevap = QStringLiteral("Sevke hazır")});
    EXPECT_EQ(result.outcome, TransferOutcome::Transferred);
    EXPECT_TRUE(result.closesWindow());
    EXPECT_EQ(result.siparisNoBox, QStringLiteral("B00000000000077"));
    EXPECT_EQ(ui.questions, QStringList{text::confirmTransfer()});
    EXPECT_EQ(ui.messages,
              (QList<ScriptedInteraction::Message>{{MessageKind::Positive, text::transferred()}}));

    const db::Row doc = documentOf(no);
    const QDate date(2026, 2, 27);
    EXPECT_EQ(doc.text(QStringLiteral("FATIRS_NO")), QStringLiteral("B00000000000077"));
    EXPECT_EQ(doc.text(QStringLiteral("CARI_KODU")), kCustomer);
    EXPECT_EQ(doc.date(QStringLiteral("TARIH")), date);
    EXPECT_EQ(doc.date(QStringLiteral("SIPARIS_TEST")), date);
    EXPECT_EQ(doc.date(QStringLiteral("FIYATTARIHI")), date);
    EXPECT_EQ(doc.dateTime(QStringLiteral("KAYITTARIHI")).date(), date);
    EXPECT_EQ(doc.text(QStringLiteral("KDV_DAHILMI")), QStringLiteral("E"));
    EXPECT_EQ(doc.text(QStringLiteral("PLA_KODU")), QStringLiteral("P01")); // the card's rep
    EXPECT_EQ(doc.text(QStringLiteral("PROJE_KODU")), QStringLiteral("PRJ1"));
    EXPECT_EQ(doc.text(QStringLiteral("C_YEDEK6")), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(doc.toDouble(QStringLiteral("FAT_ALTM1")), 25);
    EXPECT_EQ(doc.toInt(QStringLiteral("SUBE_KODU")), 1);
    EXPECT_EQ(doc.text(QStringLiteral("ACIK3")), QStringLiteral("BVAR"));
    EXPECT_EQ(doc.text(QStringLiteral("ACIK4")), QStringLiteral("KARGO"));
    EXPECT_EQ(doc.text(QStringLiteral("ACIK8")), note.mid(0, 100));
    EXPECT_EQ(doc.text(QStringLiteral("ACIK9")), note.mid(100, 100));
    EXPECT_EQ(doc.text(QStringLiteral("ACIK10")), note.mid(200));
    EXPECT_EQ(doc.text(QStringLiteral("ACIK11")), QStringLiteral("P07"));
    EXPECT_EQ(doc.text(QStringLiteral("ACIK14")), QStringLiteral("NAKLİYE YAZILACAK"));

    const db::RecordSet lines = db->query(
        QStringLiteral("SELECT * FROM TBLSIPATRA WHERE FISNO = 'B00000000000077' ORDER BY "
                       "STRA_SIPKONT"));
    ASSERT_EQ(lines.size(), 2);
    const db::Row first = lines.row(0);
    EXPECT_EQ(first.text(QStringLiteral("STOK_KODU")), QStringLiteral("FRN-100"));
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_GCMIK")), 3);
    EXPECT_EQ(first.toInt(QStringLiteral("DEPO_KODU")), 1);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_KDV")), 20);
    // Only the first line discount is written scaled down. The other five are stored as they were
    // entered.
    EXPECT_NEAR(first.toDouble(QStringLiteral("STHAR_SATISK")), 10 / 100000.0, 1e-9);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_SATISK2")), 5);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STRA_SATISK3")), 2);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STRA_SATISK4")), 1);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STRA_SATISK5")), 0.5);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STRA_SATISK6")), 0.25);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_BF")), 250);
    EXPECT_EQ(first.text(QStringLiteral("EKALAN1")), QStringLiteral("acil"));
    EXPECT_EQ(first.text(QStringLiteral("PROJE_KODU")), QStringLiteral("PRJ1"));
    // The order's customer has no condition in effect here, so the line's payment days stay 0.
    EXPECT_EQ(first.toInt(QStringLiteral("STHAR_ODEGUN")), 0);
    const db::Row second = lines.row(1);
    EXPECT_EQ(second.text(QStringLiteral("STOK_KODU")), QStringLiteral("YAG-200"));
    EXPECT_EQ(second.toInt(QStringLiteral("DEPO_KODU")), 2);
    EXPECT_DOUBLE_EQ(second.toDouble(QStringLiteral("STHAR_KDV")), 10);

    // Header steps must run in this order: the document setting, the number, customer and dates,
    // then conditions, then the remaining fields. PlasiyerKodu is set twice.
    QStringList expected{QStringLiteral("DocumentSetting")};
    for (const char* field : {"BelgeNo", "CariKod", "Tarih", "TeslimTarihi", "FiyatTarihi",
                              "KayitTarihi", "DuzeltmeTarihi", "KdvDahil"})
        expected << QStringLiteral("SetHeader:") + QString::fromLatin1(field);
    expected << QStringLiteral("Conditions");
    for (const char* field :
         {"PlasiyerKodu", "PlasiyerKodu", "Aciklama", "Acik3", "Acik4", "Acik8", "Acik9", "Acik10",
          "Acik11", "Acik14", "NakliyeTutari", "OzelKod", "ProjeKodu"})
        expected << QStringLiteral("SetHeader:") + QString::fromLatin1(field);
    EXPECT_EQ(headerCalls(), expected);

    EXPECT_EQ(orderValue(no, QStringLiteral("onaylanmis")).toString(), QStringLiteral("E"));
    EXPECT_EQ(orderValue(no, QStringLiteral("entegre")).toString(), QStringLiteral("E"));
    EXPECT_EQ(orderValue(no, QStringLiteral("entegre_no")).toString(),
              QStringLiteral("B00000000000077"));
    EXPECT_EQ(orderValue(no, QStringLiteral("aktaran")).toString(), QStringLiteral("OFIS1"));
    EXPECT_EQ(orderValue(no, QStringLiteral("siparis_yanit")).toString(),
              QStringLiteral("Sevke hazır"));
    EXPECT_FALSE(orderValue(no, QStringLiteral("onay_tarih")).isNull());
    // basim was set, so the document is printed exactly once, under its own number.
    ASSERT_EQ(output.printed.size(), 1u);
    EXPECT_EQ(output.printed[0].number, QStringLiteral("B00000000000077"));
}

TEST_P(OrderTransferTest, OrderNumberBoxMustBeEmptyOrFifteenCharacters) {
    const int no = addOrder({});
    props.SeriOtomatik = true;
    // A 14-character box makes the user fix the number before anything else: no message, no
    // question and no document.
    EXPECT_EQ(transferOne(no, {.siparisNoBox = QStringLiteral("B0000000000007")}).outcome,
              TransferOutcome::FocusOrderNumber);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(documents(), 0);

    answer({true});
    // With an empty box and SeriOtomatik on, the number is drawn from series "A": the letter and
    // then 14 digits, giving 15 characters in all.
    const SingleTransferResult drawn = transferOne(no, {.seriNo = QStringLiteral("A")});
    EXPECT_EQ(drawn.outcome, TransferOutcome::Transferred);
    EXPECT_EQ(drawn.siparisNoBox, QStringLiteral("A00000000000001"));
    EXPECT_EQ(orderValue(no, QStringLiteral("entegre_no")).toString(),
              QStringLiteral("A00000000000001"));
    EXPECT_EQ(documentOf(no).text(QStringLiteral("FATIRS_NO")), QStringLiteral("A00000000000001"));
}

TEST_P(OrderTransferTest, ChecksBeforeTheQuestionAndTheAnswer) {
    // With MuhasebeOnay on, an unapproved order and an approved one without lines are both stopped
    // with a caution before any confirmation is asked.
    props.MuhasebeOnay = true;
    const int unapproved = addOrder({});
    const int empty = addOrder({.lines = {}, .muhasebe = QStringLiteral("E")});
    const int approved = addOrder({.muhasebe = QStringLiteral("E")});
    EXPECT_EQ(transferOne(unapproved).outcome, TransferOutcome::Stopped);
    EXPECT_EQ(transferOne(empty).outcome, TransferOutcome::Stopped);
    EXPECT_EQ(ui.messages,
              (QList<ScriptedInteraction::Message>{{MessageKind::Caution, text::approvalFirst()},
                                                   {MessageKind::Caution, text::noLines()}}));
    EXPECT_TRUE(ui.questions.isEmpty());

    // Declining still closes the transfer window.
    answer({false});
    const SingleTransferResult declined = transferOne(approved);
    EXPECT_EQ(declined.outcome, TransferOutcome::Declined);
    EXPECT_TRUE(declined.closesWindow());

    // Here the order turns transferred between checks, and the confirmed transfer reports
    // NotWaiting with no document. This also closes the window.
    db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = :N"),
             {{QStringLiteral("N"), approved}});
    answer({true});
    const SingleTransferResult again = transferOne(approved);
    EXPECT_EQ(again.outcome, TransferOutcome::NotWaiting);
    EXPECT_TRUE(again.closesWindow());
    EXPECT_EQ(ui.lastMessage(), text::alreadyTransferred());
    EXPECT_EQ(documents(), 0);
}

// Conditions apply only when the branch switches them on and the customer has a condition, and
// only then is GetConditionLine called. The 45 payment days then reach both the header and the
// line.
TEST_P(OrderTransferTest, ConditionsApplyOnlyWithTheBranchSwitchAndACustomerCondition) {
    struct Case {
        int branch;
        QString customer;
        bool conditions;
    };
    // Branch 0 switches conditions on, 1 off, 2 has no value; only 120.01.001 has a condition.
    const std::vector<Case> cases{{0, kCustomer, true},
                                  {1, kCustomer, false},
                                  {2, kCustomer, false},
                                  {9, kCustomer, false},
                                  {0, kPlainCustomer, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        const int no = addOrder({.cari = c.customer, .sube = c.branch});
        const qsizetype callsBefore = erp->callLog().size();
        answer({true});
        // The box is "K" followed by the order number padded to 14 digits, which is a valid
        // 15-character number that is unique for each case.
        ASSERT_EQ(transferOne(
                      no, {.siparisNoBox = QStringLiteral("K%1").arg(no, 14, 10, QLatin1Char('0'))})
                      .outcome,
                  TransferOutcome::Transferred)
            << ui.lastMessage().toStdString();
        const db::Row doc = documentOf(no);
        // 120.01.001 pays in 45 days on its ERP card.
        EXPECT_EQ(doc.toInt(QStringLiteral("ODEMEGUNU")), c.conditions ? 45 : 0);
        EXPECT_EQ(erp->callLog().mid(callsBefore).contains(QStringLiteral("GetConditionLine")),
                  c.conditions);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT STHAR_ODEGUN FROM TBLSIPATRA WHERE FISNO = "
                                            ":F"),
                             {{QStringLiteral("F"), doc.text(QStringLiteral("FATIRS_NO"))}})
                      .toInt(),
                  c.conditions ? 45 : 0);
    }
}

TEST_P(OrderTransferTest, OnlyTheBrandMelduzSetsTheHeaderFlag) {
    // Only the exact lowercase spelling sets C_YEDEK6 to E. A capitalised spelling and another
    // brand leave it empty.
    for (const char* brand : {"melduz", "Melduz", "Kolvex"}) {
        props.CompanyBr = QString::fromLatin1(brand);
        const int no = addOrder({});
        answer({true});
        // Each case draws its number from series "M", so the box needs no value.
        props.SeriOtomatik = true;
        ASSERT_EQ(transferOne(no, {.seriNo = QStringLiteral("M")}).outcome,
                  TransferOutcome::Transferred);
        EXPECT_EQ(documentOf(no).text(QStringLiteral("C_YEDEK6")),
                  qstrcmp(brand, "melduz") == 0 ? QStringLiteral("E") : QString())
            << brand;
    }
}

// Each fault hits one step: opening the company, drawing a number, the query, a header field,
// adding a line, a line value, saving, reading the number back, and the site's own order update.
// Every case must end in Failed with a warning and leave nothing written.
TEST_P(OrderTransferTest, AFailureAtAnyStepLeavesTheOrderWaitingAndNoDocument) {
    props.SeriOtomatik = true;
    struct Fault {
        const char* name;
        std::function<void()> plan;
    };
    const std::vector<Fault> faults{
        {"company", [&] { erp->failOn(ErpCall::OpenCompany, QStringLiteral("Şirket yok")); }},
        {"number", [&] { erp->failOn(ErpCall::NextNumber, QStringLiteral("Seri dolu")); }},
        {"query", [&] { erp->failOn(ErpCall::QueryOpen, QStringLiteral("Sorgu hatası")); }},
        {"header", [&] { erp->failOnHeader(HeaderField::Acik8, QStringLiteral("Uzun")); }},
        {"line", [&] { erp->failOn(ErpCall::AddLine, QStringLiteral("Stok yok")); }},
        {"line value",
         [&] { erp->failOnLine(erp::LineField::BrutFiyat, QStringLiteral("Fiyat")); }},
        {"save", [&] { erp->failOn(ErpCall::Save, QStringLiteral("Kayıt kilitli")); }},
        {"number read",
         [&] { erp->failOnHeaderRead(HeaderField::BelgeNo, QStringLiteral("Okunamadı")); }},
        {"order update",
         [&] {
             // The trigger makes the site's write of entegre_no fail after the ERP has saved. The
             // ERP works on the same connection, so the document it saved must also be gone.
             // SQLite needs only a trigger; PostgreSQL needs a function for its trigger to call.
             if (db->backend() == db::Backend::SQLite) {
                 db->exec(QStringLiteral("CREATE TRIGGER refuse_entegre BEFORE UPDATE OF "
                                         "entegre_no ON tb_siparis BEGIN SELECT RAISE(ABORT, "
                                         "'disk full'); END"));
             } else {
                 db->exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                                         "RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql"));
                 db->exec(QStringLiteral("CREATE TRIGGER refuse_entegre BEFORE UPDATE OF "
                                         "entegre_no ON tb_siparis FOR EACH ROW EXECUTE "
                                         "FUNCTION refuse()"));
             }
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const int no = addOrder({.lines = {{}, {.stok = QStringLiteral("YAG-200")}}});
        // Faults are cleared before each plan so that only one step fails per case. Each case also
        // uses a new order, so earlier cases cannot leave state behind.
        erp->clearFaults();
        fault.plan();
        // Clearing the messages makes the last message this case's own warning.
        ui.messages.clear();
        answer({true});
        const SingleTransferResult result = transferOne(no, {.seriNo = QStringLiteral("F")});
        EXPECT_EQ(result.outcome, TransferOutcome::Failed);
        EXPECT_FALSE(result.closesWindow());
        ASSERT_FALSE(ui.messages.isEmpty());
        EXPECT_EQ(ui.messages.last().kind, MessageKind::Warning);
        EXPECT_TRUE(ui.lastMessage().startsWith(QStringLiteral("Netsis Uyari Mesajı: ")))
            << ui.lastMessage().toStdString();
        EXPECT_EQ(orderValue(no, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
        EXPECT_TRUE(orderValue(no, QStringLiteral("entegre_no")).isNull());
        EXPECT_EQ(orderValue(no, QStringLiteral("entegre")).toString(), QStringLiteral("H"));
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLFATUEK")), 0);
    }
    // No case got as far as printing.
    EXPECT_TRUE(output.printed.empty());
}

TEST_P(OrderTransferTest, NoKernelEndsSilentlyAndPrintErrorsDoNotUndoTheTransfer) {
    const int first = addOrder({});
    // If the ERP kernel cannot be created, the transfer ends as Aborted, not Failed, with the
    // kernel's own message, and the order stays waiting.
    erp->failOn(ErpCall::CreateKernel, QStringLiteral("Kayıtlı değil"));
    answer({true});
    EXPECT_EQ(transferOne(first, {.siparisNoBox = QStringLiteral("B00000000000001")}).outcome,
              TransferOutcome::Aborted);
    EXPECT_EQ(ui.lastMessage(), erp::netopenXMessage(QStringLiteral("Kayıtlı değil")));
    EXPECT_EQ(orderValue(first, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));

    erp->clearFaults();
    // The same box number is reused, since the aborted attempt saved no document. A print failure
    // only cautions: the order is still transferred and its document kept.
    erp->failOn(ErpCall::Print, QStringLiteral("Yazıcı yok"));
    answer({true});
    EXPECT_EQ(transferOne(first, {.siparisNoBox = QStringLiteral("B00000000000001"), .basim = true})
                  .outcome,
              TransferOutcome::Transferred);
    EXPECT_EQ(ui.messages.last(), (ScriptedInteraction::Message{
                                      MessageKind::Caution, QStringLiteral("Hata: Yazıcı yok")}));
    EXPECT_EQ(orderValue(first, QStringLiteral("onaylanmis")).toString(), QStringLiteral("E"));
    EXPECT_EQ(documents(), 1);
}

TEST_P(OrderTransferTest, WaybillFollowsOnlyWhenWantedAndConfirmed) {
    props.IsIrsaliye = true;
    const int yes = addOrder({});
    const int no = addOrder({});
    // Both orders have the default customer. The single recorded waybill shows that only one of
    // the two waybill questions was confirmed.
    answer({true, true, true, false});
    transferOne(yes, {.siparisNoBox = QStringLiteral("B00000000000001")});
    transferOne(no, {.siparisNoBox = QStringLiteral("B00000000000002")});
    EXPECT_EQ(waybills, QStringList{kCustomer});
    EXPECT_EQ(ui.questions.count(text::confirmWaybill()), 2);
}

TEST_P(OrderTransferTest, ListTransferSkipsLockedAndHandledOrdersAndPrintsTheRest) {
    props.SeriNo = QStringLiteral("S");
    const int first = addOrder({});
    const int locked = addOrder({.kilitli = QStringLiteral("E")});
    const int lockedLater = addOrder({});
    const int transferredLater = addOrder({});
    const int deletedLater = addOrder({});
    const int last = addOrder({.cari = kPlainCustomer});
    const QList<db::Row> rows =
        rowsOf({first, locked, lockedLater, transferredLater, deletedLater, last});
    db->exec(QStringLiteral("UPDATE tb_siparis SET kilitli = 'E' WHERE siparis_no = :N"),
             {{QStringLiteral("N"), lockedLater}});
    db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = :N"),
             {{QStringLiteral("N"), transferredLater}});
    db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'S' WHERE siparis_no = :N"),
             {{QStringLiteral("N"), deletedLater}});

    answer({true});
    const ListTransferResult result = transfer().transferList(rows);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.transferred, (QList<int>{first, last}));
    EXPECT_EQ(result.skipped, (QList<int>{locked, lockedLater, transferredLater, deletedLater}));
    EXPECT_FALSE(result.stoppedByError);
    EXPECT_TRUE(ui.messages.isEmpty());
    // The refresh timer is stopped and the wait window is shown before the run, then both are
    // reversed after it.
    EXPECT_EQ(switches, (QStringList{"notimer", "wait", "nowait", "timer"}));

    EXPECT_EQ(documents(), 2);
    // List transfer draws numbers from props.SeriNo in sequence, one for each order actually
    // transferred.
    EXPECT_EQ(documentOf(first).text(QStringLiteral("FATIRS_NO")),
              QStringLiteral("S00000000000001"));
    EXPECT_EQ(documentOf(last).text(QStringLiteral("FATIRS_NO")),
              QStringLiteral("S00000000000002"));
    // The list has no request date, so the document takes the same fixed date the detail's
    // transfer boxes show. Since no answer text is given, siparis_yanit stays empty.
    EXPECT_EQ(documentOf(last).date(QStringLiteral("TARIH")), QDate(2026, 3, 2));
    EXPECT_EQ(orderValue(last, QStringLiteral("entegre_no")).toString(),
              QStringLiteral("S00000000000002"));
    EXPECT_EQ(orderValue(last, QStringLiteral("siparis_yanit")).toString(), QString());
    for (int untouched : {locked, lockedLater})
        EXPECT_EQ(orderValue(untouched, QStringLiteral("onaylanmis")).toString(),
                  QStringLiteral("H"));
    ASSERT_EQ(output.printed.size(), 2u);
    EXPECT_EQ(output.printed[1].customerCode, kPlainCustomer);
}

TEST_P(OrderTransferTest, ListTransferStopsAtTheFirstFailureAndAsksFirst) {
    props.SeriNo = QStringLiteral("S");
    // An empty selection is refused with selectRows before any question is asked.
    EXPECT_FALSE(transfer().transferList({}).started);
    EXPECT_EQ(ui.lastMessage(), text::selectRows());
    const int a = addOrder({});
    const int b = addOrder({});
    const int c = addOrder({});
    EXPECT_FALSE(transfer().transferList(rowsOf({a, b, c})).started); // declined
    EXPECT_EQ(documents(), 0);

    // With the fault armed on the second save, a is saved, b fails and the run stops, leaving c
    // untried and still waiting.
    erp->failOn(ErpCall::Save, QStringLiteral("Kayıt kilitli"), 2);
    switches.clear();
    answer({true});
    const ListTransferResult result = transfer().transferList(rowsOf({a, b, c}));
    EXPECT_EQ(result.transferred, QList<int>{a});
    EXPECT_TRUE(result.stoppedByError);
    EXPECT_EQ(ui.lastMessage(), erp::netsisUyariMessage(QStringLiteral("Kayıt kilitli")));
    EXPECT_EQ(orderValue(b, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
    EXPECT_EQ(orderValue(c, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(switches, (QStringList{"notimer", "wait", "nowait", "timer"}));
}

// Transferring is the office's work: on a representative's workstation the ERP refuses the
// document, and the order stays waiting without one until the office transfers it.
TEST_P(OrderTransferTest, ARepresentativesWorkstationCannotWriteTheErpDocument) {
    // Skipped on SQLite, which has no roles to set apart the representative's connection.
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
    props.SeriOtomatik = true;
    const int no = addOrder({});
    // The representative's own connection and an ERP built on it try to transfer, without the
    // ports used by the office.
    db::Database& rep = representative(QStringLiteral("p01"));
    erp::FailingErp repErp(rep, erp::CompanyConnector{}, &output);
    answer({true});
    const SingleTransferResult refused =
        OrderTransfer(rep, repErp, props, user, ui, clock)
            .transferOne(no, {.tarih = QDate(2026, 2, 27), .seriNo = QStringLiteral("R")});
    // Its claim of the waiting order changes no row: only the office changes a placed order.
    EXPECT_EQ(refused.outcome, TransferOutcome::NotWaiting);
    EXPECT_EQ(orderValue(no, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
    EXPECT_TRUE(orderValue(no, QStringLiteral("entegre_no")).isNull());
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")), 0);
    // Number series rows stay empty: the refused attempt drew no number. The office's transfer
    // afterwards therefore gets the first "R" number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSERINO")), 0) << "no number used up";

    answer({true});
    EXPECT_EQ(transferOne(no, {.seriNo = QStringLiteral("R")}).outcome,
              TransferOutcome::Transferred);
    EXPECT_EQ(documentOf(no).text(QStringLiteral("FATIRS_NO")), QStringLiteral("R00000000000001"));
}

// An ERP in a database of its own cannot join the site's transaction: a document saved there
// for an order that stayed waiting (the client died before its commit) is taken over.
TEST_P(OrderTransferTest, DocumentInASeparateErpDatabaseIsNeverWrittenTwice) {
    // A separate database holds the ERP's tables and cards. TableErpLibrary opens it through its
    // own login, while the site's side stays on the office connection.
    auto erpDb = openFreshDatabase(GetParam());
    site::migrate(*erpDb);
    erp_test::seedErpCards(*erpDb);
    // The site's side runs on the office's connection; the company database is the ERP's own,
    // opened with the ERP's login.
    erp::TableErpLibrary separate(
        office(), [&](const erp::CompanyLogin&) { return db::Database::open(erpDb->settings()); });
    props.AktarimSirketi = QStringLiteral("ERPDB");
    props.SeriOtomatik = true;
    const int fresh = addOrder({});
    const int orphaned = addOrder({});
    // A document for the orphaned order is saved beforehand, with that order's number in ACIKLAMA.
    // The transfer below must adopt that document and not write a second one.
    erpDb->exec(
        QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, ACIKLAMA) "
                       "VALUES ('6', 'Z00000000000009', :C, :A)"),
        {{QStringLiteral("C"), kCustomer}, {QStringLiteral("A"), QString::number(orphaned)}});

    for (int no : {fresh, orphaned}) {
        answer({true});
        OrderTransfer t(office(), separate, props, user, ui, clock);
        EXPECT_EQ(
            t.transferOne(no, {.tarih = QDate(2026, 2, 27), .seriNo = QStringLiteral("Z")}).outcome,
            TransferOutcome::Transferred)
            << ui.lastMessage().toStdString();
    }
    EXPECT_EQ(documents(), 0); // nothing in the site's own ERP tables
    // Two documents: the fresh order's new one and the orphan's existing one. The orphan takes
    // over the earlier number Z...09, while the fresh order draws the series' first number.
    EXPECT_EQ(erpDb->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")).toInt(), 2);
    EXPECT_EQ(orderValue(orphaned, QStringLiteral("entegre_no")).toString(),
              QStringLiteral("Z00000000000009"));
    EXPECT_EQ(orderValue(fresh, QStringLiteral("entegre_no")).toString(),
              QStringLiteral("Z00000000000001"));
    EXPECT_EQ(orderValue(orphaned, QStringLiteral("onaylanmis")).toString(), QStringLiteral("E"));
}

// Each transfer test runs on every backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, OrderTransferTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::orders_test
