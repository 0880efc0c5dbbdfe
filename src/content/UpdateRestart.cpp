/*
 * Keeps a single process-wide restart request and registers, only once, an exit handler that
 * starts the program detached. Later calls only overwrite the stored program and arguments.
 */
#include "content/UpdateRestart.h"

#include <QProcess>
#include <cstdlib>

namespace trelvanto::content {

namespace {

// The one request of the process: std::atexit takes no context.
struct Request {
    QString program;
    QStringList arguments;
    bool registered = false;
};

Request& request() {
    static Request pending;
    return pending;
}

void startPending() {
    const Request& pending = request();
    if (!pending.program.isEmpty())
        QProcess::startDetached(pending.program, pending.arguments);
}

} // namespace

void restartAfterExit(const QString& program, const QStringList& arguments) {
    Request& pending = request();
    pending.program = program;
    pending.arguments = arguments;
    // The flag prevents a second registration, which would start the program twice at exit.
    if (!pending.registered) {
        pending.registered = true;
        std::atexit(&startPending);
    }
}

QString pendingRestart() {
    return request().program;
}

} // namespace trelvanto::content
