// The sign-in picture from the web: the address rule, the status test of a fresh request and
// the download beside Ayarlar.ini, against a small HTTP server on the loopback interface.
#include "shell/SignInPicture.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"

#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trelvanto;

namespace {

// Answers each GET with the response kept for its path (404 for any other path) and records the
// requests it got.
class CannedHttpServer : public QObject {
public:
    // Each accepted socket gets its own readyRead handler, and sockets delete themselves once the
    // peer disconnects.
    CannedHttpServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this,
                                 [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port given, so the system chooses a free loopback port; base() reads it back.
        server_.listen(QHostAddress::LocalHost);
    }

    // The address has no scheme, like a web address typed into the settings.
    QString base() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    void respond(const QByteArray& path, int status, const QByteArray& body = {},
                 const QByteArray& extraHeaders = {}) {
        // The whole response is built once per path; Content-Length together with Connection:
        // close lets the client finish as soon as the socket closes.
        QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n" + extraHeaders +
                              "Content-Length: " + QByteArray::number(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
        responses_.insert(path, response);
    }

    QList<QByteArray> requests;

private:
    // Data is collected per socket until the blank line that ends the headers, since a request may
    // arrive in pieces; the body is ignored.
    void answer(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) {
            return;
        }
        requests.append(buffer);
        // The path is the second space-separated token of the request line: "GET /ok HTTP/1.1"
        // gives "/ok".
        const QByteArray path = buffer.split(' ').value(1);
        // The buffer is dropped once answered, so the map keeps no entry for a socket about to
        // close.
        buffers_.remove(socket);
        socket->write(responses_.value(path, "HTTP/1.1 404 X\r\nContent-Length: 0\r\n"
                                             "Connection: close\r\n\r\n"));
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, QByteArray> responses_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

TEST(SignInPicture, AddressRule) {
    EXPECT_EQ(shell::signInPictureAddress(QStringLiteral("www.bayi.example")),
              QStringLiteral("www.bayi.example/b2b/giris.jpg"));
    EXPECT_EQ(shell::withHttpScheme(QStringLiteral("www.bayi.example/b2b/giris.jpg")),
              QStringLiteral("http://www.bayi.example/b2b/giris.jpg"));
    EXPECT_EQ(shell::withHttpScheme(QStringLiteral("https://bayi.example/x")),
              QStringLiteral("https://bayi.example/x"));
    EXPECT_EQ(shell::withHttpScheme(QStringLiteral("http://bayi.example/x")),
              QStringLiteral("http://bayi.example/x"));
    EXPECT_EQ(shell::signInPicturePath(QStringLiteral("/kurulum")),
              QStringLiteral("/kurulum/Media/Giris.jpg"));
}

TEST(SignInPicture, OnlyStatus200Or302Answers) {
    CannedHttpServer server;
    server.respond("/ok", 200, "x");
    server.respond("/moved", 302, {}, "Location: /elsewhere\r\n");
    server.respond("/gone", 410);
    // Only 200 and 302 count as answering; 410 and the unregistered path, which gets the server's
    // 404, do not.
    EXPECT_TRUE(shell::addressAnswers(server.base() + QStringLiteral("/ok")));
    EXPECT_TRUE(shell::addressAnswers(server.base() + QStringLiteral("/moved")));
    EXPECT_FALSE(shell::addressAnswers(server.base() + QStringLiteral("/gone")));
    EXPECT_FALSE(shell::addressAnswers(server.base() + QStringLiteral("/missing")));
    // The 302 was not followed, and every request asked past any cache.
    ASSERT_EQ(server.requests.size(), 4);
    for (const QByteArray& request : server.requests) {
        EXPECT_TRUE(request.contains("Cache-Control: no-cache")) << request.constData();
    }
    // Expects no listener on loopback port 1; the call must give false rather than true, with 2000
    // passed as its second argument.
    EXPECT_FALSE(shell::addressAnswers(QStringLiteral("http://127.0.0.1:1/x"), 2000));
}

class SignInPictureFetch : public ::testing::Test {
protected:
    // GirisResmi on and CompanyWeb at the server's /bayi, so the picture is asked for at
    // /bayi/b2b/giris.jpg.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        local =
            std::make_unique<shell::LocalSettings>(folder.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*local);
        properties->GirisResmi = true;
        properties->CompanyWeb = server.base() + QStringLiteral("/bayi");
    }

    // The target is Media/Giris.jpg beside Ayarlar.ini.
    QString picturePath() const { return folder.filePath(QStringLiteral("Media/Giris.jpg")); }

    CannedHttpServer server;
    QTemporaryDir folder;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
};

TEST_F(SignInPictureFetch, DownloadsBesideTheSettings) {
    // The explicit length keeps every byte of the literal; comparing the file byte for byte checks
    // that the download is written unchanged.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 resim \xFF\xD9", 14);
    server.respond("/bayi/b2b/giris.jpg", 200, jpeg);
    EXPECT_EQ(shell::fetchSignInPicture(*properties), picturePath());
    QFile file(picturePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg);
}

TEST_F(SignInPictureFetch, FailuresKeepTheBuiltInPicture) {
    // Not answering: no download is tried.
    EXPECT_TRUE(shell::fetchSignInPicture(*properties).isEmpty());
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(QFile::exists(picturePath()));

    // Switched off: the web is not asked at all.
    server.respond("/bayi/b2b/giris.jpg", 200, "x");
    properties->GirisResmi = false;
    EXPECT_TRUE(shell::fetchSignInPicture(*properties).isEmpty());
    EXPECT_EQ(server.requests.size(), 1);

    // The Media folder cannot be made (a file is in its way).
    properties->GirisResmi = true;
    // A plain file named Media stands where the folder should be, so the folder cannot be created
    // and the fetch returns empty.
    QFile blocker(folder.filePath(QStringLiteral("Media")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(shell::fetchSignInPicture(*properties).isEmpty());
}

} // namespace
