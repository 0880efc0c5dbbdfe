/*
 * Builds the layer's error, keeping the ERP text both as the UTF-8 what() string and as a QString,
 * plus the three prefixed messages shown around such text.
 */
#include "erp/ErpError.h"

namespace trelvanto::erp {

ErpError::ErpError(QString text) : std::runtime_error(text.toStdString()), text_(std::move(text)) {}

QString netopenXMessage(const QString& text) {
    return QString::fromUtf16(kNetopenXAyarlari) + text;
}

QString netsisHataMessage(const QString& text) {
    return QString::fromUtf16(kNetsisHata) + text;
}

QString netsisUyariMessage(const QString& text) {
    return QStringLiteral("Netsis Uyari Mesajı: %1").arg(text);
}

} // namespace trelvanto::erp
