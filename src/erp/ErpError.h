#pragma once
// The one error of the ERP access layer: every ERP call that fails raises it with the ERP's own
// text, and the messages the callers show around that text.
#include <QString>
#include <stdexcept>

namespace trelvanto::erp {

class ErpError : public std::runtime_error {
public:
    // text: the ERP's words, shown to the user after the caller's prefix.
    explicit ErpError(QString text);
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Creating the kernel failed: this caution, followed directly by the error text; the command
// then ends silently.
inline constexpr const char16_t kNetopenXAyarlari[] = u"NetopenX ayarları bulunamıyor...";
// Opening the company failed: this caution, followed directly by the error text.
inline constexpr const char16_t kNetsisHata[] = u"Netsis Hata : ";

// "NetopenX ayarları bulunamıyor..." + text.
QString netopenXMessage(const QString& text);
// "Netsis Hata : " + text.
QString netsisHataMessage(const QString& text);
// "Netsis Uyari Mesajı: %s" with the text in place of %s: how a command reports an ERP error
// raised while its company was open.
QString netsisUyariMessage(const QString& text);

} // namespace trelvanto::erp
