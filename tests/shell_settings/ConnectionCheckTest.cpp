// BaglantiKontrol when the site cannot be reached, the TCP reachability test and the ports the
// port-check dialog tries, against real sockets on the loopback interface (the dialog itself:
// shell_settings_ui/PortCheckDialogTest.cpp).
#include "db/Database.h"
#include "shell/LocalSettings.h"
#include "shell/PortCheck.h"
#include "shell/PresenceWatchdog.h"
#include "shell/Properties.h"
#include "support/ClosedPort.h"
#include "support/ScriptedInteraction.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#ifdef __linux__
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

using trelvanto::testing::closedPort;

// The new settings name a file below subfolders that the temporary directory does not contain, so
// opening it fails. Meanwhile site holds a connection to a different file in the same directory,
// which BaglantiKontrol has to drop.
TEST(BaglantiKontrol, ALostSiteEndsTheSessionWithTheCaution) {
    QTemporaryDir dir;
    db::ConnectionSettings unreachable;
    unreachable.backend = db::Backend::SQLite;
    unreachable.sqliteFile = dir.filePath(QStringLiteral("yok/klasor/site.db"));
    // The immediately invoked lambda builds the settings for the old connection inline, so site is
    // already filled when the check runs.
    std::unique_ptr<db::Database> site = db::Database::open([&] {
        db::ConnectionSettings s;
        s.sqliteFile = dir.filePath(QStringLiteral("eski.db"));
        return s;
    }());
    ScriptedInteraction ui;

    EXPECT_FALSE(BaglantiKontrol(site, unreachable, ui, nullptr));

    EXPECT_EQ(site, nullptr) << "the old connection is closed";
    // ASSERT rather than EXPECT, so messages[0] below is never read from an empty list.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              (ScriptedInteraction::Message{
                  MessageKind::Caution, QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra "
                                                       "tekrar deneyiniz")}));
}

// Unlike the previous case, the folder exists and the file can be created. The refusal is
// therefore the schema check's, and it must produce the same text that connectionLostMessage
// returns.
TEST(BaglantiKontrol, ASiteWithoutTheExpectedSchemaCountsAsLost) {
    // The default opener refuses a database that is not a site of this program's version.
    QTemporaryDir dir;
    db::ConnectionSettings empty;
    empty.sqliteFile = dir.filePath(QStringLiteral("bos.db"));
    // No previous connection here: BaglantiKontrol is given a null site.
    std::unique_ptr<db::Database> site;
    ScriptedInteraction ui;
    EXPECT_FALSE(BaglantiKontrol(site, empty, ui, nullptr));
    EXPECT_EQ(ui.lastMessage(), connectionLostMessage());
}

// Listening on port 0 lets the system choose a free port, which serverPort reads back; closedPort
// supplies one with no listener. An empty host or port 0 must report closed.
TEST(TcpTest, SucceedsOnlyWhereSomethingListens) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // The third argument is the time-out in milliseconds. It is generous here because a listener
    // or a refusal answers at once.
    EXPECT_TRUE(tcpPortOpen(QStringLiteral("127.0.0.1"), server.serverPort(), 3000));
    EXPECT_FALSE(tcpPortOpen(QStringLiteral("127.0.0.1"), closedPort(), 3000));
    EXPECT_FALSE(tcpPortOpen(QString(), server.serverPort(), 3000)) << "no address configured";
    EXPECT_FALSE(tcpPortOpen(QStringLiteral("127.0.0.1"), 0, 3000)) << "no port configured";
}

#ifdef __linux__
// A listening socket that never accepts, with the smallest backlog: once its queue is full, the
// kernel leaves further connection attempts unanswered.
class SilentListener {
public:
    // Binding to port 0 lets the kernel choose the port, which getsockname writes back into the
    // same address structure. The && chain stops at the first failing call and leaves ok_ false,
    // so port_ is only meaningful when ok() is true. Because accept is never called, every
    // connection that completes stays in the queue.
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        ok_ = fd_ >= 0 && ::bind(fd_, raw, size) == 0 && ::listen(fd_, 0) == 0 &&
              ::getsockname(fd_, raw, &size) == 0;
        port_ = ntohs(address.sin_port);
    }
    // socket() failing leaves fd_ at -1, so only a real descriptor is closed.
    ~SilentListener() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool ok() const { return ok_; }
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    quint16 port_ = 0;
};

// The fillers stay alive in the vector for the whole test, so their queued connections keep the
// listener's queue full while the probe runs. At most eight are tried.
TEST(TcpTest, AnUnansweredConnectGivesUpAfterTheTimeOut) {
    SilentListener listener;
    ASSERT_TRUE(listener.ok());
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 8; ++i) { // fill the queue until attempts go unanswered
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, listener.port());
        // A filler that does not connect within 300 ms shows that the queue is already full, so
        // further fillers would add nothing.
        if (!fillers.back()->waitForConnected(300)) {
            break;
        }
    }
    TcpProbe probe;
    // The spy is attached before start, so a finished signal emitted early cannot be missed.
    QSignalSpy finished(&probe, &TcpProbe::finished);
    QElapsedTimer clock;
    clock.start();
    probe.start(QStringLiteral("127.0.0.1"), listener.port(), 400);
    // The 5000 ms wait only bounds the test and lies far above the probe's 400 ms time-out. The
    // signal's first argument is the bool result.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    // 350 rather than 400 leaves 50 ms of slack for timer granularity.
    EXPECT_GE(clock.elapsed(), 350) << "gave up by the time-out, not by a refusal";
    EXPECT_FALSE(probe.running());
    // The blocking helper must reach the same verdict against the same full queue.
    EXPECT_FALSE(tcpPortOpen(QStringLiteral("127.0.0.1"), listener.port(), 400));
}
#endif

// With the local connection chosen, host comes from setHostLocal rather than setHost. sqlPort is
// the Port key read as a number, while the expected servicePort, 10255, is not taken from that
// key.
TEST(PortCheckTargets, AreTheServiceAndDatabasePortsOfTheChosenHost) {
    QTemporaryDir dir;
    LocalSettings settings(dir.filePath(QStringLiteral("Ayarlar.ini")));
    settings.setHost(QStringLiteral("uzak.example"));
    settings.setHostLocal(QStringLiteral("10.0.0.7"));
    settings.setPort(QStringLiteral("5433"));
    TProperties props(settings);
    props.setLocalConnection(true);

    PortCheckTargets t = portCheckTargets(props);
    EXPECT_EQ(t.host, "10.0.0.7");
    EXPECT_EQ(t.servicePort, 10255);
    EXPECT_EQ(t.sqlPort, 5433);

    // TProperties::Port throws SettingsError for such text (see ThePortMustBeANumberOfATcpPort),
    // whereas portCheckTargets turns it into 0.
    settings.setPort(QStringLiteral("beş"));
    t = portCheckTargets(props);
    EXPECT_EQ(t.sqlPort, 0) << "an unusable port shows as closed instead of failing the dialog";
}

} // namespace
