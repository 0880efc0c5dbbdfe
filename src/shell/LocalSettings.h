#pragma once
// The installation's local settings file "Ayarlar.ini" (INI format, UTF-8).
//
//   [Connect]  Backend     "sqlite" (default) or "postgresql"
//              Host        server address (PostgreSQL host; also the presence service's host)
//              Host_Local  server address used when the sign-in dialog's "Local" box is on
//              Port        server TCP port (PostgreSQL; default 5432)
//              Database    SQLite: file path (relative to this file's folder);
//                          PostgreSQL: database name
//              User        PostgreSQL login; its password comes only from PostgreSQL's own
//                          password file or service file, never from this file
//   [Giris]    bayi_kodu   last successful user code
//              Terminal    terminal number of the last successful sign-in
//              local       "True"/"False": the "Local" box (default "False")
//              PassChk     "True"/"False": remember the password (default "False")
//
// The remembered password itself is kept in the secret store, never in this file.
// Threads: one object per thread (QSettings is not shared across threads).
#include <QSettings>
#include <QString>
#include <memory>

namespace trelvanto::shell {

class LocalSettings {
public:
    // Opens (or later creates) the INI file at filePath; the folder must exist for writes to
    // succeed. A missing file reads as empty.
    explicit LocalSettings(const QString& filePath);
    ~LocalSettings();
    LocalSettings(const LocalSettings&) = delete;
    LocalSettings& operator=(const LocalSettings&) = delete;

    // "Ayarlar.ini" beside the executable when that folder is writable, else in the user's
    // configuration folder (created when missing). Needs a QCoreApplication.
    static QString defaultFilePath();
    // The message shown when the file cannot be read ("Ini dosyadan okunamadı").
    static QString readErrorMessage();

    QString filePath() const;
    QString folder() const; // the folder of the file, without a trailing slash
    // False when the file exists but cannot be read or parsed; values then read as empty.
    bool readable() const;

    // [Connect]
    QString backend() const; // trimmed, lower case; "" when absent
    void setBackend(const QString& value);
    QString host() const;
    void setHost(const QString& value);
    QString hostLocal() const;
    void setHostLocal(const QString& value);
    QString port() const; // the text as stored, trimmed; "" when absent
    void setPort(const QString& value);
    QString database() const;
    void setDatabase(const QString& value);
    QString user() const;
    void setUser(const QString& value);
    QString sslMode() const; // Connect/SslMode, trimmed, lower case; "" when absent
    void setSslMode(const QString& value);

    // [Giris]
    QString bayiKodu() const;
    void setBayiKodu(const QString& value);
    int terminal() const; // 0 when absent or not a number
    void setTerminal(int value);
    bool local() const;
    void setLocal(bool value);
    bool passChk() const;
    void setPassChk(bool value);

    // [Mail]    the error-report mail: Host, Port (the text; default 587), User (account and
    //           sender address), Pass (the site's text encoding), To (the support mailbox)
    // [Update]  Server (https address of the update server), PublicKey (Base64 of the raw
    //           32-byte Ed25519 key the update descriptions are signed with)
    // Read-only here: the installation writes them.
    QString mailHost() const;
    QString mailPort() const;
    QString mailUser() const;
    QString mailPass() const;
    QString mailTo() const;
    QString updateServer() const;
    QString updatePublicKey() const;

    // Writes pending changes to disk; a failed write is ignored (returns false).
    bool sync();

private:
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& value);
    bool flag(const QString& key) const;

    std::unique_ptr<QSettings> ini_;
};

// A value read from an INI file as the text written there, trimmed ("a,b" included).
QString iniText(const QVariant& value);

// Rewrites Connect/Host once when it still holds one of the retired addresses; returns true when
// it did. Later calls find the current address and change nothing.
bool migrateRetiredHost(LocalSettings& settings, const QStringList& retired,
                        const QString& current);

} // namespace trelvanto::shell
