#pragma once
// The texts of the banners, the announcements, the desktop alert and the request form, in one
// place.
#include <QString>

namespace trelvanto::notices::text {

inline QString pictureHint() {
    return QStringLiteral("Detaylar için çift tıklayınız..");
}
// Prefixes of a strip's tick error: left banner, right banner, footer.
inline QString bannerLeftError() {
    return QStringLiteral("Hata L: ");
}
inline QString bannerRightError() {
    return QStringLiteral("Hata R: ");
}
inline QString footerError() {
    return QStringLiteral("Hata : ");
}
inline QString startupMessageError() {
    return QStringLiteral("Hata : ");
}
inline QString prior() {
    return QStringLiteral("Geri");
}
inline QString next() {
    return QStringLiteral("İleri");
}

// The desktop alert's header: "Uyari" and the count in brackets ("%s (%s)").
inline QString alertHeader(const QString& count) {
    return QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), count);
}

inline QString requestCaption() {
    return QStringLiteral("İstek Öneri Bildirimi");
}
inline QString requestHeader() {
    return QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz...");
}
inline QString send() {
    return QStringLiteral("Gönder");
}
inline QString cancel() {
    return QStringLiteral("İptal");
}
inline QString emptyRequest() {
    return QStringLiteral("Mesaj Boş geçilemez");
}

inline QString noticeTitle() {
    return QStringLiteral("Başlık");
}
inline QString noticeText() {
    return QStringLiteral("Açıklama");
}

} // namespace trelvanto::notices::text
