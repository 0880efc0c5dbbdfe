#pragma once
// Starting the updated program once this process has ended, so that the new copy does not meet
// this one's single-instance guard. Main thread only.
#include <QString>
#include <QStringList>

namespace trelvanto::content {

// Starts `program` with `arguments` (detached) when the process exits normally. A later call
// replaces the earlier request.
void restartAfterExit(const QString& program, const QStringList& arguments);

// The pending request, if any ("" when none).
QString pendingRestart();

} // namespace trelvanto::content
