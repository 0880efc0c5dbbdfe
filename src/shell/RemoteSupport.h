#pragma once
// The remote-support program the side toolbar and the sign-in dialog start.
#include <QString>

namespace trelvanto::shell {

// Always the one in the program's own folder, never one found on the search path or in the
// working folder. Needs a QCoreApplication.
QString remoteSupportProgram();

// "Uzaktan destek programı (UzakDestek.exe) başlatılamadı."
QString remoteSupportMissingMessage();

} // namespace trelvanto::shell
