// Ayarlar.ini as the installation writes it, the addresses and port read from it on every use,
// the retired-address migration and the build defaults of a fresh settings object.
#include "shell/Properties.h"
#include "shell/BuildConstants.h"
#include "shell/LocalSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Ayarlar.ini")); }
    void writeFile(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    QByteArray fileText() {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir dir;
};

// The file has CRLF line ends and a mixed-case Backend, which backend() reports in lower case.
// True and false read as booleans, and the commas in Database stay in the value. Writing back uses
// True/False and keeps keys that were not changed.
TEST_F(SettingsFileTest, ReadsTheInstallationsFileAndWritesSignInValuesInItsFormat) {
    writeFile("[Connect]\r\nBackend=PostgreSQL\r\nHost=db.example\r\nHost_Local=192.168.1.5\r\n"
              "Port=5433\r\nDatabase=site,merkez\r\nUser=b2b\r\n"
              "[Giris]\r\nbayi_kodu=120.01.005\r\nTerminal=2\r\nlocal=True\r\nPassChk=false\r\n");
    {
        // s lives in its own block, so it is destroyed before fileText reads what sync wrote.
        LocalSettings s(path());
        EXPECT_TRUE(s.readable());
        EXPECT_EQ(s.backend(), "postgresql");
        EXPECT_EQ(s.host(), "db.example");
        EXPECT_EQ(s.hostLocal(), "192.168.1.5");
        EXPECT_EQ(s.port(), "5433");
        EXPECT_EQ(s.database(), "site,merkez") << "a comma does not split the value";
        EXPECT_EQ(s.user(), "b2b");
        EXPECT_EQ(s.bayiKodu(), "120.01.005");
        EXPECT_EQ(s.terminal(), 2);
        EXPECT_TRUE(s.local());
        EXPECT_FALSE(s.passChk());

        s.setBayiKodu(QStringLiteral("P01"));
        s.setTerminal(1);
        s.setLocal(false);
        s.setPassChk(true);
        EXPECT_TRUE(s.sync());
    }
    const QString text = QString::fromUtf8(fileText());
    EXPECT_TRUE(text.contains(QStringLiteral("bayi_kodu=P01"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Terminal=1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("local=False"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PassChk=True"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Pass="))) << "no password in the settings file";
    EXPECT_TRUE(text.contains(QStringLiteral("Host=db.example"))) << "other keys are kept";
}

// A missing file still counts as readable; TProperties then supplies port 5432 and the SQLite
// backend.
TEST_F(SettingsFileTest, AMissingFileReadsAsEmptyWithTheDefaults) {
    LocalSettings s(path());
    EXPECT_TRUE(s.readable());
    EXPECT_EQ(s.host(), "");
    EXPECT_EQ(s.terminal(), 0);
    EXPECT_FALSE(s.local());
    EXPECT_FALSE(s.passChk());
    TProperties p(s);
    EXPECT_EQ(p.Port(), 5432);
    EXPECT_EQ(p.databaseBackend(), db::Backend::SQLite);
}

TEST_F(SettingsFileTest, TheDefaultFileLivesBesideTheProgramWhenThatFolderIsWritable) {
    // The test program's folder is the build folder, which is writable.
    EXPECT_EQ(LocalSettings::defaultFilePath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Ayarlar.ini"));
}

// With the build's default brand, HostName and ServisHost both switch with setLocalConnection and
// keep the part after the backslash.
TEST_F(SettingsFileTest, TheLocalBoxChoosesTheAddressForDatabaseAndServiceAlike) {
    LocalSettings s(path());
    s.setHost(QStringLiteral("uzak.example\\B2B"));
    s.setHostLocal(QStringLiteral("10.0.0.7\\B2B"));
    TProperties p(s);

    p.setLocalConnection(true);
    EXPECT_EQ(p.HostName(), "10.0.0.7\\B2B");
    EXPECT_EQ(p.ServisHost(), "10.0.0.7\\B2B") << "the instance name stays for this brand";
    p.setLocalConnection(false);
    EXPECT_EQ(p.HostName(), "uzak.example\\B2B");
    EXPECT_EQ(p.ServisHost(), "uzak.example\\B2B");

    // Read on every use: a change of the file shows at once.
    s.setHost(QStringLiteral("yeni.example"));
    EXPECT_EQ(p.HostName(), "yeni.example");
}

// With CompanyBr changed, ServisHost keeps only the text before the first backslash, so both
// trailing parts are dropped. HostName still returns the full value.
TEST_F(SettingsFileTest, ForTheVelsorBrandTheServiceHostDropsTheInstanceName) {
    LocalSettings s(path());
    s.setHost(QStringLiteral("uzak.example\\B2B\\X"));
    s.setHostLocal(QStringLiteral("10.0.0.7"));
    TProperties p(s);
    p.CompanyBr = QStringLiteral("Velsor");
    EXPECT_EQ(p.HostName(), "uzak.example\\B2B\\X");
    EXPECT_EQ(p.ServisHost(), "uzak.example");
    p.setLocalConnection(true);
    EXPECT_EQ(p.ServisHost(), "10.0.0.7") << "no backslash: the whole address";
}

// Port trims surrounding spaces and accepts 1 to 65535. Anything else, inner spaces included,
// throws a SettingsError whose message names the Connect/Port key.
TEST_F(SettingsFileTest, ThePortMustBeANumberOfATcpPort) {
    LocalSettings s(path());
    TProperties p(s);
    struct Case {
        const char* text;
        int port; // 0: refused
    } cases[] = {{"5433", 5433}, {" 6000 ", 6000}, {"65535", 65535}, {"abc", 0},
                 {"0", 0},       {"65536", 0},     {"-1", 0},        {"54 32", 0}};
    for (const Case& c : cases) {
        s.setPort(QString::fromLatin1(c.text));
        if (c.port != 0) {
            EXPECT_EQ(p.Port(), c.port) << c.text;
            continue;
        }
        try {
            (void)p.Port();
            // Reached only if Port returned instead of throwing.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SettingsError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Connect/Port"))) << c.text;
        }
    }
}

// The backend name is matched without regard to case, and any name other than these two throws.
TEST_F(SettingsFileTest, TheBackendIsSqliteOrPostgresql) {
    LocalSettings s(path());
    TProperties p(s);
    s.setBackend(QStringLiteral("SQLite"));
    EXPECT_EQ(p.databaseBackend(), db::Backend::SQLite);
    s.setBackend(QStringLiteral("postgresql"));
    EXPECT_EQ(p.databaseBackend(), db::Backend::PostgreSQL);
    s.setBackend(QStringLiteral("mssql"));
    EXPECT_THROW((void)p.databaseBackend(), SettingsError);
}

// Host is stored padded and in upper case, so the match must trim and ignore case. Only
// Connect/Host is replaced, and the replacement is written to the file. A fresh LocalSettings
// therefore already reads the current address, and migrateRetiredHost reports false.
TEST_F(SettingsFileTest, ARetiredServerAddressIsRewrittenOnceAtStart) {
    const QStringList retired = build::retiredHostAddresses();
    // ASSERT, because retired.first() is used below.
    ASSERT_FALSE(retired.isEmpty());
    {
        LocalSettings s(path());
        s.setHost(QStringLiteral(" ") + retired.first().toUpper() + QStringLiteral(" "));
        s.setHostLocal(retired.first());
        s.sync();
    }
    {
        LocalSettings s(path());
        TProperties p(s);
        EXPECT_EQ(p.HostName(), build::currentHostAddress());
        EXPECT_EQ(s.hostLocal(), retired.first()) << "only Connect/Host migrates";
    }
    // Stored: a later start reads the current address and changes nothing.
    LocalSettings again(path());
    EXPECT_EQ(again.host(), build::currentHostAddress());
    EXPECT_FALSE(
        migrateRetiredHost(again, build::retiredHostAddresses(), build::currentHostAddress()));

    // Any other address is left alone.
    again.setHost(QStringLiteral("baska.example"));
    EXPECT_FALSE(migrateRetiredHost(again, retired, build::currentHostAddress()));
    EXPECT_EQ(again.host(), "baska.example");
}

// windowsColourToRgb swaps the low and high bytes and keeps the middle one: 0x416272 becomes
// 0x726241, and 0xFF in the low byte moves to the top.
TEST(WindowsColour, KeepsBlueInTheHighByte) {
    EXPECT_EQ(windowsColourToRgb(0x416272u), 0x726241u);
    EXPECT_EQ(windowsColourToRgb(0x0000FFu), 0xFF0000u);
}

} // namespace
