/*
 * Reads and writes the basket of the customer acted for through tb_sepet and its stored
 * procedures. open is the only read. Tick changes go straight to sp_onay. Both deletions ask
 * through the Interaction port first, so a declined question writes nothing.
 */
#include "basket/Basket.h"

#include "basket/BasketMessages.h"
#include "basket/QuantityRules.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::basket {

namespace {

// The user's codes as the basket lines hold them: "" rather than NULL.
QString nonNull(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

Basket::Basket(db::Database& db, const shell::TProgramUser& user, Interaction& interaction)
    : db_(db), user_(user), interaction_(interaction) {}

// ap_Sepet and ap_SepetDelete both get these five parameters; TUMU is true only for
// BasketScope::All.
db::Params Basket::scopeParams(BasketScope scope) const {
    return {{QStringLiteral("CARIKOD"), nonNull(user_.CariKodu)},
            {QStringLiteral("PLASIYERMI"), nonNull(user_.Plasiyermi)},
            {QStringLiteral("PLASIYERKODU"), nonNull(user_.PlasiyerKodu)},
            {QStringLiteral("TERMINALNO"), user_.TerninalNo},
            {QStringLiteral("TUMU"), scope == BasketScope::All}};
}

BasketContents Basket::open(BasketScope scope) {
    const db::ProcResult result = db_.call(QStringLiteral("ap_Sepet"), scopeParams(scope));
    BasketContents contents;
    // withRuleMarkers receives whether the quantity rules are enforced for this database, and that
    // is evaluated again on every open.
    contents.rows = withRuleMarkers(result.rows, quantityRulesEnforced(db_));
    // The totals are read only when rows came back, so an empty basket keeps all four totals at 0.
    if (!contents.rows.isEmpty()) {
        contents.totals.brutTutar = result.outValue(QStringLiteral("BRUTTUTAR")).toDouble();
        contents.totals.satirIsk = result.outValue(QStringLiteral("SATIRISK")).toDouble();
        contents.totals.toplamIsk = result.outValue(QStringLiteral("TOPLAMISK")).toDouble();
        contents.totals.kdv = result.outValue(QStringLiteral("KDV")).toDouble();
    }
    return contents;
}

void Basket::postTick(int inckeyno, bool ticked) {
    db_.exec(QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno"),
             {{QStringLiteral("onay"), ticked ? 1 : 0}, {QStringLiteral("inckeyno"), inckeyno}});
}

int Basket::tickAll(bool ticked, BasketScope scope, int shownRows) {
    if (shownRows <= 0)
        return 0;
    // Every scope filters on the customer code. Only the user scope adds the representative and
    // terminal codes, so All ticks every line of the customer.
    QString sql = QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu");
    db::Params params{{QStringLiteral("onay"), ticked ? 1 : 0},
                      {QStringLiteral("cari_kodu"), nonNull(user_.CariKodu)}};
    if (scope == BasketScope::User) {
        sql += QStringLiteral(" and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and "
                              "terminal_no=:terminal_no");
        params.set(QStringLiteral("plasiyermi"), nonNull(user_.Plasiyermi));
        params.set(QStringLiteral("plasiyer_kodu"), nonNull(user_.PlasiyerKodu));
        params.set(QStringLiteral("terminal_no"), user_.TerninalNo);
    }
    // The count exec returns is passed back as the number of lines changed.
    return db_.exec(sql, params);
}

bool Basket::satirSil(int inckeyno) {
    if (!interaction_.confirm(text::deleteLineQuestion()))
        return false;
    // The procedure's result is not inspected; true means the user agreed and the call did not
    // throw.
    db_.call(QStringLiteral("ap_SepetDeleteID"), {{QStringLiteral("KEY"), inckeyno}});
    return true;
}

bool Basket::tumSepetiSil(BasketScope scope, int shownRows) {
    // The check short-circuits, so with no shown rows the question is never asked.
    if (shownRows <= 0 || !interaction_.confirm(text::deleteBasketQuestion()))
        return false;
    db_.call(QStringLiteral("ap_SepetDelete"), scopeParams(scope));
    return true;
}

// Runs the full ap_Sepet read for the whole basket, totals included, only to test whether any rows
// exist.
bool Basket::hasItems() {
    return !open(BasketScope::All).rows.isEmpty();
}

QString tickAllCaption(bool checked) {
    return checked ? text::tickAllCaption() : text::untickAllCaption();
}

} // namespace trelvanto::basket
