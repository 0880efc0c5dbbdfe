/*
 * Stores, reads and deletes secrets in the operating system's keychain through QtKeychain jobs,
 * each run to completion or timeout by runJob, which waits in a local event loop. A keychain that
 * reports no backend or no implementation switches usable_ off, and later calls return at once.
 * Without QtKeychain the same interface keeps nothing.
 */
#include "shell/ui/KeychainSecretStore.h"

#ifdef TRELVANTO_HAVE_KEYCHAIN
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>
#endif

namespace trelvanto::shell {

#ifdef TRELVANTO_HAVE_KEYCHAIN

namespace {

// Defaults to unfinished with OtherError, so a job that times out reads as a failure.
struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts the job (which deletes itself when done) and waits for it in a local event loop, at
// most timeoutMs. A job that outlives the wait finishes on its own and its answer is dropped.
JobOutcome runJob(QKeychain::Job* job, int timeoutMs) {
    // The result lives in shared storage captured by the slot, and the slot is tied to the loop as
    // its context. Once the loop is destroyed, a late finish no longer connects back to it.
    auto outcome = std::make_shared<JobOutcome>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
            outcome->text = reading->textData();
        }
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    // A job can finish during start(); then the loop is not entered at all.
    if (!outcome->finished) {
        // User input is held back while waiting, so the user cannot act on the window mid-call.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return *outcome;
}

// Only these two errors mark the keychain as unusable for good; any other error fails just the one
// call.
bool keychainMissing(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented;
}

} // namespace

bool KeychainSecretStore::compiledIn() {
    return true;
}

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs), usable_(true) {}

std::optional<QString> KeychainSecretStore::read(const QString& key) {
    if (!usable_) {
        return std::nullopt;
    }
    auto* job = new QKeychain::ReadPasswordJob(service_);
    // QtKeychain's insecure fallback is refused, so a secret goes only to the keychain.
    job->setInsecureFallback(false);
    job->setKey(key);
    const JobOutcome outcome = runJob(job, timeoutMs_);
    if (keychainMissing(outcome.error)) {
        usable_ = false;
    }
    // A timeout and any keychain error, including a missing entry, are both returned as nullopt.
    if (!outcome.finished || outcome.error != QKeychain::NoError) {
        return std::nullopt;
    }
    return outcome.text;
}

bool KeychainSecretStore::write(const QString& key, const QString& secret) {
    if (!usable_) {
        return false;
    }
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    const JobOutcome outcome = runJob(job, timeoutMs_);
    if (keychainMissing(outcome.error)) {
        usable_ = false;
    }
    return outcome.finished && outcome.error == QKeychain::NoError;
}

void KeychainSecretStore::remove(const QString& key) {
    if (!usable_) {
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setInsecureFallback(false);
    job->setKey(key);
    const JobOutcome outcome = runJob(job, timeoutMs_);
    if (keychainMissing(outcome.error)) {
        usable_ = false;
    }
}

#else // FALLBACK: built without QtKeychain; nothing is remembered.

bool KeychainSecretStore::compiledIn() {
    return false;
}

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs), usable_(false) {}

std::optional<QString> KeychainSecretStore::read(const QString&) {
    return std::nullopt;
}

bool KeychainSecretStore::write(const QString&, const QString&) {
    return false;
}

void KeychainSecretStore::remove(const QString&) {}

#endif

} // namespace trelvanto::shell
