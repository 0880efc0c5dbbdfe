#pragma once
// The user's own search options, kept on this computer in the user's settings (not on the site),
// one set per signed-in user:
//   "Yazarken Ara" (yazarkenAra, off by default): the result grid follows "Hızlı Arama" while
//   the user types, instead of waiting for "Bul".
// Reading a missing or unreadable value gives the default. Any thread that owns the QSettings.
#include <QString>

class QSettings;

namespace trelvanto::catalogue {

struct UserSearchOptions {
    bool yazarkenAra = false;
    bool operator==(const UserSearchOptions&) const = default;
};

// `userKey`: who the options belong to (e.g. the sign-in or customer code); empty reads the
// defaults and stores nothing.
UserSearchOptions loadUserSearchOptions(QSettings& settings, const QString& userKey);
void storeUserSearchOptions(QSettings& settings, const QString& userKey,
                            const UserSearchOptions& options);

} // namespace trelvanto::catalogue
