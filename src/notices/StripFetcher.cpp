#include "notices/StripFetcher.h"

#include "site/SiteConnection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace trelvanto::notices {

namespace {

std::size_t slot(StripKind kind) {
    return static_cast<std::size_t>(kind);
}

} // namespace

StripFetcher::StripFetcher(QObject* parent)
    : QObject(parent), cancel_(std::make_shared<std::atomic_bool>(false)) {
    qRegisterMetaType<StripKind>();
    qRegisterMetaType<StripFetchResult>();
}

StripFetcher::~StripFetcher() {
    cancel_->store(true);
}

bool StripFetcher::running(StripKind kind) const {
    return running_[slot(kind)];
}

bool StripFetcher::start(StripKind kind, const db::ConnectionSettings& settings) {
    if (running(kind))
        return false;
    running_[slot(kind)] = true;
    std::shared_ptr<std::atomic_bool> cancel = cancel_;
    QPointer<StripFetcher> self(this);
    // The thread has no parent: it outlives the fetcher when shutdown comes first, and frees
    // itself once it has finished.
    QThread* thread = QThread::create([kind, settings, cancel, self] {
        StripFetchResult result;
        try {
            std::unique_ptr<db::Database> own = site::openSite(settings);
            result = fetchStrip(*own, kind, cancel.get());
        } catch (const std::exception& error) {
            result.error = QString::fromUtf8(error.what());
        }
        if (cancel->load())
            return;
        // Queued to the fetcher's thread; dropped when the fetcher is gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, kind, result] {
                if (!self)
                    return;
                self->running_[slot(kind)] = false;
                Q_EMIT self->fetched(kind, result);
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return true;
}

} // namespace trelvanto::notices
