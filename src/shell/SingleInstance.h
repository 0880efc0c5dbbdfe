#pragma once
// The single-instance guard: one running copy per executable. The guard is keyed by the
// executable's full path, so copies of the program in different folders run side by side.
// A later start of the same executable finds the guard taken, asks the running copy to come to
// the front and ends with the caution alreadyRunningMessage().
//
// The running copy holds a lock file (released by the system when the process dies, so a crash
// never blocks the next start) and a local server; a later start connects to that server, which
// makes the running copy emit raiseRequested(). Threads: the thread that created the guard (the
// server needs its event loop).
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace trelvanto::shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // executablePath: the program's full path (QCoreApplication::applicationFilePath()).
    // lockFolder: where the lock file is kept; empty means the system's temporary folder.
    explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr,
                            const QString& lockFolder = {});
    ~SingleInstance() override;

    // "Program zaten çalışıyor"
    static QString alreadyRunningMessage();
    // The guard's name for an executable: "trelvanto-" and a digest of its absolute path (letter
    // case ignored on Windows, where paths are case-insensitive).
    static QString keyFor(const QString& executablePath);

    // Tries to become the running copy. True: no other copy of this executable runs; this one
    // now answers later starts. False: another copy runs and has been asked to come to the
    // front (when it could be reached within timeoutMs). Call once.
    bool tryRun(int timeoutMs = 2000);
    bool isRunning() const { return running_; }
    const QString& key() const { return key_; }

Q_SIGNALS:
    // A later start of the same executable asked this copy to come to the front.
    void raiseRequested();

private:
    void acceptConnections();

    QString key_;
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool running_ = false;
};

} // namespace trelvanto::shell
