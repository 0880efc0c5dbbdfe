#pragma once
// Opens a web address in the system's browser, and nothing else (see common/WebLink.h).
#include <QUrl>

namespace trelvanto {
class Interaction;
}

namespace trelvanto::ui {

// Opens `address` when it is an http or https address and returns true; otherwise tells the
// user so (a caution) and returns false.
bool openWebLink(const QUrl& address, Interaction& interaction);

} // namespace trelvanto::ui
