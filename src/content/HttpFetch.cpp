/*
 * Downloads one address into memory with libcurl, after allowedUpdateAddress has accepted it.
 * CurlFetcher::fetch sets up a fresh easy handle on each call and passes writeDownload a Download
 * record, which collects the body and enforces the size cap. Afterwards the outcome becomes either
 * the body or a FetchError. The size cap is checked first, then libcurl's result, then the HTTP
 * status.
 */
#include "content/HttpFetch.h"

#include "content/MailSender.h"

#include <QUrl>
#include <curl/curl.h>

namespace trelvanto::content {

// StrictMode parsing and the host check turn away relative or malformed text. An http address
// passes only when isLoopbackHost accepts its host, and every other scheme is refused.
bool allowedUpdateAddress(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(address.host());
}

namespace {

struct Download {
    QByteArray data;
    qint64 maxBytes = 0;
    bool tooLarge = false;
};

size_t writeDownload(char* buffer, size_t size, size_t count, void* userData) {
    auto* download = static_cast<Download*>(userData);
    const size_t n = size * count;
    // The check runs before appending, so the data never exceeds maxBytes. With maxBytes 0, the
    // first non-empty chunk already ends the transfer.
    if (download->data.size() + static_cast<qint64>(n) > download->maxBytes) {
        download->tooLarge = true;
        return 0; // aborts the transfer
    }
    download->data.append(buffer, static_cast<qsizetype>(n));
    return n;
}

} // namespace

QByteArray CurlFetcher::fetch(const QString& url) {
    if (!allowedUpdateAddress(url))
        throw FetchError(QStringLiteral("address not allowed: ") + url);
    CURL* curl = curl_easy_init();
    if (!curl)
        throw FetchError(QStringLiteral("curl_easy_init failed"));
    Download download;
    download.maxBytes = maxBytes_;
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeDownload);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // tooLarge is tested before result because the refused write also makes curl_easy_perform
    // fail, and this keeps the size as the reason given.
    if (download.tooLarge)
        throw FetchError(QStringLiteral("answer too large: ") + url);
    if (result != CURLE_OK)
        throw FetchError(QString::fromUtf8(curl_easy_strerror(result)) + QStringLiteral(": ") + url);
    if (status < 200 || status >= 300)
        throw FetchError(QStringLiteral("HTTP %1: ").arg(status) + url);
    return download.data;
}

} // namespace trelvanto::content
