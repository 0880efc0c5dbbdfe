// The verified update against a loopback update server: a good package installs, and a
// corrupted, wrongly signed, downgraded or escaping one leaves the installed program as it was.
#include "content/HttpFetch.h"
#include "content/LoopbackServers.h"
#include "content/UpdateSignature.h"
#include "content/Updater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace trelvanto::content_test {
namespace {

using namespace trelvanto::content;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        keys = generateEd25519Keys();
        ASSERT_EQ(keys.publicKey.size(), 32);
        writeFile(install.filePath(QStringLiteral("trelvanto")), "old program");
        writeFile(install.filePath(QStringLiteral("lib/data.txt")), "old data");
    }

    // Publishes `version` with `files` under the brand, signed with `signer` (default: the
    // installation's key).
    void publish(const QString& version, const QList<QPair<QString, QByteArray>>& files,
                 const QByteArray& signer = {}) {
        UpdateDescription description{version, {}};
        for (const auto& [path, data] : files) {
            description.files.append(UpdateFile{
                QCryptographicHash::hash(data, QCryptographicHash::Sha256), data.size(), path});
            server.put("/Kolvex/" + version.toUtf8() + "/" + path.toUtf8(), data);
        }
        const QByteArray text = formatUpdateDescription(description);
        server.put("/Kolvex/update.inf", text);
        server.put("/Kolvex/update.inf.sig",
                   signEd25519(text, signer.isEmpty() ? keys.privateKey : signer).toBase64());
    }

    UpdateOutcome run(const QString& required, const QString& program = QStringLiteral("1.0.0.1")) {
        Updater updater(UpdateSource{server.address(), QStringLiteral("Kolvex"), keys.publicKey},
                        fetcher, install.path());
        return runUpdate(updater, program, required, false);
    }

    void expectUnchanged() {
        EXPECT_EQ(readFile(install.filePath(QStringLiteral("trelvanto"))), QByteArray("old program"));
        EXPECT_EQ(readFile(install.filePath(QStringLiteral("lib/data.txt"))), QByteArray("old data"));
        const QStringList left = QDir(install.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                                QDir::NoDotAndDotDot);
        EXPECT_EQ(left, (QStringList{QStringLiteral("lib"), QStringLiteral("trelvanto")}));
    }

    HttpServer server;
    CurlFetcher fetcher;
    Ed25519Keys keys;
    QTemporaryDir install;
};

TEST_F(UpdaterTest, AGoodPackageReplacesTheFilesAndKeepsTheOldOnes) {
    publish(QStringLiteral("1.0.0.2"), {{QStringLiteral("trelvanto"), "new program"},
                                        {QStringLiteral("lib/data.txt"), "new data"},
                                        {QStringLiteral("lib/yeni.txt"), "added"}});
    const UpdateOutcome outcome = run(QStringLiteral("1.0.0.2"));
    ASSERT_EQ(outcome.kind, UpdateOutcome::Kind::Updated) << outcome.message.toStdString();
    EXPECT_EQ(outcome.version, QStringLiteral("1.0.0.2"));
    EXPECT_EQ(readFile(install.filePath(QStringLiteral("trelvanto"))), QByteArray("new program"));
    EXPECT_EQ(readFile(install.filePath(QStringLiteral("lib/data.txt"))), QByteArray("new data"));
    EXPECT_EQ(readFile(install.filePath(QStringLiteral("lib/yeni.txt"))), QByteArray("added"));
    EXPECT_EQ(readFile(install.filePath(QStringLiteral("trelvanto.eski"))), QByteArray("old program"));
}

TEST_F(UpdaterTest, RefusedPackagesLeaveTheProgramUnchanged) {
    const Ed25519Keys stranger = generateEd25519Keys();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString required;
        UpdateError::Kind expected;
    };
    const QList<QPair<QString, QByteArray>> good{{QStringLiteral("trelvanto"), "new program"},
                                                 {QStringLiteral("lib/data.txt"), "new data"}};
    const Case cases[] = {
        {"corrupted file",
         [&] {
             publish(QStringLiteral("1.0.0.2"), good);
             server.put("/Kolvex/1.0.0.2/lib/data.txt", "tampered");
         },
         QStringLiteral("1.0.0.2"), UpdateError::Kind::Corrupt},
        {"wrongly signed", [&] { publish(QStringLiteral("1.0.0.2"), good, stranger.privateKey); },
         QStringLiteral("1.0.0.2"), UpdateError::Kind::BadSignature},
        {"description changed after signing",
         [&] {
             publish(QStringLiteral("1.0.0.2"), good);
             server.put("/Kolvex/update.inf",
                        formatUpdateDescription({QStringLiteral("1.0.0.3"), {}}) + "x");
         },
         QStringLiteral("1.0.0.2"), UpdateError::Kind::BadSignature},
        {"downgraded", [&] { publish(QStringLiteral("1.0.0.1"), good); }, QStringLiteral("1.0.0.2"),
         UpdateError::Kind::Older},
        {"escaping path",
         [&] {
             publish(QStringLiteral("1.0.0.2"),
                     {{QStringLiteral("trelvanto"), "new program"},
                      {QStringLiteral("lib/../../kacak"), "outside"}});
         },
         QStringLiteral("1.0.0.2"), UpdateError::Kind::BadPath},
        {"file missing on the server",
         [&] {
             publish(QStringLiteral("1.0.0.2"), good);
             server.remove("/Kolvex/1.0.0.2/lib/data.txt");
         },
         QStringLiteral("1.0.0.2"), UpdateError::Kind::NoConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        c.prepare();
        const UpdateOutcome outcome = run(c.required);
        EXPECT_EQ(outcome.kind, UpdateOutcome::Kind::Failed);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(*outcome.error, c.expected);
        EXPECT_FALSE(outcome.message.isEmpty());
        expectUnchanged();
    }
    EXPECT_FALSE(QFile::exists(QFileInfo(install.path()).dir().filePath(QStringLiteral("kacak"))));
}

TEST_F(UpdaterTest, AnUnreachableServerIsANoConnectionFailure) {
    const quint16 port = server.port();
    server.stop();
    Updater updater(UpdateSource{QStringLiteral("http://127.0.0.1:%1").arg(port),
                                 QStringLiteral("Kolvex"), keys.publicKey},
                    fetcher, install.path());
    const UpdateOutcome outcome = runUpdate(updater, QStringLiteral("1.0.0.1"), {}, false);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(*outcome.error, UpdateError::Kind::NoConnection);
    EXPECT_EQ(outcome.message, QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
    expectUnchanged();
}

TEST_F(UpdaterTest, WithoutAPublicKeyNothingIsFetched) {
    publish(QStringLiteral("1.0.0.2"), {{QStringLiteral("trelvanto"), "new program"}});
    Updater updater(UpdateSource{server.address(), QStringLiteral("Kolvex"), {}}, fetcher,
                    install.path());
    const UpdateOutcome outcome = runUpdate(updater, QStringLiteral("1.0.0.1"), {}, false);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(*outcome.error, UpdateError::Kind::NotConfigured);
    EXPECT_TRUE(server.requested().isEmpty());
    expectUnchanged();
}

TEST_F(UpdaterTest, TheSignInCheckInstallsOnlyANewerVersion) {
    publish(QStringLiteral("1.0.0.1"), {{QStringLiteral("trelvanto"), "same program"}});
    Updater updater(UpdateSource{server.address(), QStringLiteral("Kolvex"), keys.publicKey},
                    fetcher, install.path());
    EXPECT_EQ(runUpdate(updater, QStringLiteral("1.0.0.2"), {}, true).kind,
              UpdateOutcome::Kind::NoNewVersion);
    expectUnchanged();
    // A site that names an older version than the client's sends it back to that version.
    EXPECT_EQ(run(QStringLiteral("1.0.0.1"), QStringLiteral("1.0.0.2")).kind,
              UpdateOutcome::Kind::Updated);
    EXPECT_EQ(readFile(install.filePath(QStringLiteral("trelvanto"))), QByteArray("same program"));
}

TEST(UpdateRules, AddressesPathsAndVersions) {
    EXPECT_TRUE(allowedUpdateAddress(QStringLiteral("https://updates.example/x")));
    EXPECT_TRUE(allowedUpdateAddress(QStringLiteral("http://127.0.0.1:8080/x")));
    EXPECT_FALSE(allowedUpdateAddress(QStringLiteral("http://updates.example/x")));
    EXPECT_FALSE(allowedUpdateAddress(QStringLiteral("ftp://updates.example/x")));
    EXPECT_FALSE(allowedUpdateAddress(QStringLiteral("file:///etc/passwd")));

    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../b", "a//b", "./a", "C:/x",
                            "a\\b", "a/.."})
        EXPECT_FALSE(isSafeRelativePath(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"trelvanto", "lib/libx.so.6", "tr/çeviri.qm", "..a"})
        EXPECT_TRUE(isSafeRelativePath(QString::fromUtf8(good))) << good;

    EXPECT_LT(compareVersions(QStringLiteral("1.0.0.9"), QStringLiteral("1.0.0.10")), 0);
    EXPECT_EQ(compareVersions(QStringLiteral("1.2"), QStringLiteral("1.2.0.0")), 0);
    EXPECT_GT(compareVersions(QStringLiteral("2.0.0.0"), QStringLiteral("1.9.9.9")), 0);
}

} // namespace
} // namespace trelvanto::content_test
