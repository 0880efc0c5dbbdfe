// The presence service end to end on the loopback interface: a real PresenceClient (and raw
// sockets where a misbehaving client is needed) against PresenceServer, with the rows it keeps
// in TB_ONLINEKULLANICI checked on every backend.
#include "common/PasswordDigest.h"
#include "presence/PresenceServer.h"
#include "presence/PresenceStore.h"
#include "shell/ConnectionFactory.h"
#include "shell/PresenceClient.h"
#include "shell/PresenceWatchdog.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"
#include "support/TestBackends.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace trelvanto;
using presence::PresenceServer;
using presence::PresenceStore;
using shell::PresenceClient;

namespace {

// This is only an upper bound for each wait; every wait returns as soon as its signal or condition
// arrives.
constexpr int kWaitMs = 5000;

// The fixed clock starts here, so UTIME and SON_ZAMAN can be compared exactly against this value
// and its offsets.
const QDateTime kStart(QDate(2024, 3, 1), QTime(9, 30, 0));

// Runs once per backend from testBackends. Each test gets a migrated site database, a
// PresenceStore on its settings and a server listening on loopback with the fixed clock.
class PresenceServiceTest : public BackendTest {
protected:
    // The site procedures are registered so that ap_LoginKontrol can be called in
    // TheTokenOfASignInAnnouncesItsWorkstation.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    void SetUp() override {
        BackendTest::SetUp();
        // Migration runs before the store is built because the store and the tests read and write
        // TB_ONLINEKULLANICI, TB_OTURUMANAHTAR and TB_CARISABIT.
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        store = std::make_unique<PresenceStore>(db->settings());
        server = std::make_unique<PresenceServer>(*store, clock);
        // Port 0 lets the system pick a free port, which the tests read back through
        // server->port().
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0))
            << server->errorString().toStdString();
    }
    void TearDown() override {
        // The server is destroyed before the store because it was built on *store.
        server.reset();
        store.reset();
        BackendTest::TearDown();
    }

    // Every insert into TB_ONLINEKULLANICI fails while this is in place.
    void refuseInserts(bool on) {
        // SQLite and PostgreSQL need different trigger syntax: SQLite aborts inside the trigger
        // body, PostgreSQL needs a plpgsql function. Calls must alternate true and false, since a
        // second create of refuse_insert would find it already there.
        const bool sqlite = db->backend() == db::Backend::SQLite;
        if (!on) {
            db->exec(sqlite ? QStringLiteral("DROP TRIGGER refuse_insert")
                            : QStringLiteral("DROP TRIGGER refuse_insert ON TB_ONLINEKULLANICI"));
        } else if (sqlite) {
            db->exec(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON "
                                    "TB_ONLINEKULLANICI BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                    "END"));
        } else {
            // The function is created with OR REPLACE and never dropped, so later calls reuse it;
            // only the trigger is added and removed.
            db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ "
                                    "BEGIN RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql"));
            db->exec(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON "
                                    "TB_ONLINEKULLANICI FOR EACH ROW EXECUTE FUNCTION refuse()"));
        }
    }

    // The identity line as a signed-in workstation sends it: with a token the site issued for its
    // code and terminal (as the sign-in does).
    QString signedIn(const QString& identity) {
        // The identity is parsed only to get the code and terminal that the token row needs.
        const std::optional<presence::Identity> parsed = presence::parseIdentity(identity);
        if (!parsed) {
            ADD_FAILURE() << "not an identity: " << identity.toStdString();
            return identity;
        }
        // A random 64-bit number in hex, padded to 16 digits and repeated three times, gives 48
        // lowercase hex characters; for example 0x1f gives "000000000000001f" three times over.
        const QString token =
            QString::fromLatin1(QByteArray::number(QRandomGenerator::global()->generate64(), 16)
                                    .rightJustified(16, '0')
                                    .repeated(3));
        // The token is stored with the code and terminal it was issued for, which is what the
        // server checks before writing an identity.
        db->exec(QStringLiteral("INSERT INTO TB_OTURUMANAHTAR (ANAHTAR, KOD, TERMINAL) VALUES "
                                "(:A, :K, :T)"),
                 {{QStringLiteral("A"), token},
                  {QStringLiteral("K"), parsed->code},
                  {QStringLiteral("T"), parsed->terminal}});
        // The token follows the identity after one blank, the same form the sign-in produces.
        return identity + u' ' + token;
    }

    db::RecordSet rows() {
        // Ordering by INCKEYNO puts rows in insert order, so row(0) and row(1) follow the order in
        // which identities were written.
        return db->query(QStringLiteral("SELECT * FROM TB_ONLINEKULLANICI ORDER BY INCKEYNO"));
    }
    int rowCount() { return rows().size(); }

    // The clock moves only through advanceSeconds, so times written by the server are known
    // exactly.
    FixedClock clock{kStart};
    std::unique_ptr<PresenceStore> store;
    std::unique_ptr<PresenceServer> server;
};

TEST_P(PresenceServiceTest, ASessionIsAnnouncedKeptAliveAndRemovedWhenTheClientLeaves) {
    const QString identity =
        shell::applicationName(QStringLiteral("120.01.005"), 2, shell::versionText(3, 4, 0, 17));
    PresenceClient client;
    // Spies are made before the client announces itself so that no signal is missed.
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    QSignalSpy alive(server.get(), &PresenceServer::keepAliveRecorded);
    QSignalSpy closed(server.get(), &PresenceServer::sessionClosed);
    client.setTarget(QStringLiteral("127.0.0.1"), signedIn(identity), server->port());
    // AppUserKontrol connects and sends the signed-in line; the server then writes one row.
    client.AppUserKontrol();
    ASSERT_TRUE(opened.wait(kWaitMs));
    EXPECT_TRUE(client.isConnected());

    db::RecordSet r = rows();
    ASSERT_EQ(r.size(), 1);
    db::Row row = r.row(0);
    EXPECT_EQ(row.text(QStringLiteral("KULLANICI_KODU")), "120.01.005");
    EXPECT_EQ(row.toInt(QStringLiteral("UTERM")), 2);
    EXPECT_EQ(row.text(QStringLiteral("UVERSIYON")), "3.4.0.17");
    EXPECT_EQ(row.text(QStringLiteral("UIP")), "127.0.0.1");
    // UYGULAMA_ADI holds the identity alone, without the token that followed it on the line.
    EXPECT_EQ(row.text(QStringLiteral("UYGULAMA_ADI")), identity);
    EXPECT_EQ(row.dateTime(QStringLiteral("UTIME")), kStart);
    EXPECT_EQ(row.dateTime(QStringLiteral("SON_ZAMAN")), kStart);

    // Two keep-alives a minute apart move SON_ZAMAN to kStart plus 120 seconds, while UTIME keeps
    // the start.
    for (int minute = 1; minute <= 2; ++minute) {
        clock.advanceSeconds(60);
        client.keepAlive();
        // Each keep-alive is awaited before the clock moves again, so each one is recorded at its
        // own minute.
        ASSERT_TRUE(alive.wait(kWaitMs)) << minute;
    }
    row = rows().row(0);
    EXPECT_EQ(row.dateTime(QStringLiteral("UTIME")), kStart) << "the start stays";
    EXPECT_EQ(row.dateTime(QStringLiteral("SON_ZAMAN")), kStart.addSecs(120));

    // Closing the connection ends the session: its row is deleted and the server counts no
    // sessions.
    client.disconnectFromServer();
    ASSERT_TRUE(closed.wait(kWaitMs));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(server->sessionCount(), 0);
}

// The same code on terminals 1 and 2 gives two sessions and two rows.
TEST_P(PresenceServiceTest, TwoWorkstationsAreTwoSessions) {
    PresenceClient first;
    PresenceClient second;
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    first.setTarget(QStringLiteral("127.0.0.1"), signedIn(QStringLiteral("C1.t1.v1.0.0.1")),
                    server->port());
    second.setTarget(QStringLiteral("127.0.0.1"), signedIn(QStringLiteral("C1.t2.v1.0.0.1")),
                     server->port());
    first.AppUserKontrol();
    second.AppUserKontrol();
    // Both sessions may open during a single wait, so the test waits for the count instead of
    // calling wait twice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, kWaitMs));
    const db::RecordSet r = rows();
    ASSERT_EQ(r.size(), 2);
    // The two clients may be written in either order, so the terminals are sorted before
    // comparison.
    QList<int> terminals{r.row(0).toInt(QStringLiteral("UTERM")),
                         r.row(1).toInt(QStringLiteral("UTERM"))};
    std::sort(terminals.begin(), terminals.end());
    EXPECT_EQ(terminals, (QList<int>{1, 2}));
}

TEST_P(PresenceServiceTest, AKeepAliveWithoutConnectionConnectsAgainAndErrorsStaySilent) {
    // Listening on port 0 and closing again yields a port where nothing listens.
    QTcpServer closedServer;
    ASSERT_TRUE(closedServer.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = closedServer.serverPort();
    closedServer.close();

    PresenceClient client;
    // The line carries no token because this connection is refused before it reaches any server.
    client.setTarget(QStringLiteral("127.0.0.1"), QStringLiteral("P01.t1.v1.0.0.1"), closedPort);
    client.keepAlive(); // refused: swallowed
    // The refused connect is given 200 ms to fail; the client stays unconnected and reports
    // nothing.
    QTest::qWait(200);
    EXPECT_FALSE(client.isConnected());

    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    // Now the target is the real server, with a token issued for P01 on terminal 1.
    client.setTarget(QStringLiteral("127.0.0.1"), signedIn(QStringLiteral("P01.t1.v1.0.0.1")),
                     server->port());
    client.keepAlive(); // not connected: announces itself again
    ASSERT_TRUE(opened.wait(kWaitMs));
    EXPECT_EQ(rowCount(), 1);

    // The service goes away: the next tick finds no connection and tries again, silently.
    QSignalSpy sent(&client, &PresenceClient::lineSent);
    // Destroying the server closes its connections; the client sees this as a disconnect.
    server.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.isConnected(); }, kWaitMs));
    // The keep-alive finds no connection and tries to connect again; with nothing listening, no
    // line is sent and lineSent stays at zero.
    client.keepAlive();
    QTest::qWait(200);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(sent.size(), 0);
}

// Shows, over a raw socket, that lines which are not identities write nothing, that a CRLF ending
// still reads as an identity, and that a line longer than the limit closes the connection and
// removes the row.
TEST_P(PresenceServiceTest, StrangeLinesAreIgnoredAndAnEndlessLineDropsTheClient) {
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    QSignalSpy closed(server.get(), &PresenceServer::sessionClosed);
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(raw.waitForConnected(kWaitMs));

    // These are three lines, one of them empty and one holding SQL text; none of them is an
    // identity, so no row appears.
    raw.write("merhaba\n\r\nSELECT 1;\n");
    raw.flush();
    QTest::qWait(200);
    EXPECT_EQ(rowCount(), 0) << "no identity yet: nothing is written";

    // The line ends in "\r\n" and still gives the code C7.
    raw.write((signedIn(QStringLiteral("C7.t4.v2.0.0.0")) + QStringLiteral("\r\n")).toUtf8());
    ASSERT_TRUE(opened.wait(kWaitMs));
    EXPECT_EQ(rows().row(0).text(QStringLiteral("KULLANICI_KODU")), "C7");

    // The bytes carry no newline and exceed MaxLineLength by 50, so the pending line alone is too
    // long.
    raw.write(QByteArray(presence::MaxLineLength + 50, 'x'));
    ASSERT_TRUE(closed.wait(kWaitMs));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return raw.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    // The socket has nothing to read once it has closed, because the server never wrote to it.
    EXPECT_EQ(raw.bytesAvailable(), 0) << "the service never sends anything";
}

TEST_P(PresenceServiceTest, KeepAlivesBeforeAnIdentityAndConnectionsBeyondTheLimitAreDropped) {
    QTcpSocket pinger;
    pinger.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(pinger.waitForConnected(kWaitMs));
    // The test waits until the server has counted the connection, so the drop to zero that follows
    // is caused by the keep-alive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->sessionCount() == 1; }, kWaitMs));
    // A keep-alive before any identity closes the connection.
    pinger.write("PNG\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pinger.state() == QAbstractSocket::UnconnectedState; },
                                kWaitMs));
    EXPECT_EQ(server->sessionCount(), 0);

    // With a limit of 2 all three sockets still connect at the TCP level, but the server closes
    // the third one at once.
    server->setMaxConnections(2);
    QTcpSocket sockets[3];
    for (QTcpSocket& socket : sockets) {
        socket.connectToHost(QHostAddress::LocalHost, server->port());
        ASSERT_TRUE(socket.waitForConnected(kWaitMs));
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sockets[2].state() == QAbstractSocket::UnconnectedState; }, kWaitMs))
        << "the third connection is closed as it arrives";
    EXPECT_EQ(server->sessionCount(), 2);
    EXPECT_EQ(sockets[0].state(), QAbstractSocket::ConnectedState);
    // No socket sent an identity, so no row is written.
    EXPECT_EQ(rowCount(), 0);
}

TEST_P(PresenceServiceTest, ASilentClientIsDroppedAfterTheIdleLimit) {
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    QSignalSpy closed(server.get(), &PresenceServer::sessionClosed);
    PresenceClient client;
    client.setTarget(QStringLiteral("127.0.0.1"), signedIn(QStringLiteral("C9.t1.v1.0.0.1")),
                     server->port());
    client.AppUserKontrol();
    ASSERT_TRUE(opened.wait(kWaitMs));

    // The limit is lowered only after the session has opened, so the open cannot race the sweep.
    server->setIdleLimitMs(100);
    // One second on the fixed clock is past the 100 ms limit, so the next sweep closes the session
    // and deletes its row.
    clock.advanceSeconds(1); // the last line is now older than the limit
    ASSERT_TRUE(closed.wait(kWaitMs));
    EXPECT_EQ(rowCount(), 0);
}

TEST_P(PresenceServiceTest, StartingTheServiceClearsRowsOfAnEarlierRun) {
    db->exec(QStringLiteral("INSERT INTO TB_ONLINEKULLANICI (KULLANICI_KODU, UTERM) VALUES "
                            "('ESKI', 1)"));
    // clearAll removes a row left by an earlier run, here inserted by hand.
    store->clearAll();
    EXPECT_EQ(rowCount(), 0);
}

TEST_P(PresenceServiceTest, AReopenedSiteConnectionAnnouncesThePresenceAgain) {
    PresenceClient client;
    client.setTarget(QStringLiteral("127.0.0.1"), signedIn(QStringLiteral("P01.t1.v1.0.0.1")),
                     server->port());
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    // The site connection starts empty; BaglantiKontrol fills it in.
    std::unique_ptr<db::Database> site;
    ScriptedInteraction ui;

    // The connection check opens the site connection and, because the client is not connected,
    // makes it announce itself.
    ASSERT_TRUE(shell::BaglantiKontrol(site, db->settings(), ui, &client));

    // No message reaches the user on this path.
    EXPECT_TRUE(ui.messages.isEmpty());
    ASSERT_NE(site, nullptr);
    // A query on the opened connection works; TB_AYARLAR is empty in this fixture.
    EXPECT_EQ(site->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AYARLAR")).toInt(), 0);
    ASSERT_TRUE(opened.wait(kWaitMs)) << "the client was not connected: it announces itself";
    EXPECT_EQ(rowCount(), 1);

    // Already connected: the session is left as it is.
    ASSERT_TRUE(shell::BaglantiKontrol(site, db->settings(), ui, &client));
    // The 200 ms give a second announcement time to arrive; none does, and the row count stays at
    // 1.
    QTest::qWait(200);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(rowCount(), 1);
}

// Shows that an identity is written later when its first write fails: by the next keep-alive, or
// by the sweep for a client that stays silent, and never twice.
TEST_P(PresenceServiceTest, AnIdentityWhoseWriteFailedIsWrittenOnceLater) {
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    QSignalSpy alive(server.get(), &PresenceServer::keepAliveRecorded);
    QTcpSocket pinging;
    QTcpSocket quiet;
    // Both sockets connect before any trigger is in place.
    for (QTcpSocket* socket : {&pinging, &quiet}) {
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        ASSERT_TRUE(socket->waitForConnected(kWaitMs));
    }
    // The token is stored before the trigger goes in, and the trigger is removed after 200 ms, by
    // which time the server's insert has failed.
    auto identifyWhileRefused = [&](QTcpSocket& socket, const QString& identity) {
        const QByteArray line = (signedIn(identity) + u'\n').toUtf8();
        refuseInserts(true);
        socket.write(line);
        QTest::qWait(200);
        refuseInserts(false);
    };

    identifyWhileRefused(pinging, QStringLiteral("C1.t1.v1.0.0.1"));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(opened.size(), 0);
    // The next keep-alive writes the identity, with its first time and the keep-alive's.
    clock.advanceSeconds(60);
    // The keep-alive comes 60 seconds later, so the written row has UTIME kStart from the identity
    // and SON_ZAMAN kStart plus 60.
    pinging.write("PNG\n");
    ASSERT_TRUE(opened.wait(kWaitMs));
    db::RecordSet r = rows();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.row(0).text(QStringLiteral("KULLANICI_KODU")), "C1");
    EXPECT_EQ(r.row(0).dateTime(QStringLiteral("UTIME")), kStart);
    EXPECT_EQ(r.row(0).dateTime(QStringLiteral("SON_ZAMAN")), kStart.addSecs(60));

    // A client that says nothing more is written by the next sweep.
    identifyWhileRefused(quiet, QStringLiteral("C2.t2.v1.0.0.1"));
    EXPECT_EQ(rowCount(), 1);
    // The fixed clock is not moved, so neither client goes stale; the sweep only writes the
    // pending C2 identity.
    server->setIdleLimitMs(400); // sweeps every 200 ms; the fixed clock keeps both fresh
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, kWaitMs));
    // The default limit is restored so that later sweeps leave both sessions alone.
    server->setIdleLimitMs(PresenceServer::DefaultIdleLimitMs);

    // Later lines touch the rows; no identity is written twice.
    pinging.write("PNG\n");
    quiet.write("PNG\n");
    // Both keep-alives are awaited before the rows are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.size() == 2; }, kWaitMs));
    r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.row(1).text(QStringLiteral("KULLANICI_KODU")), "C2");
    // C2's identity arrived while the clock stood at kStart plus 60, and that becomes its UTIME.
    EXPECT_EQ(r.row(1).dateTime(QStringLiteral("UTIME")), kStart.addSecs(60));
    // opened stays at 2, so neither identity was written a second time.
    EXPECT_EQ(opened.size(), 2);
}

// An identity line is written only with a token the sign-in issued for that code and terminal
// (or for an account linked to the signed-in one); any other line writes nothing and loses its
// connection.
TEST_P(PresenceServiceTest, AnIdentityWithoutATokenIssuedForItWritesNothing) {
    // 120.01.001 and 120.01.002 share AYNICARI GRP1, while 120.02.001 is in GRP2; the token is
    // issued for 120.01.001 on terminal 2.
    db->execScript(QStringLiteral(
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, AYNICARI) VALUES ('120.01.001', 'Ana', "
        "'GRP1'), ('120.01.002', 'Şube', 'GRP1'), ('120.02.001', 'Başka', 'GRP2')"));
    const QString issued = signedIn(QStringLiteral("120.01.001.t2.v1.0.0.1"));
    // The token is the last blank-separated part of the signed-in line.
    const QString token = issued.section(u' ', -1);
    const struct {
        const char* what;
        QString line;
        bool written;
    } cases[] = {
        {"no token", QStringLiteral("120.01.001.t2.v1.0.0.1"), false},
        {"a token nobody issued", QStringLiteral("120.01.001.t2.v1.0.0.1 ") + QString(48, u'a'),
         false},
        {"the token on another terminal", QStringLiteral("120.01.001.t3.v1.0.0.1 ") + token, false},
        {"the token for another customer", QStringLiteral("120.02.001.t2.v1.0.0.1 ") + token,
         false},
        {"the token for a linked account", QStringLiteral("120.01.002.t2.v1.0.0.1 ") + token, true},
        {"the token as issued", issued, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows are cleared on each pass so that rowCount reflects only this case.
        db->exec(QStringLiteral("DELETE FROM TB_ONLINEKULLANICI"));
        QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
        QSignalSpy refused(server.get(), &PresenceServer::identityRefused);
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, server->port());
        ASSERT_TRUE(raw.waitForConnected(kWaitMs));
        raw.write((c.line + u'\n').toUtf8());
        // Each case ends in exactly one of the two signals, so the test waits for whichever comes
        // first.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !opened.isEmpty() || !refused.isEmpty(); }, kWaitMs));
        EXPECT_EQ(rowCount(), c.written ? 1 : 0);
        // A refused connection is closed; for an accepted one, UYGULAMA_ADI is the line up to its
        // first blank.
        if (!c.written)
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return raw.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
        else
            EXPECT_EQ(rows().row(0).text(QStringLiteral("UYGULAMA_ADI")),
                      c.line.section(u' ', 0, 0))
                << "the token is never recorded";
    }
}

// The token comes from the sign-in itself: the site's check issues it, the workstation sends it.
TEST_P(PresenceServiceTest, TheTokenOfASignInAnnouncesItsWorkstation) {
    // The customer may sign in and has an active permission on terminal 2, which ap_LoginKontrol
    // checks.
    db->execScript(QStringLiteral(
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, GIRIS_AKTIF) VALUES ('120.01.005', "
        "'Ünlü Oto', 1); INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, AKTIF) VALUES "
        "('120.01.005', 2, 1)"));
    // The password is stored as passwordHash of the clear text that the sign-in sends.
    db->exec(QStringLiteral("UPDATE TB_CARISABIT SET sifre2 = :S"),
             {{QStringLiteral("S"), passwordHash(QStringLiteral("gizli2"))}});
    auto site = openClientConnection(*db);
    const db::ProcResult signedIn =
        site->call(QStringLiteral("ap_LoginKontrol"),
                   {{QStringLiteral("GIRISKODU"), QStringLiteral("120.01.005")},
                    {QStringLiteral("PASS"), QStringLiteral("gizli2")},
                    {QStringLiteral("TERMINALNO"), 2},
                    {QStringLiteral("ISPLASIYER"), false},
                    {QStringLiteral("ISKONTROL"), false}});
    // The test goes on only when SONUC is 0, and then reads the token from the OTURUM out value.
    ASSERT_EQ(signedIn.rows.row(0).toInt(QStringLiteral("SONUC")), 0);
    const QString identity =
        shell::applicationName(QStringLiteral("120.01.005"), 2, shell::versionText(3, 4, 0, 17));

    PresenceClient client;
    QSignalSpy opened(server.get(), &PresenceServer::sessionOpened);
    // The token from the sign-in is appended after a blank, the same form that signedIn builds in
    // the other tests.
    client.setTarget(QStringLiteral("127.0.0.1"),
                     identity + u' ' + signedIn.outValue(QStringLiteral("OTURUM")).toString(),
                     server->port());
    client.AppUserKontrol();
    ASSERT_TRUE(opened.wait(kWaitMs));
    EXPECT_EQ(rows().row(0).text(QStringLiteral("UYGULAMA_ADI")), identity);
}

TEST_P(PresenceServiceTest, ARetriedOpenTakesTheRowAnEarlierTryLeft) {
    const std::optional<presence::Identity> identity =
        presence::parseIdentity(QStringLiteral("C3.t1.v1.0.0.1"));
    ASSERT_TRUE(identity);
    const QString address = QStringLiteral("10.0.0.7");
    // The store is called directly, without a connection, to test how a retried open behaves.
    const qint64 first = store->open(*identity, address, kStart);
    // With the retry flag set, the same identity, address and start return the key of the first
    // row, and no new row is added.
    EXPECT_EQ(store->open(*identity, address, kStart, true), first);
    EXPECT_EQ(rowCount(), 1);
    // Another session of the same workstation (another start) is a row of its own.
    EXPECT_NE(store->open(*identity, address, kStart.addSecs(1), true), first);
    EXPECT_EQ(rowCount(), 2);
}

// Each test runs once for each backend that testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, PresenceServiceTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
