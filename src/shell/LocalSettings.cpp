/*
 * Reads and writes the installation's INI settings through one owned QSettings object. Every typed
 * getter goes through text(), which turns the value QSettings parsed back into the trimmed text
 * written in the file, and every setter goes through setText(). Flags are stored as the words
 * True/False and read without regard to letter case; numbers are stored as decimal text. Writes
 * stay inside QSettings until sync() flushes them and reports the status. defaultFilePath picks
 * the file's folder before any object is built, and migrateRetiredHost rewrites an outdated host
 * entry once and flushes it.
 */
#include "shell/LocalSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace trelvanto::shell {

namespace {

// Both candidate folders in defaultFilePath use this one name, so the file has the same name in
// either place.
const QString kFileName = QStringLiteral("Ayarlar.ini");

// Writes the word that flag() compares against without regard to case; flag() reads any other
// text, an empty one included, as false.
QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Tests a folder by creating a probe file and then deleting it. The result is false when the open
// fails, as it does for a read-only program folder.
bool folderWritable(const QString& folder) {
    // QFileInfo::isWritable reads permission bits only; creating a file is the real test.
    QFile probe(folder + QStringLiteral("/.trelvanto-yazma-denemesi"));
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    // The probe is deleted so the test leaves nothing behind; a failed delete does not change the
    // result.
    probe.remove();
    return true;
}

} // namespace

// A value a,b written without quotes comes back from QSettings as a two-item list. It is joined
// back with commas, so callers always get a single text.
QString iniText(const QVariant& value) {
    // An unquoted value with commas comes back as a list: it is still one text.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(u',').trimmed();
    }
    return value.toString().trimmed();
}

LocalSettings::LocalSettings(const QString& filePath)
    : ini_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

LocalSettings::~LocalSettings() = default;

// An existing file beside the executable is used only if the file itself is writable. When no file
// exists there, the folder is tested by really creating a file. Otherwise the path falls back to
// AppConfigLocation, and that folder is created so later writes can land there.
QString LocalSettings::defaultFilePath() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(programFolder + u'/' + kFileName)
            ? QFileInfo(programFolder + u'/' + kFileName).isWritable()
            : folderWritable(programFolder)) {
        return programFolder + u'/' + kFileName;
    }
    const QString configFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The result of mkpath is not checked; the path is returned either way.
    QDir().mkpath(configFolder);
    return configFolder + u'/' + kFileName;
}

QString LocalSettings::readErrorMessage() {
    return QStringLiteral("Ini dosyadan okunamadı");
}

QString LocalSettings::filePath() const {
    return ini_->fileName();
}

QString LocalSettings::folder() const {
    return QFileInfo(ini_->fileName()).absolutePath();
}

// A missing file counts as readable because it simply reads as empty. It is false when QSettings
// recorded an access or format error, or when an existing file lacks read permission.
bool LocalSettings::readable() const {
    if (ini_->status() != QSettings::NoError) {
        return false;
    }
    const QFileInfo info(ini_->fileName());
    return !info.exists() || info.isReadable();
}

// An absent key yields an invalid QVariant, which converts to an empty string, so every getter
// returns "" for a missing entry.
QString LocalSettings::text(const QString& key) const {
    return iniText(ini_->value(key));
}

void LocalSettings::setText(const QString& key, const QString& value) {
    ini_->setValue(key, value);
}

// Only the text True, in any letter case, is true; False, an empty value or any other text is
// false.
bool LocalSettings::flag(const QString& key) const {
    return text(key).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The value is lower-cased here so TProperties can compare it against fixed lower-case names; the
// setter stores the value exactly as given.
QString LocalSettings::sslMode() const {
    return text(QStringLiteral("Connect/SslMode")).toLower();
}
void LocalSettings::setSslMode(const QString& value) {
    setText(QStringLiteral("Connect/SslMode"), value);
}
QString LocalSettings::backend() const {
    return text(QStringLiteral("Connect/Backend")).toLower();
}
void LocalSettings::setBackend(const QString& value) {
    setText(QStringLiteral("Connect/Backend"), value);
}
QString LocalSettings::host() const {
    return text(QStringLiteral("Connect/Host"));
}
void LocalSettings::setHost(const QString& value) {
    setText(QStringLiteral("Connect/Host"), value);
}
QString LocalSettings::hostLocal() const {
    return text(QStringLiteral("Connect/Host_Local"));
}
void LocalSettings::setHostLocal(const QString& value) {
    setText(QStringLiteral("Connect/Host_Local"), value);
}
QString LocalSettings::port() const {
    return text(QStringLiteral("Connect/Port"));
}
void LocalSettings::setPort(const QString& value) {
    setText(QStringLiteral("Connect/Port"), value);
}
QString LocalSettings::database() const {
    return text(QStringLiteral("Connect/Database"));
}
void LocalSettings::setDatabase(const QString& value) {
    setText(QStringLiteral("Connect/Database"), value);
}
QString LocalSettings::user() const {
    return text(QStringLiteral("Connect/User"));
}
void LocalSettings::setUser(const QString& value) {
    setText(QStringLiteral("Connect/User"), value);
}

QString LocalSettings::bayiKodu() const {
    return text(QStringLiteral("Giris/bayi_kodu"));
}
void LocalSettings::setBayiKodu(const QString& value) {
    setText(QStringLiteral("Giris/bayi_kodu"), value);
}
// toInt gives 0 for empty or non-numeric text, so a stored "T3" reads as 0.
int LocalSettings::terminal() const {
    return text(QStringLiteral("Giris/Terminal")).toInt();
}
void LocalSettings::setTerminal(int value) {
    setText(QStringLiteral("Giris/Terminal"), QString::number(value));
}
bool LocalSettings::local() const {
    return flag(QStringLiteral("Giris/local"));
}
void LocalSettings::setLocal(bool value) {
    setText(QStringLiteral("Giris/local"), boolText(value));
}
bool LocalSettings::passChk() const {
    return flag(QStringLiteral("Giris/PassChk"));
}
void LocalSettings::setPassChk(bool value) {
    setText(QStringLiteral("Giris/PassChk"), boolText(value));
}

// --- [Mail] and [Update]: the error-report mail and the update server ---
QString LocalSettings::mailHost() const { return text(QStringLiteral("Mail/Host")); }
QString LocalSettings::mailPort() const { return text(QStringLiteral("Mail/Port")); }
QString LocalSettings::mailUser() const { return text(QStringLiteral("Mail/User")); }
QString LocalSettings::mailPass() const { return text(QStringLiteral("Mail/Pass")); }
QString LocalSettings::mailTo() const { return text(QStringLiteral("Mail/To")); }
QString LocalSettings::updateServer() const { return text(QStringLiteral("Update/Server")); }
QString LocalSettings::updatePublicKey() const { return text(QStringLiteral("Update/PublicKey")); }

// QSettings::sync returns nothing; the status checked afterwards tells whether writing or
// re-reading the file failed.
bool LocalSettings::sync() {
    ini_->sync();
    return ini_->status() == QSettings::NoError;
}

// Returns false without writing when the host is empty, is not in the retired list, or already
// equals current ignoring case. The last check keeps a current address that is also listed as
// retired from being rewritten on every start. After a rewrite the file is flushed at once, but a
// failed flush is not reported.
bool migrateRetiredHost(LocalSettings& settings, const QStringList& retired,
                        const QString& current) {
    const QString host = settings.host();
    if (host.isEmpty() || !retired.contains(host, Qt::CaseInsensitive) ||
        host.compare(current, Qt::CaseInsensitive) == 0) {
        return false;
    }
    settings.setHost(current);
    settings.sync();
    return true;
}

} // namespace trelvanto::shell
