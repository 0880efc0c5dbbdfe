/*
 * Holds one order for the detail window: its header row, lines, customer balance and margin grade,
 * all read by open(). The commands work on the order number that open() stored; they ask through
 * the interaction, write through the database helpers, then reread. The show answers stay false
 * until an open succeeds.
 */
#include "orders/OrderDetail.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "orders/OrderMessages.h"
#include "orders/OrderRecord.h"
#include "orders/OrderStates.h"
#include "orders/OrderTotals.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <exception>

namespace trelvanto::orders {

namespace {
QString str(const char* name) {
    return QString::fromLatin1(name);
}
} // namespace

// Lines whose isk4 is above zero get the fourth-discount colour; for example, 2.5 is coloured,
// while 0 or a negative value stays plain.
grid::CellStyle detailLineStyle(const db::Row& line) {
    grid::CellStyle style;
    try {
        if (line.toDouble(str("isk4")) > 0)
            style.background = kFourthDiscountColour;
    } catch (const std::exception&) {
        // an unreadable value keeps the default style
    }
    return style;
}

OrderDetail::OrderDetail(db::Database& site, const shell::TProperties& properties,
                         const shell::TProgramUser& user, Interaction& interaction,
                         const Clock& clock)
    : site_(site), properties_(properties), user_(user), interaction_(interaction), clock_(clock) {}

bool OrderDetail::open(int siparisNo) {
    // Number, flag, boxes, balance and grade are reset before reading, so a failed open cannot
    // leave the previous order's loaded flag, balance or grade behind.
    siparisNo_ = siparisNo;
    loaded_ = false;
    boxes_ = {clock_.today(), properties_.IsPrintCheck, properties_.SeriNo};
    balance_.reset();
    grade_.clear();
    try {
        order_ = readOrderRecord(site_, siparisNo);
        lines_ = readOrderLines(site_, siparisNo);
        // An order without lines counts as not opened; no message is shown, and loaded_ stays
        // false.
        if (lines_.isEmpty())
            return false;
        // A missing header row gives branch 0 and a balance read for an empty customer code.
        branch_ = order_ ? order_->toInt(str("SUBE_KODU")) : 0;
        balance_ =
            readCustomerBalance(site_, order_ ? order_->text(str("kayit_carikodu")) : QString());
        grade_ = readMarginGrade(site_, siparisNo);
    } catch (const std::exception& error) {
        interaction_.inform(MessageKind::Caution,
                            text::openFailed() + QString::fromUtf8(error.what()));
        return false;
    }
    loaded_ = true;
    return true;
}

bool OrderDetail::showDeleteButton() const {
    return loaded_ && properties_.CompanyBr != QLatin1String("Zorvi");
}
bool OrderDetail::showApprovalButton() const {
    return loaded_ && properties_.MuhasebeOnay;
}
bool OrderDetail::showRepresentatives() const {
    return loaded_ && properties_.IsPlasiyerChange;
}
db::RecordSet OrderDetail::representatives() {
    return site_.call(str("ap_GetPlasiyer")).rows;
}
bool OrderDetail::lineEditAllowed() const {
    return properties_.SiparisDegisim;
}
bool OrderDetail::lineDiscountsLocked() const {
    return properties_.SiparisIskontoDegistiremesin;
}

QString OrderDetail::cariKodu() const {
    return order_ ? order_->text(str("cari_kodu")) : QString();
}

void OrderDetail::reload() {
    order_ = readOrderRecord(site_, siparisNo_);
    lines_ = readOrderLines(site_, siparisNo_);
}

void OrderDetail::postBranchAndWarehouse(int subeKodu, int depoKodu) {
    // Nothing is written when the header is missing or when both codes already match; otherwise
    // the update changes the order only while onaylanmis is H or X, and the reload shows whichever
    // codes ended up stored.
    if (!order_ || (order_->toInt(str("SUBE_KODU")) == subeKodu &&
                    order_->toInt(str("DEPO_KODU")) == depoKodu))
        return;
    site_.exec(QStringLiteral("UPDATE tb_siparis SET SUBE_KODU = :sube, DEPO_KODU = :depo WHERE "
                              "siparis_no = :siparis_no AND onaylanmis IN ('H', 'X')"),
               {{str("sube"), subeKodu}, {str("depo"), depoKodu}, {str("siparis_no"), siparisNo_}});
    reload();
}

CommandResult OrderDetail::deleteLine(int inckeyno) {
    CommandResult result = CommandResult::Declined;
    // Declined unless confirmed; after a confirmation the lines are reread whether the delete went
    // through or was refused.
    if (interaction_.confirm(text::confirmLineDelete())) {
        if (deleteOrderLine(site_, siparisNo_, cariKodu(), inckeyno)) {
            result = CommandResult::Done;
        } else {
            interaction_.inform(MessageKind::Caution, text::notWaitingNoChange());
            result = CommandResult::Refused;
        }
        reload();
    }
    // The margin grade is reread on every path, the declined one included.
    grade_ = readMarginGrade(site_, siparisNo_);
    return result;
}

void OrderDetail::afterLineEdit() {
    {
        // The hold and the total recompute commit together, and the scope ends before the reload,
        // so the reread runs after the commit.
        db::Transaction transaction(site_);
        if (holdQueuedOrder(site_, siparisNo_))
            recomputeOrderTotals(site_, siparisNo_, cariKodu());
        transaction.commit();
    }
    reload();
    grade_ = readMarginGrade(site_, siparisNo_);
}

CommandResult OrderDetail::approve(const std::function<void()>& showAging) {
    // Only an order whose muhasebe_onay is exactly "H" can be approved; anything else returns
    // Nothing without asking.
    if (!order_ || order_->text(str("muhasebe_onay")) != QLatin1String("H"))
        return CommandResult::Nothing;
    if (properties_.Yaslandirma && showAging)
        showAging();
    if (!interaction_.confirm(text::confirmApproval()))
        return CommandResult::Declined;
    approveAccounting(site_, siparisNo_, user_.KullaniciKodu);
    return CommandResult::Done;
}

CommandResult OrderDetail::deleteOrder() {
    if (!interaction_.confirm(text::confirmOrderDelete()))
        return CommandResult::Declined;
    // A false result from markOrderDeleted is reported with a caution and returns Refused; nothing
    // is reread here.
    if (!markOrderDeleted(site_, siparisNo_, user_.KullaniciKodu)) {
        interaction_.inform(MessageKind::Caution, text::transferredNotDeleted());
        return CommandResult::Refused;
    }
    return CommandResult::Done;
}

} // namespace trelvanto::orders
