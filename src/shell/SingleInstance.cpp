#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace trelvanto::shell {

namespace {

const QByteArray kRaiseLine = QByteArrayLiteral("raise\n");

QString normalisedPath(const QString& executablePath) {
    const QFileInfo info(executablePath);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    path = path.toLower();
#endif
    return path;
}

} // namespace

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent,
                               const QString& lockFolder)
    : QObject(parent), key_(keyFor(executablePath)) {
    const QString folder = lockFolder.isEmpty() ? QDir::tempPath() : lockFolder;
    lockPath_ = QDir(folder).filePath(key_ + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

QString SingleInstance::alreadyRunningMessage() {
    return QStringLiteral("Program zaten çalışıyor");
}

QString SingleInstance::keyFor(const QString& executablePath) {
    const QByteArray digest =
        QCryptographicHash::hash(normalisedPath(executablePath).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("trelvanto-") + QString::fromLatin1(digest.toHex().left(24));
}

bool SingleInstance::tryRun(int timeoutMs) {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process has died counts as stale, however old it is.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        running_ = true;
        // A server left behind by a copy that crashed would refuse to listen.
        QLocalServer::removeServer(key_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
        // When listening fails this copy still runs; later starts are refused by the lock and
        // only the raising is lost.
        server_->listen(key_);
        return true;
    }
    lock_.reset();

    QLocalSocket socket;
    socket.connectToServer(key_);
    if (socket.waitForConnected(timeoutMs)) {
        socket.write(kRaiseLine);
        socket.waitForBytesWritten(timeoutMs);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(timeoutMs);
    }
    return false;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Any connection is a request to come to the front; what was sent is not needed.
        socket->readAll();
        Q_EMIT raiseRequested();
        socket->disconnectFromServer();
    }
}

} // namespace trelvanto::shell
