#pragma once
// The sign-in dialog's picture from the distributor's web site. When the settings' GirisResmi is
// on, the address is CompanyWeb followed by "/b2b/giris.jpg"; when it answers, the picture is
// downloaded to "Media/Giris.jpg" beside Ayarlar.ini (the folder is created) and shown. Any
// failure leaves the dialog's built-in picture. GUI thread only: each call waits for the network
// in a local event loop, at most timeoutMs per request.
#include <QString>

namespace trelvanto::shell {

class TProperties;

inline constexpr int SignInPictureTimeoutMs = 5000;

// CompanyWeb followed by "/b2b/giris.jpg".
QString signInPictureAddress(const QString& companyWeb);

// "http://" is put in front when the address starts with neither "http://" nor "https://".
QString withHttpScheme(const QString& address);

// True when a fresh (uncached, redirects not followed) GET of the address gets the HTTP status
// 200 or 302.
bool addressAnswers(const QString& address, int timeoutMs = SignInPictureTimeoutMs);

// "Media/Giris.jpg" in the given folder.
QString signInPicturePath(const QString& folder);

// The steps above: the downloaded file's path, or an empty text when GirisResmi is off, the
// address does not answer, or the download or the write fails (the built-in picture stays).
// The picture is written to folder (default: the folder of Ayarlar.ini).
QString fetchSignInPicture(const TProperties& properties, const QString& folder = {},
                           int timeoutMs = SignInPictureTimeoutMs);

} // namespace trelvanto::shell
