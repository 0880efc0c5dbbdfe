/*
 * Checks an update server for a signed description of a release and installs its files into the
 * program folder. check fetches the description and its signature, verifies the signature before
 * parsing, and validates every path. install resolves each target inside the install folder, then
 * downloads every file into staging and checks its size and SHA-256. Only then does it move the
 * files over the old ones, keeping backups so that a failed move can be undone. runUpdate adds the
 * version rules and turns any UpdateError into an UpdateOutcome.
 */
#include "content/Updater.h"

#include "content/ContentMessages.h"
#include "content/UpdateSignature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace trelvanto::content {

UpdateError::UpdateError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

std::optional<UpdateDescription> parseUpdateDescription(const QByteArray& text) {
    UpdateDescription description;
    // A file entry is 64 hex digits of SHA-256, a size of up to 15 digits, and the rest of the
    // line as its path, each separated by one space.
    static const QRegularExpression fileLine(
        QStringLiteral("^([0-9a-fA-F]{64}) ([0-9]{1,15}) (.+)$"));
    for (QByteArray raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line without '=', or one starting with it, makes the whole description fail with
        // nullopt. A repeated or empty version and any unknown key do the same, so no line is ever
        // skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return std::nullopt;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("version")) {
            if (!description.version.isEmpty() || value.isEmpty())
                return std::nullopt;
            description.version = value;
        } else if (key == QLatin1String("file")) {
            const QRegularExpressionMatch match = fileLine.match(value);
            if (!match.hasMatch())
                return std::nullopt;
            description.files.append(UpdateFile{
                QByteArray::fromHex(match.captured(1).toLatin1()),
                match.captured(2).toLongLong(), match.captured(3)});
        } else {
            return std::nullopt;
        }
    }
    if (description.version.isEmpty() || description.files.isEmpty())
        return std::nullopt;
    return description;
}

QByteArray formatUpdateDescription(const UpdateDescription& description) {
    QByteArray text = "version=" + description.version.toUtf8() + "\n";
    for (const UpdateFile& file : description.files)
        text += "file=" + file.sha256.toHex() + " " + QByteArray::number(file.size) + " " +
                file.path.toUtf8() + "\n";
    return text;
}

// Compares dot-separated parts, counting missing parts as "0", numeric parts as numbers and other
// parts as text. For example, "1.10" vs "1.9" gives 1, and "1.2" vs "1.2.0" gives 0. "1.2a" vs
// "1.2" compares "2a" with "2" as text and gives 1.
int compareVersions(const QString& a, const QString& b) {
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    const qsizetype parts = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < parts; ++i) {
        const QString l = i < left.size() ? left[i] : QStringLiteral("0");
        const QString r = i < right.size() ? right[i] : QStringLiteral("0");
        bool lOk = false;
        bool rOk = false;
        const qlonglong ln = l.toLongLong(&lOk);
        const qlonglong rn = r.toLongLong(&rOk);
        if (lOk && rOk) {
            if (ln != rn)
                return ln < rn ? -1 : 1;
        } else if (const int c = l.compare(r); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

bool isSafeRelativePath(const QString& path) {
    // Rejects absolute paths, backslashes, colons and NUL. The loop then rejects empty segments,
    // so "a//b" and a trailing slash fail, and it also rejects "." and "..".
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char(':')) || path.contains(QChar(0)))
        return false;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

QByteArray publicKeyFromText(const QString& base64) {
    // Decoding is strict, so any bad character, or a result other than 32 bytes, gives an empty
    // key.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return {};
    return decoded.decoded;
}

// The folder is made absolute and cleaned once here, because placeInside compares targets against
// it as a text prefix.
Updater::Updater(UpdateSource source, Fetcher& fetcher, QString installFolder)
    : source_(std::move(source)), fetcher_(fetcher),
      installFolder_(QDir::cleanPath(QFileInfo(installFolder).absoluteFilePath())) {}

namespace {

// Trailing slashes of the server are dropped and the brand is percent-encoded, so a brand "A B"
// gives the folder segment "A%20B/".
QString folderAddress(const UpdateSource& source) {
    QString base = source.server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(source.brand)) +
           QLatin1Char('/');
}

QByteArray fetchOrThrow(Fetcher& fetcher, const QString& address) {
    try {
        return fetcher.fetch(address);
    } catch (const FetchError&) {
        throw UpdateError(UpdateError::Kind::NoConnection, text::wizardNoConnection());
    }
}

} // namespace

QString Updater::descriptionAddress() const {
    return folderAddress(source_) + QStringLiteral("update.inf");
}

QString Updater::fileAddress(const QString& version, const QString& path) const {
    QString address = folderAddress(source_) +
                      QString::fromLatin1(QUrl::toPercentEncoding(version)) + QLatin1Char('/');
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            address += QLatin1Char('/');
        address += QString::fromLatin1(QUrl::toPercentEncoding(parts[i]));
    }
    return address;
}

UpdateDescription Updater::check() {
    // An empty server, or a key that publicKeyFromText could not read, is reported as not
    // configured before any network access. So is a description address that allowedUpdateAddress
    // refuses.
    if (source_.server.trimmed().isEmpty() || source_.publicKey.size() != 32)
        throw UpdateError(UpdateError::Kind::NotConfigured, text::updateNotConfigured());
    if (!allowedUpdateAddress(descriptionAddress()))
        throw UpdateError(UpdateError::Kind::NotConfigured, text::updateNotConfigured());
    const QByteArray description = fetchOrThrow(fetcher_, descriptionAddress());
    const QByteArray signatureText =
        fetchOrThrow(fetcher_, descriptionAddress() + QStringLiteral(".sig"));
    const auto signature = QByteArray::fromBase64Encoding(signatureText.trimmed(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    // The signature is checked over the raw downloaded bytes before parsing, so the parser only
    // ever sees signed text. Bad base64 in the .sig file counts as a bad signature.
    if (!signature || !verifyEd25519(description, signature.decoded, source_.publicKey))
        throw UpdateError(UpdateError::Kind::BadSignature, text::updateBadSignature());
    std::optional<UpdateDescription> parsed = parseUpdateDescription(description);
    if (!parsed)
        throw UpdateError(UpdateError::Kind::BadDescription, text::updateBadDescription());
    for (const UpdateFile& file : parsed->files) {
        if (!isSafeRelativePath(file.path))
            throw UpdateError(UpdateError::Kind::BadPath, text::updateBadPath(file.path));
    }
    return *parsed;
}

namespace {

// The file's place inside `root`, or empty when it would leave it (also through a link).
QString placeInside(const QString& root, const QString& relative) {
    // cleanPath resolves ".." as text, and any result not under root plus '/' is refused, which
    // also refuses the root itself.
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + relative);
    if (!target.startsWith(root + QLatin1Char('/')))
        return {};
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // The deepest folder on the way that exists must lie inside the root.
    QString folder = QFileInfo(target).absolutePath();
    // Walks up from the target's folder until a folder exists or the root's length is reached.
    // That folder's canonical path resolves links, so a linked folder pointing outside the root is
    // caught.
    while (!QFileInfo::exists(folder) && folder.size() > root.size())
        folder = QFileInfo(folder).absolutePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder != canonicalRoot &&
        !canonicalFolder.startsWith(canonicalRoot + QLatin1Char('/')))
        return {};
    if (QFileInfo(target).isSymLink())
        return {};
    return target;
}

struct Replacement {
    QString target;
    QString backup;  // empty: there was no file before
    bool placed = false;
};

// Undoes the steps in reverse order: a placed new file is removed, then its backup is renamed
// back. A step with no backup leaves nothing behind.
void rollBack(QList<Replacement>& done) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        if (it->placed)
            QFile::remove(it->target);
        if (!it->backup.isEmpty())
            QFile::rename(it->backup, it->target);
    }
}

} // namespace

void Updater::install(const UpdateDescription& description, const QString& requiredVersion) {
    // An empty requiredVersion disables the minimum; otherwise a release older than it is refused
    // before anything is fetched.
    if (!requiredVersion.trimmed().isEmpty() &&
        compareVersions(description.version, requiredVersion) < 0)
        throw UpdateError(UpdateError::Kind::Older,
                          text::updateOlder(description.version, requiredVersion));
    QStringList targets;
    for (const UpdateFile& file : description.files) {
        const QString target =
            isSafeRelativePath(file.path) ? placeInside(installFolder_, file.path) : QString();
        if (target.isEmpty())
            throw UpdateError(UpdateError::Kind::BadPath, text::updateBadPath(file.path));
        targets.append(target);
    }

    // Download and check everything before anything is moved.
    QTemporaryDir staging(installFolder_ + QStringLiteral("/.guncelleme-XXXXXX"));
    // The staging folder lies inside the install folder and is removed when staging goes out of
    // scope, including when an exception leaves install.
    if (!staging.isValid())
        throw UpdateError(UpdateError::Kind::InstallFailed,
                          text::updateInstallFailed(staging.errorString()));
    QStringList staged;
    for (const UpdateFile& file : description.files) {
        const QByteArray data = fetchOrThrow(fetcher_, fileAddress(description.version, file.path));
        // Size and SHA-256 must both match the signed description, and a mismatch aborts while
        // nothing has been moved yet.
        if (data.size() != file.size ||
            QCryptographicHash::hash(data, QCryptographicHash::Sha256) != file.sha256)
            throw UpdateError(UpdateError::Kind::Corrupt, text::updateCorrupt());
        const QString path = staging.filePath(file.path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush())
            throw UpdateError(UpdateError::Kind::InstallFailed,
                              text::updateInstallFailed(out.errorString()));
        staged.append(path);
    }

    // Move into place; any failure puts back what was replaced.
    QList<Replacement> done;
    for (qsizetype i = 0; i < staged.size(); ++i) {
        Replacement step{targets[i], {}, false};
        // A new file gets owner read/write and read for group and others, while a replaced file
        // keeps its old permissions.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QDir().mkpath(QFileInfo(step.target).absolutePath());
        if (QFileInfo::exists(step.target)) {
            permissions = QFile::permissions(step.target);
            // The old file is renamed to a ".eski" backup. Any earlier backup of that name is
            // removed first so that the rename can succeed.
            step.backup = step.target + QStringLiteral(".eski");
            QFile::remove(step.backup);
            if (!QFile::rename(step.target, step.backup)) {
                rollBack(done);
                throw UpdateError(UpdateError::Kind::InstallFailed,
                                  text::updateInstallFailed(description.files[i].path));
            }
        }
        // The step is recorded before the new file moves, so a failed move still restores the
        // backup. placed stays false, so rollBack removes nothing at the target.
        done.append(step);
        if (!QFile::rename(staged[i], step.target)) {
            rollBack(done);
            throw UpdateError(UpdateError::Kind::InstallFailed,
                              text::updateInstallFailed(description.files[i].path));
        }
        done.last().placed = true;
        QFile::setPermissions(step.target, permissions);
    }
}

UpdateOutcome runUpdate(Updater& updater, const QString& programVersion,
                        const QString& requiredVersion, bool newerOnly) {
    UpdateOutcome outcome;
    try {
        const UpdateDescription description = updater.check();
        outcome.version = description.version;
        // With newerOnly, the required-version test is left to install. Without it, a release
        // older than required fails here, before the same-version test.
        if (!newerOnly && !requiredVersion.trimmed().isEmpty() &&
            compareVersions(description.version, requiredVersion) < 0)
            throw UpdateError(UpdateError::Kind::Older,
                              text::updateOlder(description.version, requiredVersion));
        const int order = compareVersions(description.version, programVersion);
        // Equal version text always means there is nothing to do, and with newerOnly so does any
        // release that is not newer. Without newerOnly, a different older release is installed:
        // for example, program 2.1 and server 2.0 with no required version.
        if ((newerOnly && order <= 0) || description.version == programVersion) {
            outcome.kind = UpdateOutcome::Kind::NoNewVersion;
            outcome.message = text::wizardNoNewVersion();
            return outcome;
        }
        updater.install(description, requiredVersion);
        outcome.kind = UpdateOutcome::Kind::Updated;
    } catch (const UpdateError& error) {
        outcome.kind = UpdateOutcome::Kind::Failed;
        outcome.message = error.message();
        outcome.error = error.kind();
    }
    return outcome;
}

} // namespace trelvanto::content
