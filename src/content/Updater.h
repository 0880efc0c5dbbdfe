#pragma once
// The self-update. The update server keeps, per company brand, a signed description of the
// version it offers and that version's files:
//
//   <server>/<brand>/update.inf       "version=1.0.0.2" and one line per file:
//                                     "file=<sha256 hex> <size> <relative path>"
//   <server>/<brand>/update.inf.sig   Base64 of the Ed25519 signature of update.inf
//   <server>/<brand>/<version>/<relative path>   the files themselves
//
// The description is used only when its signature verifies under the installation's public
// key; each file only when its size and SHA-256 match the description. A version older than
// the one the site names, or a path that would leave the install folder, refuses the whole
// update. Files are downloaded and checked into a staging folder first; only then are they
// moved into place (each replaced file kept as "<file>.eski"), and a failure while moving puts
// every replaced file back, so a failed or refused update leaves the installed program as it
// was. Blocking (downloads); any thread, one object per thread.
#include "content/HttpFetch.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace trelvanto::content {

struct UpdateFile {
    QByteArray sha256; // 32 bytes
    qint64 size = 0;
    QString path; // relative to the install folder, '/' separated
};

struct UpdateDescription {
    QString version;
    QList<UpdateFile> files;
};

// Parses update.inf; nullopt when a line is malformed or the version or files are missing.
std::optional<UpdateDescription> parseUpdateDescription(const QByteArray& text);
QByteArray formatUpdateDescription(const UpdateDescription& description);

// Compares dotted versions part by part as numbers (missing parts count as 0); a part that is
// not a number compares as text. <0, 0, >0.
int compareVersions(const QString& a, const QString& b);

// A relative path that stays inside its folder: no absolute path, drive, backslash, "." or ".."
// part, empty part or colon.
bool isSafeRelativePath(const QString& path);

// Why an update was not done; message() is Turkish.
class UpdateError : public std::runtime_error {
public:
    enum class Kind { NotConfigured, NoConnection, BadSignature, BadDescription, Older, BadPath,
                      Corrupt, InstallFailed };
    UpdateError(Kind kind, const QString& message);
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

struct UpdateSource {
    QString server;      // https address of the update server
    QString brand;       // the company brand: the server's folder
    QByteArray publicKey; // raw Ed25519 key; empty: no update can be trusted
};

class Updater {
public:
    // installFolder: where the program's files live (the folder of the running program).
    Updater(UpdateSource source, Fetcher& fetcher, QString installFolder);

    QString descriptionAddress() const;
    // Fetches the description and its signature and verifies them. Throws UpdateError.
    UpdateDescription check();
    // Downloads, verifies and installs the described version; `requiredVersion` is the version
    // the site names (empty: none). Throws UpdateError, leaving the install folder unchanged.
    void install(const UpdateDescription& description, const QString& requiredVersion);

private:
    QString fileAddress(const QString& version, const QString& path) const;

    UpdateSource source_;
    Fetcher& fetcher_;
    QString installFolder_;
};

// How one update run ended.
struct UpdateOutcome {
    enum class Kind { Updated, NoNewVersion, Failed };
    Kind kind = Kind::Failed;
    QString version; // the version offered (empty when none could be read)
    QString message; // Turkish: why it failed
    std::optional<UpdateError::Kind> error;
};

// One run: check, then install unless there is nothing to install. newerOnly (the sign-in's
// check): only a version newer than the program's counts; otherwise (the site requires another
// version) any offered version other than the program's is installed, subject to
// `requiredVersion`.
UpdateOutcome runUpdate(Updater& updater, const QString& programVersion,
                        const QString& requiredVersion, bool newerOnly);

// Reads Base64 of a raw 32-byte key; empty when the text is not one.
QByteArray publicKeyFromText(const QString& base64);

} // namespace trelvanto::content
