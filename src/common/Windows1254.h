#pragma once
// The Turkish Windows code page (1254), the code page of the ERP's non-Unicode columns and of
// the password digest. The table is built in, so results never depend on the machine's locale.
#include <QByteArray>
#include <QString>

namespace trelvanto::text {

// Each character as one Windows-1254 byte; a character the code page cannot hold becomes '?'
// (one '?' per character, also for characters outside the Basic Multilingual Plane).
QByteArray toWindows1254(const QString& text);

// Each byte as its character. The five bytes the code page leaves unassigned (0x81, 0x8D..0x90,
// 0x9D, 0x9E) become the control characters of the same value, so that every byte string comes
// back unchanged through toWindows1254.
QString fromWindows1254(const QByteArray& bytes);

} // namespace trelvanto::text
