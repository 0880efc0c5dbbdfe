/*
 * Downloads the sign-in picture from the company web address and saves it under the settings
 * folder. fetchSignInPicture first probes the address through addressAnswers, which makes one
 * uncached GET without following redirects and accepts status 200 or 302. It then repeats the GET
 * with redirects followed and writes a non-empty 200 body to Media/Giris.jpg through QSaveFile.
 * Both requests go through fetch, which blocks in a local event loop until the reply finishes or
 * the transfer timeout ends it.
 */
#include "shell/SignInPicture.h"

#include "shell/LocalSettings.h"
#include "shell/Properties.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace trelvanto::shell {

namespace {

struct HttpAnswer {
    int status = 0; // 0 when no HTTP answer came
    QByteArray body;
};

// One GET that never comes from or goes to a cache; waits in a local event loop.
HttpAnswer fetch(const QString& address, bool followRedirects, int timeoutMs) {
    // StrictMode rejects malformed text; an invalid or host-less URL returns status 0 without any
    // request.
    const QUrl url(withHttpScheme(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return {};
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);

    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop only runs while the reply is unfinished: a finished signal already emitted would
    // never quit it.
    if (!reply->isFinished()) {
        // User input is held back during the wait, but other events (timers, paints) keep running.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    HttpAnswer answer;
    // A reply with no HTTP answer (refused connection, timeout) has no status attribute, so toInt
    // gives 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error such as 404 still records its status but leaves the body empty.
    if (reply->error() == QNetworkReply::NoError) {
        answer.body = reply->readAll();
    }
    reply->deleteLater();
    return answer;
}

} // namespace

QString signInPictureAddress(const QString& companyWeb) {
    return companyWeb + QStringLiteral("/b2b/giris.jpg");
}

QString withHttpScheme(const QString& address) {
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        return address;
    }
    return QStringLiteral("http://") + address;
}

bool addressAnswers(const QString& address, int timeoutMs) {
    const int status = fetch(address, false, timeoutMs).status;
    // Because redirects are not followed here, a redirect shows up as its own status, not the
    // target's.
    return status == 200 || status == 302;
}

QString signInPicturePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Media/Giris.jpg"));
}

QString fetchSignInPicture(const TProperties& properties, const QString& folder, int timeoutMs) {
    if (!properties.GirisResmi || properties.CompanyWeb.trimmed().isEmpty()) {
        return {};
    }
    const QString address = signInPictureAddress(properties.CompanyWeb.trimmed());
    if (!addressAnswers(address, timeoutMs)) {
        return {};
    }
    const HttpAnswer picture = fetch(address, true, timeoutMs);
    if (picture.status != 200 || picture.body.isEmpty()) {
        return {};
    }
    const QString target =
        signInPicturePath(folder.isEmpty() ? properties.localSettings().folder() : folder);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return {};
    }
    // QSaveFile writes to a temporary file and replaces target only on commit, so a failed write
    // leaves any earlier picture intact.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.body) != picture.body.size() ||
        !file.commit()) {
        return {};
    }
    return target;
}

} // namespace trelvanto::shell
