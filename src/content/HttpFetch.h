#pragma once
// Downloads for the updater. Only https addresses are fetched; plain http only from a server
// on this machine's loopback address (the test update server). Redirects are not followed.
// Blocking; any thread, one object per thread.
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace trelvanto::content {

class FetchError : public std::runtime_error {
public:
    explicit FetchError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// True for an https address, and for an http address of a loopback host.
bool allowedUpdateAddress(const QString& url);

class Fetcher {
public:
    virtual ~Fetcher() = default;
    // The body of a successful (2xx) answer; throws FetchError otherwise.
    virtual QByteArray fetch(const QString& url) = 0;
};

// libcurl; answers larger than maxBytes are refused.
class CurlFetcher final : public Fetcher {
public:
    explicit CurlFetcher(qint64 maxBytes = qint64(512) * 1024 * 1024) : maxBytes_(maxBytes) {}
    QByteArray fetch(const QString& url) override;

private:
    qint64 maxBytes_;
};

} // namespace trelvanto::content
