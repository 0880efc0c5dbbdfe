// The workstation's installation values: Kurulum.ini, the command line over it, the defaults of
// a workstation without either, and the messages for unusable values.
#include "shell/InstallationValues.h"

#include <QFile>
#include <QTemporaryDir>

using namespace trelvanto::shell;

namespace {

class InstallationValuesTest : public ::testing::Test {
protected:
    // installationFilePath fixes the file's name inside the temporary folder; the file exists only
    // after writeFile.
    QString file() const { return installationFilePath(dir.path()); }
    void writeFile(const QByteArray& text) {
        QFile f(file());
        // ASSERT inside a void helper returns from the helper only, and the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The program name goes first, so args looks like a full command line.
    InstallationResult load(QStringList args = {}) {
        args.prepend(QStringLiteral("trelvanto"));
        return loadInstallationValues(file(), args);
    }
    QTemporaryDir dir;
};

// An unknown option with a value is ignored rather than refused. With no file, the defaults are
// girisModu 0, terminalNo 1 and an empty kullaniciKodu.
TEST_F(InstallationValuesTest, WithoutFileOrOptionsARepresentativeWorkstationOnTerminalOne) {
    const InstallationResult r = load({QStringLiteral("--baska"), QStringLiteral("x")});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.values.girisModu, 0);
    EXPECT_EQ(r.values.terminalNo, 1);
    EXPECT_EQ(r.values.kullaniciKodu, "");
}

TEST_F(InstallationValuesTest, TheFileProvidesAndTheCommandLineWins) {
    // The spaces around KullaniciKodu are trimmed on reading.
    writeFile("[Kurulum]\nGirisModu=1\nTerminalNo=3\nKullaniciKodu= 120.01.005 \n");
    InstallationResult r = load();
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.values.girisModu, 1);
    EXPECT_EQ(r.values.terminalNo, 3);
    EXPECT_EQ(r.values.kullaniciKodu, "120.01.005");

    // Both the separate-value form and the --name=value form are accepted, and each overrides the
    // file.
    r = load({QStringLiteral("--terminal"), QStringLiteral("7"), QStringLiteral("--giris-modu=0")});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.values.girisModu, 0);
    EXPECT_EQ(r.values.terminalNo, 7);
    EXPECT_EQ(r.values.kullaniciKodu, "120.01.005") << "not given on the command line";

    r = load({QStringLiteral("--kullanici"), QStringLiteral("P01")});
    EXPECT_EQ(r.values.kullaniciKodu, "P01");
}

// Each case starts with the file removed, so no case sees an earlier case's file. A null mentions
// marks a case that must load.
TEST_F(InstallationValuesTest, UnusableValuesAreRefusedWithTheirMessage) {
    struct Case {
        QByteArray file;
        QStringList args;
        const char* mentions;
    } cases[] = {
        {"[Kurulum]\nGirisModu=2\n", {}, "giriş modu geçersiz: \"2\""},
        {"[Kurulum]\nGirisModu=\n", {}, "giriş modu geçersiz"},
        {"", {QStringLiteral("--giris-modu"), QStringLiteral("musteri")}, "giriş modu"},
        {"[Kurulum]\nTerminalNo=0\n", {}, "terminal numarası geçersiz: \"0\""},
        {"[Kurulum]\nTerminalNo=13\n", {}, "1 ile 12 arasında"},
        {"[Kurulum]\nTerminalNo=iki\n", {}, "terminal numarası geçersiz"},
        {"[Kurulum]\nTerminalNo=2\n", {QStringLiteral("--terminal")}, "terminal numarası"},
        {"", {QStringLiteral("--kullanici"), QString(36, u'K')}, "en fazla 35 karakter"},
        // The command line replaces the file's value, a bad one included.
        {"[Kurulum]\nGirisModu=5\n", {QStringLiteral("--giris-modu=1")}, nullptr},
    };
    for (const Case& c : cases) {
        // Removing a file that does not exist just returns false, which is ignored here.
        QFile::remove(file());
        if (!c.file.isEmpty()) {
            writeFile(c.file);
        }
        const InstallationResult r = load(c.args);
        if (c.mentions == nullptr) {
            EXPECT_TRUE(r.ok()) << r.error.toStdString();
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.file.constData();
        // Only a part of the message is checked. Cases show the terminal range of 1 to 12, a
        // 35-character limit for the user code, and an option given without its value.
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.mentions)))
            << r.error.toStdString() << " / " << c.mentions;
    }
}

} // namespace
