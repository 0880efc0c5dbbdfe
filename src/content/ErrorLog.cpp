#include "content/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace trelvanto::content {

QString logFilePathFor(const QString& executablePath) {
    const QFileInfo info(executablePath);
    const QString base = info.completeSuffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".log"));
}

QString logTime(const QDateTime& time) {
    const QLocale locale = QLocale::system();
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), QLocale::LongFormat);
}

namespace {

QString oneLine(QString field) {
    field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return field;
}

} // namespace

QString logLine(const QString& time, const QString& windowName, const QString& errorClass,
                const QString& message) {
    const QString sep = QStringLiteral(" : ");
    return oneLine(time) + sep + oneLine(windowName) + sep + sep + oneLine(errorClass) + sep +
           oneLine(message);
}

bool ErrorLog::append(const QString& line) const {
    QFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    return file.write(bytes) == bytes.size();
}

} // namespace trelvanto::content
