#pragma once
// The background fetch of a strip's pictures: a thread of its own with a connection of its own
// (the given settings, normally the site's under the application name "banner"), which hands
// the rows back through a queued signal to the fetcher on the GUI thread.
//
// The fetcher never waits for its thread: destroying it (shutdown) asks a running fetch to stop
// after its current statement and lets the thread end and free itself; the rows it would still
// deliver go nowhere. At most one fetch per kind runs at a time (start() refuses a second).
#include "db/ConnectionSettings.h"
#include "notices/StripContent.h"

#include <QObject>
#include <array>
#include <memory>

namespace trelvanto::notices {

class StripFetcher : public QObject {
    Q_OBJECT
public:
    explicit StripFetcher(QObject* parent = nullptr);
    ~StripFetcher() override;

    // Starts the fetch of `kind` over its own connection with `settings`; false when one of this
    // kind is still running.
    bool start(StripKind kind, const db::ConnectionSettings& settings);
    bool running(StripKind kind) const;

Q_SIGNALS:
    // On the GUI thread, once per start(): the rows read (also after an error, with the rows
    // read until then).
    void fetched(trelvanto::notices::StripKind kind,
                 const trelvanto::notices::StripFetchResult& result);

private:
    std::shared_ptr<std::atomic_bool> cancel_;
    std::array<bool, 3> running_{};
};

} // namespace trelvanto::notices
