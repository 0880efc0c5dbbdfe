#pragma once
// The lines a client sends to the presence service: one identity line
// "<code>.t<terminal>.v<version> <token>" when it connects, then "PNG" keep-alives. The token is
// the one the site issued at the user's sign-in for that code and terminal (32 to 64 lower-case
// hexadecimal digits); the service writes an identity only with a valid one.
#include <QString>
#include <optional>

namespace trelvanto::presence {

struct Identity {
    QString code; // the user code: the text before ".t<terminal>.v"
    int terminal = 0;
    QString version; // may be empty
    QString line;    // the identity line without the token (what the service records)
    QString token;   // empty when the line carried none
    bool operator==(const Identity&) const = default;
};

// Lines longer than this (without the line end) are refused: the peer is dropped.
inline constexpr int MaxLineLength = 200;

// The keep-alive line.
bool isKeepAlive(const QString& line);

// Parses an identity line; empty for anything else (a code of 1 to 35 characters, a terminal of
// 1 to 9 digits, a version of at most 30 characters without blanks, then optionally a blank and
// the token).
std::optional<Identity> parseIdentity(const QString& line);

} // namespace trelvanto::presence
