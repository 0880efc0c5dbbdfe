#pragma once
// Where the order windows send errors of their commands: the host's error capture when it gives
// one, else a warning with "Hata : " and the error text.
#include "common/Interaction.h"

#include <QString>
#include <exception>
#include <functional>

namespace trelvanto::orders::ui {

using ErrorCapture = std::function<void(const std::exception&)>;

inline void reportError(const ErrorCapture& capture, Interaction& interaction,
                        const std::exception& error) {
    if (capture)
        capture(error);
    else
        interaction.inform(MessageKind::Warning,
                           QStringLiteral("Hata : ") + QString::fromUtf8(error.what()));
}

} // namespace trelvanto::orders::ui
