#pragma once
// trelvanto-admin: creates, migrates, seeds and checks a site database and sets
// passwords. The command line is parsed and run here so that it can be tested
// without starting a process; main() only wires the standard streams.
#include <QStringList>
#include <QTextStream>

namespace trelvanto::site {

struct AdminStreams {
    QTextStream& out;
    QTextStream& err;
    QTextStream& in; // set-password reads the new password from here, never from the command line
};

// Runs one command ("init", "migrate", "seed", "set-password", "check", "--help").
// Returns the process exit status: 0 on success, 1 on a failure (one clear line
// on err), 2 on a usage error.
int runAdmin(const QStringList& arguments, AdminStreams streams);

} // namespace trelvanto::site
