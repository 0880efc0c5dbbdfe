/*
 * Maps each open-basket command to its action name, its permission and its lookup spec.
 * chooseOpenBasket chains these: it checks the callback and the permission, builds the spec, runs
 * the lookup and loads the chosen customer into `user`.
 */
#include "basket/OpenBaskets.h"

#include "shell/ProgramUser.h"

namespace trelvanto::basket {

QString openBasketActionName(OpenBasketCommand command) {
    switch (command) {
    case OpenBasketCommand::Mine:
        return QStringLiteral("ackSepetSecim");
    case OpenBasketCommand::Permitted:
        return QStringLiteral("ackMusteriSepetSecim");
    case OpenBasketCommand::All:
        return QStringLiteral("ackTumSepetSecim");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

bool openBasketAllowed(OpenBasketCommand command, const shell::TProgramUser& user) {
    if (command == OpenBasketCommand::All)
        return user.KullaniciTipi == shell::kOfficeUser;
    // Mine and Permitted share this check, so one representative test covers both.
    return user.isRepresentative();
}

OpenBasketLookup openBasketLookup(OpenBasketCommand command, const shell::TProgramUser& user) {
    OpenBasketLookup out;
    switch (command) {
    case OpenBasketCommand::Mine:
        out.kind = lookup::rbPlsAcikSepet;
        // The code is quoted with customer::sqlQuoted before concatenation because restriction
        // lines are appended to the where clause as they stand.
        out.restrictions = {QStringLiteral("and plasiyer_kodu=") +
                            customer::sqlQuoted(user.KullaniciKodu)};
        break;
    case OpenBasketCommand::Permitted:
        out.kind = lookup::rbMusteriAcikSepet;
        out.restrictions = user.PlasiyerCariKisit;
        break;
    case OpenBasketCommand::All:
        // All leaves restrictions empty, so this lookup has no extra filter.
        out.kind = lookup::rbTumAcikSepet;
        break;
    }
    return out;
}

bool chooseOpenBasket(OpenBasketCommand command, db::Database& db, shell::TProgramUser& user,
                      const customer::CustomerLookup& lookup) {
    // A missing lookup callable or a user without permission ends here, before any lookup runs.
    if (!lookup || !openBasketAllowed(command, user))
        return false;
    const OpenBasketLookup spec = openBasketLookup(command, user);
    // Trimmed, so an answer of only spaces counts as no choice.
    const QString code = lookup(spec.kind, spec.restrictions).trimmed();
    if (code.isEmpty())
        return false;
    // MusteriYukle changes `user`, which is why it is taken non-const; the user's own terminal
    // number is passed along.
    user.MusteriYukle(db, code, user.TerninalNo);
    return true;
}

} // namespace trelvanto::basket
