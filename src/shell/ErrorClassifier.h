#pragma once
// HataKontrol: tells an error that means "the connection to the site is gone" from any other.
// The error capture reconnects (BaglantiKontrol) instead of reporting such errors.
#include <QString>
#include <QStringList>
#include <exception>

namespace trelvanto::shell {

// The texts that mark a lost connection wherever they appear in an error message (compared as
// written, letter case included).
const QStringList& lostConnectionTexts();

// True when the message contains one of lostConnectionTexts().
bool HataKontrol(const QString& message);

// True for a db::DbError that reports a lost connection (connectionLost()), and for any error
// whose message (for a DbError also the server's own text) contains one of the texts.
bool HataKontrol(const std::exception& error);

} // namespace trelvanto::shell
