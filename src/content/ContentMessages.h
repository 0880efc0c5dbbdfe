#pragma once
// The texts of the error capture, the error report and the version check, in one place.
#include <QString>

namespace trelvanto::content::text {

inline QString errorWindowCaption() { return QStringLiteral("Hata"); }
inline QString mailSent() { return QStringLiteral("Hata başarıyla gönderildi"); }
inline QString mailNotSent() { return QStringLiteral("Hata gönderilemedi"); }
inline QString mailSubject() { return QStringLiteral("Hata Kaydı"); }
// Appended to the site's program title to make the sender's display name.
inline QString mailSenderSuffix() { return QStringLiteral(" - Dusemar"); }

inline QString explanationCaption() { return QStringLiteral("Hata Açıklama Ekranı"); }

inline QString newVersionComing() {
    return QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak..");
}
inline QString wizardCaption() { return QStringLiteral("Program Güncelleme"); }
inline QString wizardChecking() { return QStringLiteral("Güncelleme sunucusu denetleniyor..."); }
inline QString wizardNewVersion() { return QStringLiteral("Yeni sürüm mevcut."); }
inline QString wizardDownloading() { return QStringLiteral("Yeni sürüm indiriliyor..."); }
inline QString wizardDone() {
    return QStringLiteral("Güncelleme tamamlandı ... Program yeniden başlatılacak.");
}
inline QString wizardNoConnection() {
    return QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
}
inline QString wizardNoNewVersion() { return QStringLiteral("Yeni sürüm bulunamadı."); }
inline QString updateNotConfigured() {
    return QStringLiteral("Güncelleme sunucusu veya anahtarı tanımlı değil.");
}
inline QString updateBadSignature() {
    return QStringLiteral("Güncelleme paketinin imzası doğrulanamadı; güncelleme yapılmadı.");
}
inline QString updateCorrupt() {
    return QStringLiteral("Güncelleme paketi bozuk; güncelleme yapılmadı.");
}
inline QString updateOlder(const QString& offered, const QString& required) {
    return QStringLiteral("Sunucudaki sürüm (%1) istenen sürümden (%2) eski; güncelleme yapılmadı.")
        .arg(offered, required);
}
inline QString updateBadPath(const QString& path) {
    return QStringLiteral("Güncelleme paketi program klasörü dışına yazmak istiyor (%1); "
                          "güncelleme yapılmadı.")
        .arg(path);
}
inline QString updateBadDescription() {
    return QStringLiteral("Güncelleme bilgisi okunamadı; güncelleme yapılmadı.");
}
inline QString updateInstallFailed(const QString& reason) {
    return QStringLiteral("Yeni sürüm kurulamadı (%1); program değiştirilmedi.").arg(reason);
}

} // namespace trelvanto::content::text
