/*
 * Resolves the remote-support program to the executable's own folder and formats the Turkish
 * failure message naming it; both use one file-name constant.
 */
#include "shell/RemoteSupport.h"

#include <QCoreApplication>
#include <QDir>

namespace trelvanto::shell {

namespace {
const QString kRemoteSupportProgram = QStringLiteral("UzakDestek.exe");
}

QString remoteSupportProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(kRemoteSupportProgram);
}

QString remoteSupportMissingMessage() {
    return QStringLiteral("Uzaktan destek programı (%1) başlatılamadı.").arg(kRemoteSupportProgram);
}

} // namespace trelvanto::shell
