/*
 * Sends an exception from a customer command to exactly one outlet: the caller's capture when one
 * is set, otherwise a caution built from the error.
 */
#include "customer/CommandErrors.h"

#include "common/Interaction.h"
#include "db/DbError.h"
#include "shell/ErrorClassifier.h"
#include "shell/PresenceWatchdog.h"

namespace trelvanto::customer {

void reportCommandError(const std::exception& error, const ErrorCapture& capture,
                        Interaction& interaction) {
    if (capture) {
        capture(error);
        return;
    }
    if (shell::HataKontrol(error)) {
        interaction.inform(MessageKind::Caution, shell::connectionLostMessage());
        return;
    }
    // A db::DbError gives its own message(); any other exception shows what(), read as UTF-8.
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    const QString text = dbError ? dbError->message() : QString::fromUtf8(error.what());
    interaction.inform(MessageKind::Caution, QStringLiteral("Hata : ") + text);
}

} // namespace trelvanto::customer
