/*
 * Moves one waiting order, or a selected list of them, into the ERP as a customer-order document
 * and marks it transferred on the site database. transferOne and transferList run their own
 * checks, then build a Unit per order with a fresh ErpSession and hand it to transferUnit, which
 * claims the order inside a transaction, reuses or creates the ERP document and commits. The Unit
 * carries the inputs in and brings the document number and document pointer back out; the callers
 * read these for printing and for the number box, even after an exception. ScopedSwitch brackets
 * the list run with the refresh-timer and wait-window ports.
 */
#include "orders/OrderTransfer.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "erp/ErpHelpers.h"
#include "erp/ErpSession.h"
#include "orders/OrderDocument.h"
#include "orders/OrderMessages.h"
#include "orders/OrderRecord.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

#include <optional>

namespace trelvanto::orders {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

// Switches something on for the length of a scope and off again however the scope ends.
class ScopedSwitch {
public:
    // Calls the port with `during` at once and with its opposite on destruction, so an early
    // return or an exception still restores it; an empty function makes both calls no-ops.
    ScopedSwitch(const std::function<void(bool)>& port, bool during)
        : port_(port), during_(during) {
        if (port_)
            port_(during_);
    }
    ~ScopedSwitch() {
        if (port_)
            port_(!during_);
    }
    // Not copyable, so each switch makes its restoring call once.
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;

private:
    // Only a reference to the function is held, so the function must outlive the switch; here it
    // is a member of ports_.
    const std::function<void(bool)>& port_;
    bool during_;
};

// The claim: the order moves from waiting to transferred in this transaction, or not at all.
bool claimOrder(db::Database& site, int siparisNo, const QString& user, const QString& cevap,
                bool requireUnlocked) {
    // Only the dialect's current-time expression is spliced into the text; the reply, user and
    // order number are bound. The onaylanmis = 'H' condition is what makes a second claim of the
    // same order change nothing.
    QString sql = QStringLiteral("UPDATE tb_siparis SET siparis_yanit = :siparis_yanit, "
                                 "onaylanmis = 'E', onay_tarih = ") +
                  site.dialect().now() +
                  QStringLiteral(", aktaran = :aktaran, entegre = 'E' WHERE siparis_no = "
                                 ":siparis_no AND onaylanmis = 'H'");
    // Only the list transfer adds the lock condition; the single transfer can claim a locked
    // order.
    if (requireUnlocked)
        sql += QStringLiteral(" AND kilitli = 'H'");
    // A claim counts only if exactly one row changed; zero means the order is gone, no longer 'H'
    // or, for the list, locked.
    return site.exec(sql, {{str("siparis_yanit"), cevap},
                           {str("aktaran"), user},
                           {str("siparis_no"), siparisNo}}) == 1;
}

// The number of an ERP customer order that already carries this system's order number in its
// header explanation; empty when there is none.
QString existingDocument(erp::ErpSession& session, int siparisNo, const QString& customer) {
    erp::Query& query = session.newQuery();
    // The order number is matched as text against the header explanation together with the
    // customer code, so a document for the same number under another customer is not taken over.
    query.open(QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND "
                              "ACIKLAMA = :ACIKLAMA AND CARI_KODU = :CARI_KODU"),
               {{str("ACIKLAMA"), QString::number(siparisNo)}, {str("CARI_KODU"), customer}});
    return query.fieldText(str("FATIRS_NO"));
}

// Prefers the ERP's own message, then the database message, and otherwise decodes what() as UTF-8.
QString errorText(const std::exception& error) {
    if (const auto* erpError = dynamic_cast<const erp::ErpError*>(&error))
        return erpError->text();
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

} // namespace

// Holds the inputs of one transfer and the results the callers read afterwards, even after
// transferUnit has thrown.
struct OrderTransfer::Unit {
    explicit Unit(erp::ErpSession& erpSession) : session(erpSession) {}
    erp::ErpSession& session;
    int siparisNo = 0;
    bool listTransfer = false;
    QString cevap;
    QDate date;
    QString number; // in: the typed number; out: the document's number
    bool drawNumber = false;
    QString series;
    // Left empty, the sales rep from the order's card is used.
    std::optional<QString> chosenPlasiyer;
    std::optional<db::Row> order;      // read under the claim
    erp::Document* document = nullptr; // once made
};

OrderTransfer::OrderTransfer(db::Database& site, erp::ErpLibrary& erp,
                             const shell::TProperties& properties, const shell::TProgramUser& user,
                             Interaction& interaction, const Clock& clock, TransferPorts ports)
    : site_(site), erp_(erp), properties_(properties), user_(user), interaction_(interaction),
      clock_(clock), ports_(std::move(ports)) {}

OrderTransfer::UnitEnd OrderTransfer::transferUnit(Unit& unit) {
    // The transaction spans the claim, the reads and the entegre_no update; the early returns roll
    // it back explicitly.
    db::Transaction transaction(site_);
    if (!claimOrder(site_, unit.siparisNo, user_.KullaniciKodu, unit.cevap, unit.listTransfer)) {
        transaction.rollback();
        return UnitEnd::NotWaiting;
    }
    // Read after the claim, so the order and lines used are the ones the claim holds.
    unit.order = readOrderRecord(site_, unit.siparisNo);
    // A claimed order with no readable header is thrown as an error, so the claim is never
    // committed.
    if (!unit.order)
        throw erp::ErpError(text::noHeader());
    const db::RecordSet lines = readOrderLines(site_, unit.siparisNo);
    const int branch = unit.order->toInt(str("SUBE_KODU"));
    // A kernel failure is not an exception: the claim is rolled back and the caller ends silently
    // with Aborted.
    if (!unit.session.openKernel()) {
        transaction.rollback();
        return UnitEnd::Aborted;
    }
    erp::CompanyLogin login;
    login.companyDatabase = properties_.AktarimSirketi;
    login.erpUser = user_.TicarisetUser;
    login.erpPassword = user_.TicarisetPassword;
    login.branch = branch;
    unit.session.openCompany(login);

    const QString customer = unit.order->text(str("kayit_carikodu"));
    // Looked up before any number is drawn, so a retried transfer of an order whose document
    // already exists neither draws a number nor writes a second document.
    const QString existing = existingDocument(unit.session, unit.siparisNo, customer);
    if (!existing.isEmpty()) {
        unit.number = existing;
    } else {
        // A typed number wins; a number is drawn from the series only when the box was empty and
        // drawing is on.
        if (unit.number.isEmpty() && unit.drawNumber)
            unit.number = erp::GetFaturaNo(unit.session, unit.series);
        DocumentChoices choices;
        choices.number = unit.number;
        choices.date = unit.date;
        // Conditions apply only when the ERP allows them for the branch and the order's ISKOSUL
        // flag is set.
        choices.conditions =
            erp::KosulKontrol(unit.session, branch) && unit.order->toBool(str("ISKOSUL"));
        // chosenPlasiyer is filled only under IsPlasiyerChange, so otherwise the card's sales rep
        // stays.
        choices.plasiyerKodu =
            unit.chosenPlasiyer.value_or(unit.order->text(str("kart_plasiyer_kodu")));
        unit.document = &unit.session.newDocument(erp::DocumentKind::CustomerOrder);
        fillOrderDocument(*unit.document, *unit.order, lines, choices, properties_);
        unit.document->save();
        // The number stored and returned is the one the saved document carries, not the one typed
        // or drawn.
        unit.number = unit.document->header().text(erp::HeaderField::BelgeNo);
    }
    // entegre_no is written in the same transaction as the claim, so it is committed only together
    // with it.
    site_.exec(QStringLiteral("UPDATE tb_siparis SET entegre_no = :entegre_no WHERE "
                              "siparis_no = :siparis_no"),
               {{str("entegre_no"), unit.number}, {str("siparis_no"), unit.siparisNo}});
    transaction.commit();
    return UnitEnd::Done;
}

SingleTransferResult OrderTransfer::transferOne(int siparisNo,
                                                const SingleTransferRequest& request) {
    // Every early return below keeps outcome Stopped unless it sets another one.
    SingleTransferResult result;
    result.siparisNoBox = request.siparisNoBox;
    // These reads happen outside any transaction and only decide the messages; transferUnit reads
    // the order again under the claim.
    const std::optional<db::Row> order = readOrderRecord(site_, siparisNo);
    const db::RecordSet lines = readOrderLines(site_, siparisNo);
    // With accounting approval switched on, an order still marked 'H' is refused; a missing order
    // passes here and is stopped by the empty-customer check.
    if (properties_.MuhasebeOnay && order &&
        order->text(str("muhasebe_onay")) == QLatin1String("H")) {
        interaction_.inform(MessageKind::Caution, text::approvalFirst());
        return result;
    }
    if (lines.isEmpty()) {
        interaction_.inform(MessageKind::Caution, text::noLines());
        return result;
    }
    // The box must be empty or exactly 15 characters: "ABC" ends with FocusOrderNumber and no
    // message.
    if (!request.siparisNoBox.isEmpty() && request.siparisNoBox.size() != 15) {
        result.outcome = TransferOutcome::FocusOrderNumber;
        return result;
    }
    const QString cariKodu = order ? order->text(str("cari_kodu")) : QString();
    if (cariKodu.isEmpty()) {
        interaction_.inform(MessageKind::Caution, text::noHeader());
        return result;
    }
    if (!interaction_.confirm(text::confirmTransfer())) {
        result.outcome = TransferOutcome::Declined;
        return result;
    }
    // This early check only gives the message before the ERP is opened; the claim still decides,
    // because another client may transfer the order in between.
    if (site_
            .query(QStringLiteral("SELECT siparis_no FROM tb_siparis WHERE onaylanmis = 'H' "
                                  "AND siparis_no = :siparis_no"),
                   {{str("siparis_no"), siparisNo}})
            .isEmpty()) {
        interaction_.inform(MessageKind::Caution, text::alreadyTransferred());
        result.outcome = TransferOutcome::NotWaiting;
        return result;
    }

    erp::ErpSession session(erp_, interaction_);
    Unit unit(session);
    unit.siparisNo = siparisNo;
    unit.cevap = request.cevap;
    unit.date = request.tarih;
    unit.number = request.siparisNoBox;
    unit.drawNumber = properties_.SeriOtomatik;
    unit.series = request.seriNo;
    // Without IsPlasiyerChange, the combo's value is ignored.
    if (properties_.IsPlasiyerChange)
        unit.chosenPlasiyer = request.plasiyerKodu;
    try {
        switch (transferUnit(unit)) {
        case UnitEnd::NotWaiting:
            interaction_.inform(MessageKind::Caution, text::alreadyTransferred());
            result.outcome = TransferOutcome::NotWaiting;
            return result;
        case UnitEnd::Aborted:
            result.outcome = TransferOutcome::Aborted;
            return result;
        case UnitEnd::Done:
            break;
        }
    } catch (const std::exception& error) {
        // On failure the box gets the drawn or found number, or the saved document's own number if
        // a document was made; a failing read of that number is ignored, so the earlier value
        // stays.
        result.siparisNoBox = unit.number;
        if (unit.document) {
            try {
                result.siparisNoBox = unit.document->header().text(erp::HeaderField::BelgeNo);
            } catch (const erp::ErpError&) {
            }
        }
        // The session is closed before the warning is shown.
        session.close();
        interaction_.inform(MessageKind::Warning, erp::netsisUyariMessage(errorText(error)));
        result.outcome = TransferOutcome::Failed;
        return result;
    }
    result.siparisNoBox = unit.number;
    result.outcome = TransferOutcome::Transferred;
    interaction_.inform(MessageKind::Positive, text::transferred());
    // A print failure only warns: the order is already committed and the outcome stays
    // Transferred.
    if (request.basim) {
        try {
            // When an existing document was taken over, no document was made here, so its found
            // number is printed.
            const QString number = unit.document
                                       ? unit.document->header().text(erp::HeaderField::BelgeNo)
                                       : unit.number;
            erp::SiparisBas(session, cariKodu, number, interaction_);
        } catch (const erp::ErpError& error) {
            interaction_.inform(MessageKind::Warning, text::printFailed(error.text()));
        }
    }
    session.close();
    // The question only where a waybill window can follow it.
    if (properties_.IsIrsaliye && ports_.waybill && interaction_.confirm(text::confirmWaybill()))
        ports_.waybill(cariKodu);
    return result;
}

ListTransferResult OrderTransfer::transferList(const QList<db::Row>& selectedRows) {
    ListTransferResult result;
    // Switched off before the empty-selection check, so the timer goes off and back on even when
    // nothing is transferred.
    const ScopedSwitch timerOff(ports_.listRefreshTimer, false);
    if (selectedRows.isEmpty()) {
        interaction_.inform(MessageKind::Caution, text::selectRows());
        return result;
    }
    if (!interaction_.confirm(text::confirmTransfer()))
        return result;
    result.started = true;
    // The wait window is shown only after the confirmation and is hidden when the function
    // returns.
    const ScopedSwitch wait(ports_.waitWindow, true);
    for (const db::Row& row : selectedRows) {
        const int siparisNo = row.toInt(str("siparis_no"));
        // Rows whose kilitli is anything but 'H' are skipped without a claim; the claim checks the
        // lock again for rows locked after the list was read.
        if (row.text(str("kilitli")) != QLatin1String("H")) {
            result.skipped.append(siparisNo);
            continue;
        }
        erp::ErpSession session(erp_, interaction_);
        Unit unit(session);
        unit.siparisNo = siparisNo;
        unit.listTransfer = true;
        // List transfers always use today's date, a drawn number from the configured series and
        // the card's sales rep.
        unit.date = clock_.today();
        unit.drawNumber = true;
        unit.series = properties_.SeriNo;
        try {
            const UnitEnd end = transferUnit(unit);
            // A kernel failure stops the whole run; orders finished before it stay transferred.
            if (end == UnitEnd::Aborted)
                return result;
            if (end == UnitEnd::NotWaiting) {
                result.skipped.append(siparisNo);
                continue;
            }
            // Recorded before printing because the unit has already committed; a print error below
            // still stops the run, with this order counted as transferred.
            result.transferred.append(siparisNo);
            const QString number = unit.document
                                       ? unit.document->header().text(erp::HeaderField::BelgeNo)
                                       : unit.number;
            // The customer code comes from the order row read under the claim, not from the list
            // row.
            erp::SiparisBas(session, unit.order->text(str("cari_kodu")), number, interaction_);
        } catch (const std::exception& error) {
            session.close();
            interaction_.inform(MessageKind::Warning, erp::netsisUyariMessage(errorText(error)));
            // Later selected orders are not touched; the ones already transferred stay committed.
            result.stoppedByError = true;
            return result;
        }
    }
    return result;
}

} // namespace trelvanto::orders
