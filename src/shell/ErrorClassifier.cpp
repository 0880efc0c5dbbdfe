/*
 * Decides whether an error means the site connection was lost. A message counts when it contains
 * one of a fixed list of texts. A db::DbError also counts when its own connectionLost flag is set,
 * or when its server text contains one of the texts.
 */
#include "shell/ErrorClassifier.h"

#include "db/DbError.h"

namespace trelvanto::shell {

const QStringList& lostConnectionTexts() {
    static const QStringList texts{
        QStringLiteral("Parametre nesnesi hatalı tanımlanmış."),
        QStringLiteral("cannot perform this operation on a closed dataset"),
        QStringLiteral("[DBNETLIB][Connection"),
        QStringLiteral("Bağlantı başarısız oldu"),
        QStringLiteral("Socket Error # 10053"),
        QStringLiteral("Socket Error # 10054"),
    };
    return texts;
}

bool HataKontrol(const QString& message) {
    for (const QString& text : lostConnectionTexts()) {
        if (message.contains(text, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool HataKontrol(const std::exception& error) {
    // A DbError is tested on its flag first, then on its message, then on its server text. Any
    // other exception is judged only by what(), read as UTF-8.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) {
        return dbError->connectionLost() || HataKontrol(dbError->message()) ||
               HataKontrol(dbError->serverText());
    }
    return HataKontrol(QString::fromUtf8(error.what()));
}

} // namespace trelvanto::shell
