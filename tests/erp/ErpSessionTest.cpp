// The ERP session as a command runs it: the ERP user check, a company on a connection of its
// own, and every failure path of the ERP ending in the message the command shows, with the
// objects closed in the ERP's order.
#include "erp/ErpFixture.h"

namespace trelvanto::erp_test {
namespace {

// Each test builds its own ERP library over the site database set up by ErpSiteTest. The scripted
// ui and the recording output are the only things it observes: ui collects every message raised,
// and output collects every printed document.
class ErpSessionTest : public ErpSiteTest {
protected:
    // A command shaped like the order transfer: kernel, company, a drawn number, the branch's
    // condition switch, the order document, its save and its print. Errors raised while the
    // company is open come out as "Netsis Uyari Mesajı: %s".
    void transfer(ErpLibrary& library, const CompanyLogin& login = officeLogin()) {
        // The session is given the test's ui, so every message raised inside the command lands in
        // ui.messages, where messages() reads it back.
        ErpSession session(library, ui);
        // When the kernel fails, the command returns before any company call, so the 'kernel' case
        // expects the kernel's own message and a call log holding only CreateKernel.
        if (!session.openKernel()) {
            return; // the command ends silently
        }
        // The result of openCompany is ignored, so the steps below still run after a failed
        // company. The 'company' case relies on this: it expects GetFaturaNo's 'ERP şirketi
        // açılmamış' error as a second message.
        session.openCompany(login);
        try {
            // The number is drawn before KosulKontrol and the order document. A failing
            // NextNumber, or NewDocument failing on its first call, therefore ends in the 'Numara
            // Alınamadı' text, while NewDocument failing on its second call hits the order
            // document.
            const QString number = GetFaturaNo(session, QStringLiteral("A"));
            KosulKontrol(session, login.branch);
            Document& order = session.newDocument(DocumentKind::CustomerOrder);
            fillOrder(order, number, QStringLiteral("120.01.001"),
                      {{QStringLiteral("FRN-100"), 2, 250, {}, QString()},
                       {QStringLiteral("YAG-200"), 1, 80, {}, QString()}});
            // The save comes before the print, so a failure in reading BelgeNo back or in printing
            // still leaves one saved order.
            order.save();
            // In the cases below, failures of the print object or of the print end in a plain
            // 'Hata: ' message without the caution prefix, so they are not expected to reach the
            // catch below.
            SiparisBas(session, QStringLiteral("120.01.001"),
                       order.header().text(HeaderField::BelgeNo), ui);
        } catch (const ErpError& error) {
            // Only ErpError is caught here. For the text 'ERP metni' the message becomes 'Netsis
            // Uyari Mesajı: ERP metni'.
            ui.inform(MessageKind::Caution, netsisUyariMessage(error.text()));
        }
    }

    // Keeps only the texts, in the order they were raised, so the expectations ignore each
    // message's kind.
    QStringList messages() const {
        QStringList texts;
        for (const auto& message : ui.messages) {
            texts.append(message.text);
        }
        return texts;
    }

    // Counts order headers in the site database only; when the company has a database of its own,
    // this count stays 0.
    qlonglong savedOrders() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")); }

    // Shared by every session a test opens, so tests that loop over cases clear its messages
    // before each one.
    ScriptedInteraction ui;
    // Handed to FailingErp as the document output, so printed documents can be counted; the loop
    // clears it per case.
    RecordingOutput output;
};

// On a clean run there is no message, one saved order and one printed document numbered
// A00000000000001. The call log opens with CreateKernel and OpenCompany and ends with LogOff then
// Release.
TEST_P(ErpSessionTest, ACleanTransferSavesPrintsAndClosesInOrder) {
    FailingErp erp(*db, {}, &output);
    transfer(erp);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(savedOrders(), 1);
    ASSERT_EQ(output.printed.size(), 1u);
    EXPECT_EQ(output.printed.front().number, "A00000000000001");
    const QStringList log = erp.callLog();
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.first(), "CreateKernel");
    EXPECT_EQ(log.at(1), "OpenCompany");
    EXPECT_EQ(log.mid(log.size() - 2),
              QStringList({QStringLiteral("LogOff"), QStringLiteral("Release")}));
}

// Each case shows exactly one 'Netsis Hata' message and leaves no company open.
TEST_P(ErpSessionTest, TheErpUserIsChecked) {
    struct Case {
        QString user;
        QString password;
        QString message;
    };
    // 'erp.2026' differs from the seeded password only in case and is rejected, so the check is
    // case-sensitive. ESKI exists but was seeded inactive, and an empty user has its own message.
    const std::vector<Case> cases{
        {QStringLiteral("OFIS"), QStringLiteral("erp.2026"),
         QStringLiteral("Netsis Hata : Kullanıcı adı veya şifre hatalı.")},
        {QStringLiteral("MUHASEBE"), kErpPassword,
         QStringLiteral("Netsis Hata : Kullanıcı adı veya şifre hatalı.")},
        {QStringLiteral("ESKI"), kErpPassword,
         QStringLiteral("Netsis Hata : Kullanıcı pasif: ESKI")},
        {QString(), QString(), QStringLiteral("Netsis Hata : Netsis kullanıcı adı verilmemiş.")},
    };
    TableErpLibrary erp(*db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        // Cleared per case so each case's expectation holds exactly its one message.
        ui.messages.clear();
        ErpSession session(erp, ui);
        ASSERT_TRUE(session.openKernel());
        CompanyLogin login = officeLogin();
        login.erpUser = c.user;
        login.erpPassword = c.password;
        EXPECT_FALSE(session.openCompany(login));
        EXPECT_FALSE(session.hasCompany());
        EXPECT_EQ(messages(), QStringList{c.message});
    }
    // A control: after the failures, the same library still opens the company with the seeded OFIS
    // login.
    ErpSession session(erp, ui);
    ASSERT_TRUE(session.openKernel());
    EXPECT_TRUE(session.openCompany(officeLogin()));
}

// Each case plans one failing ERP call, runs the whole transfer and checks the messages, the saved
// orders, the printed documents and the closing order in the call log.
TEST_P(ErpSessionTest, EveryFailingCallEndsInTheMessageOfItsCommand) {
    const QString uyari = QStringLiteral("Netsis Uyari Mesajı: ");
    struct Case {
        const char* name;
        std::function<void(FailingErp&)> plan;
        QStringList messages;
        qlonglong saved;
        int printed;
    };
    // Every failure carries this same text, so each expected message shows how the command wraps
    // it.
    const QString text = QStringLiteral("ERP metni");
    // The third argument of failOn and failOnLine chooses which call of that kind fails:
    // NewDocument's second call is the order document, AddLine's second is the second line.
    // Failures in LogOff or Release show no message and still keep one saved and one printed
    // document.
    const std::vector<Case> cases{
        {"kernel",
         [&](FailingErp& e) { e.failOn(ErpCall::CreateKernel, text); },
         {QStringLiteral("NetopenX ayarları bulunamıyor...ERP metni")},
         0,
         0},
        {"company",
         [&](FailingErp& e) { e.failOn(ErpCall::OpenCompany, text); },
         {QStringLiteral("Netsis Hata : ERP metni"),
          uyari + QStringLiteral("Numara Alınamadı. Hata mesaji: ERP şirketi açılmamış.")},
         0,
         0},
        {"number",
         [&](FailingErp& e) { e.failOn(ErpCall::NextNumber, text); },
         {uyari + QStringLiteral("Numara Alınamadı. Hata mesaji: ERP metni")},
         0,
         0},
        {"number document",
         [&](FailingErp& e) { e.failOn(ErpCall::NewDocument, text); },
         {uyari + QStringLiteral("Numara Alınamadı. Hata mesaji: ERP metni")},
         0,
         0},
        {"query object",
         [&](FailingErp& e) { e.failOn(ErpCall::NewQuery, text); },
         {uyari + text},
         0,
         0},
        {"query open",
         [&](FailingErp& e) { e.failOn(ErpCall::QueryOpen, text); },
         {uyari + text},
         0,
         0},
        {"query field",
         [&](FailingErp& e) { e.failOn(ErpCall::QueryField, text); },
         {uyari + text},
         0,
         0},
        {"order document",
         [&](FailingErp& e) { e.failOn(ErpCall::NewDocument, text, 2); },
         {uyari + text},
         0,
         0},
        {"document setting",
         [&](FailingErp& e) { e.failOn(ErpCall::DocumentSetting, text); },
         {uyari + text},
         0,
         0},
        {"customer",
         [&](FailingErp& e) { e.failOnHeader(HeaderField::CariKod, text); },
         {uyari + text},
         0,
         0},
        {"condition switch",
         [&](FailingErp& e) { e.failOn(ErpCall::Conditions, text); },
         {uyari + text},
         0,
         0},
        {"second line",
         [&](FailingErp& e) { e.failOn(ErpCall::AddLine, text, 2); },
         {uyari + text},
         0,
         0},
        {"quantity",
         [&](FailingErp& e) { e.failOnLine(LineField::Miktar, text); },
         {uyari + text},
         0,
         0},
        {"line accessor",
         [&](FailingErp& e) { e.failOn(ErpCall::GetLine, text); },
         {uyari + text},
         0,
         0},
        {"discount",
         [&](FailingErp& e) { e.failOnLine(LineField::Isk4, text, 2); },
         {uyari + text},
         0,
         0},
        {"save", [&](FailingErp& e) { e.failOn(ErpCall::Save, text); }, {uyari + text}, 0, 0},
        {"number read back",
         [&](FailingErp& e) { e.failOnHeaderRead(HeaderField::BelgeNo, text); },
         {uyari + text},
         1,
         0},
        {"print object",
         [&](FailingErp& e) { e.failOn(ErpCall::NewPrinter, text); },
         {QStringLiteral("Hata: ERP metni")},
         1,
         0},
        {"print",
         [&](FailingErp& e) { e.failOn(ErpCall::Print, text); },
         {QStringLiteral("Hata: ERP metni")},
         1,
         0},
        {"log off", [&](FailingErp& e) { e.failOn(ErpCall::LogOff, text); }, {}, 1, 1},
        {"release", [&](FailingErp& e) { e.failOn(ErpCall::Release, text); }, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order tables are emptied before each case, so savedOrders counts only this case's
        // order.
        db->exec(QStringLiteral("DELETE FROM TBLSIPATRA"));
        db->exec(QStringLiteral("DELETE FROM TBLFATUEK"));
        db->exec(QStringLiteral("DELETE FROM TBLSIPAMAS"));
        ui.messages.clear();
        output.printed.clear();
        // A new FailingErp per case, so neither the previous plan nor its call log carries over.
        FailingErp erp(*db, {}, &output);
        c.plan(erp);
        transfer(erp);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(savedOrders(), c.saved);
        EXPECT_EQ(static_cast<int>(output.printed.size()), c.printed);
        // Closed in the ERP's order, also after the failure: the company logs off (when it
        // was opened), then the kernel is released (when it was made).
        const QStringList log = erp.callLog();
        const std::string name = c.name;
        // A failing kernel leaves nothing to close. A failing company is never logged off, but its
        // kernel is still released.
        if (name == "kernel") {
            EXPECT_EQ(log, QStringList{QStringLiteral("CreateKernel")});
        } else if (name == "company") {
            EXPECT_EQ(log.last(), "Release");
            EXPECT_FALSE(log.contains(QStringLiteral("LogOff")));
        } else {
            EXPECT_EQ(log.mid(log.size() - 2),
                      QStringList({QStringLiteral("LogOff"), QStringLiteral("Release")}));
        }
    }
}

// The library gets the site connection through a callback. While the callback returns null,
// openKernel fails with the settings message.
TEST_P(ErpSessionTest, WithoutASiteConnectionThereIsNoKernel) {
    db::Database* current = nullptr;
    TableErpLibrary erp([&current] { return current; });
    ErpSession session(erp, ui);
    EXPECT_FALSE(session.openKernel());
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral(
                  "NetopenX ayarları bulunamıyor...ERP veritabanı bağlantısı açık değil.")});
    // The callback captures current by reference, so the next openKernel of the same session sees
    // this connection and succeeds.
    current = db.get(); // signed in again
    EXPECT_TRUE(session.openKernel());
    EXPECT_TRUE(session.openCompany(officeLogin()));
}

// After close, the session throws ErpError instead of handing out new documents or queries. The
// order and header taken before close are not touched afterwards.
TEST_P(ErpSessionTest, ObjectsOfAClosedSessionCannotBeUsed) {
    TableErpLibrary erp(*db);
    ErpSession session(erp, ui);
    ASSERT_TRUE(session.openKernel());
    ASSERT_TRUE(session.openCompany(officeLogin()));
    Document& order = session.newDocument(DocumentKind::CustomerOrder);
    Header& header = order.header();
    header.set(HeaderField::CariKod, QStringLiteral("120.01.001"));
    session.close();
    EXPECT_THROW(session.newDocument(DocumentKind::CustomerOrder), ErpError);
    EXPECT_THROW(session.newQuery(), ErpError);
}

// Branch 0 was seeded 'E', 1 'H', 2 NULL, and 9 has no row; only 'E' turns conditions on.
TEST_P(ErpSessionTest, TheBranchSwitchReadsConditionsOnOnlyForE) {
    TableErpLibrary erp(*db);
    ErpSession session(erp, ui);
    ASSERT_TRUE(session.openKernel());
    ASSERT_TRUE(session.openCompany(officeLogin()));
    EXPECT_TRUE(KosulKontrol(session, 0));  // 'E'
    EXPECT_FALSE(KosulKontrol(session, 1)); // 'H'
    EXPECT_FALSE(KosulKontrol(session, 2)); // NULL
    EXPECT_FALSE(KosulKontrol(session, 9)); // no row
    Query& query = session.newQuery();
    query.open(QStringLiteral("SELECT SUBE_KODU FROM TBLSFATUPRM ORDER BY SUBE_KODU"));
    QStringList branches;
    // A do/while is used because the opened query already stands on its first row; next() moves on
    // and returns false after the last row.
    do {
        branches.append(query.fieldText(QStringLiteral("SUBE_KODU")));
    } while (query.next());
    EXPECT_EQ(branches,
              QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // An unknown field name throws rather than returning an empty text.
    EXPECT_THROW(query.fieldText(QStringLiteral("YOK")), ErpError);
    // execute returns the number of rows changed, here 1. The true result that follows shows the
    // switch is read afresh on each call.
    EXPECT_EQ(
        query.execute(QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = 'E' WHERE SUBE_KODU = :S"),
                      {{QStringLiteral("S"), 1}}),
        1);
    EXPECT_TRUE(KosulKontrol(session, 1));
}

// With companyDatabase set, the opener is called once. The order, the number counter in TBLSERINO
// and the printout then all use that connection, and nothing is written to the site database.
TEST_P(ErpSessionTest, ANamedCompanyDatabaseIsACompanyConnectionOfItsOwn) {
    auto company = openFreshDatabase(GetParam());
    site::migrate(*company);
    seedErpCards(*company);
    int opened = 0;
    FailingErp erp(
        *db,
        [&](const CompanyLogin& login) {
            EXPECT_EQ(login.companyDatabase, "TRELVANTO_ERP");
            ++opened;
            return db::Database::open(company->settings());
        },
        &output);
    CompanyLogin login = officeLogin();
    login.companyDatabase = QStringLiteral("TRELVANTO_ERP");
    transfer(erp, login);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")).toInt(), 1);
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT SON_NUMARA FROM TBLSERINO")).toInt(), 1);
    EXPECT_EQ(savedOrders(), 0) << "nothing in the site database";
    EXPECT_EQ(output.printed.size(), 1u);

    // An opener that throws DbError makes openCompany return false and shows the DbError text
    // after 'Netsis Hata : '.
    FailingErp unreachable(*db, [](const CompanyLogin&) -> std::unique_ptr<db::Database> {
        throw db::DbError(QStringLiteral("Sunucuya bağlanılamadı."));
    });
    ui.messages.clear();
    ErpSession session(unreachable, ui);
    ASSERT_TRUE(session.openKernel());
    EXPECT_FALSE(session.openCompany(login));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Netsis Hata : Sunucuya bağlanılamadı.")});
}

// Runs every session test against each backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, ErpSessionTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::erp_test
