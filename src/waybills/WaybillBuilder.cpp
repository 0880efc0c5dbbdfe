/*
 * Turns selected open order lines into one ERP waybill and can print it afterwards. make keeps a
 * fixed order: input guards, confirmation, then a site transaction wrapping the ERP work (login,
 * optional number, header, general discounts, lines, save, commit), and only then printing. The
 * site-side steps, dropping waiting lines and closing balance requests, run inside that
 * transaction, so the commit after document.save ties them to a saved waybill. Any exception
 * before the commit skips it and is reported as an ERP warning.
 */
#include "waybills/WaybillBuilder.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "erp/ErpArithmetic.h"
#include "erp/ErpHelpers.h"
#include "erp/ErpSession.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "waybills/WaybillMessages.h"

namespace trelvanto::waybills {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

// Picks the readable text by the error's dynamic type: the ERP error's text, the database message,
// or what() decoded as UTF-8.
QString errorText(const std::exception& error) {
    if (const auto* erpError = dynamic_cast<const erp::ErpError*>(&error))
        return erpError->text();
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

// The general discount rates of the order a listed line belongs to.
erp::GeneralRates orderGeneralRates(const db::Row& row) {
    // Positions 0..2 hold GEN_ISK1O..GEN_ISK3O; the same order feeds both the shared-rate check
    // and chainPrice.
    return {row.toDouble(str("GEN_ISK1O")), row.toDouble(str("GEN_ISK2O")),
            row.toDouble(str("GEN_ISK3O"))};
}

// Index k-1 feeds iskField(k). The first entry is STHAR_SATISK1, the percentage the listing
// computes, not the ERP's raw STHAR_SATISK.
const char* const kDiscountFields[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                       "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};

// Takes a delivered line off the waiting list. The list is a convenience the waybill does not
// depend on, so a failed delete is undone alone (a savepoint) and the waybill goes on; on
// PostgreSQL a failed statement would otherwise abort the whole transaction.
void dropWaitingLine(db::Database& site, int order, const QString& stock) {
    site.exec(QStringLiteral("SAVEPOINT bekleyen_satir"));
    try {
        site.exec(QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and "
                                 "stok_kodu=:stok_kodu"),
                  {{str("siparis_no"), order}, {str("stok_kodu"), stock}});
    } catch (const db::DbError&) {
        site.exec(QStringLiteral("ROLLBACK TO SAVEPOINT bekleyen_satir"));
    }
    // Reached after both success and the rollback, so each call leaves no savepoint behind.
    site.exec(QStringLiteral("RELEASE SAVEPOINT bekleyen_satir"));
}

} // namespace

// A negative KESILECEKMIK (a stock balance below zero) counts as 0, so that line is skipped:
// balance -2 gives -2, which becomes 0.
double deliverable(const db::Row& row) {
    const double quantity = row.toDouble(str("KESILECEKMIK"));
    return quantity > 0 ? quantity : 0;
}

void closeBalanceRequest(db::Database& site, qlonglong incKeyNo, const QString& plasiyerKodu) {
    // The closing time comes from the dialect's now() spliced into the text, while the closer (the
    // rep code) and the key are bound.
    site.exec(QStringLiteral("UPDATE TB_SIPARISBAKIYEISLEM SET durum = 'K', kapatan_kullanici = "
                             ":KAPATAN, kapatma_tarihi = ") +
                  site.dialect().now() + QStringLiteral(" WHERE inc_key_no = :INC_KEY_NO"),
              {{str("KAPATAN"), plasiyerKodu}, {str("INC_KEY_NO"), incKeyNo}});
}

WaybillMaker::WaybillMaker(db::Database& site, erp::ErpLibrary& erp,
                           const shell::TProperties& properties, const shell::TProgramUser& user,
                           Interaction& interaction, const Clock& clock, WaybillPrinting& printing)
    : site_(site), erp_(erp), properties_(properties), user_(user), interaction_(interaction),
      clock_(clock), printing_(printing) {}

WaybillResult WaybillMaker::make(const WaybillRequest& request) {
    WaybillResult result;
    // The guards run in a fixed order, and each one returns before any ERP or database work
    // starts.
    if (request.listed && request.rows.isEmpty()) {
        result.outcome = WaybillOutcome::FocusOrderNumber;
        return result;
    }
    if (request.customer.isEmpty()) {
        result.outcome = WaybillOutcome::FocusCustomer;
        return result;
    }
    // A typed number must be exactly 15 characters long; an empty box leaves numbering to the
    // automatic series or the ERP.
    if (!request.number.isEmpty() && request.number.size() != 15) {
        result.outcome = WaybillOutcome::FocusNumber;
        return result;
    }
    if (request.selected.isEmpty()) {
        interaction_.inform(MessageKind::Caution, text::selectLines());
        return result;
    }
    // Summing deliverable quantities catches a selection in which every line lacks stock: the
    // total is 0 even though lines are selected.
    double total = 0;
    for (int row : request.selected)
        total += deliverable(request.rows.row(row));
    if (total <= 0) {
        interaction_.inform(MessageKind::Caution, text::nothingToDeliver());
        return result;
    }
    if (!interaction_.confirm(text::confirmWaybill())) {
        result.outcome = WaybillOutcome::Declined;
        return result;
    }

    erp::ErpSession session(erp_, interaction_);
    QString number = request.number;
    try {
        db::Transaction transaction(site_);
        if (!session.openKernel()) {
            // Rolled back explicitly because make returns before reaching the commit.
            transaction.rollback();
            result.outcome = WaybillOutcome::Aborted;
            return result;
        }
        erp::CompanyLogin login;
        login.companyDatabase = properties_.AktarimSirketi;
        login.erpUser = user_.TicarisetUser;
        login.erpPassword = user_.TicarisetPassword;
        login.branch = request.branch;
        session.openCompany(login);
        erp::Document& document = session.newDocument(erp::DocumentKind::Waybill);
        // A number is fetched only when none was typed and the automatic series is on. The failure
        // is rewrapped with numberFailed and rethrown, so the outer handler reports it.
        if (number.isEmpty() && properties_.SeriOtomatik) {
            try {
                number = session.newDocument(erp::DocumentKind::Waybill).nextNumber(request.series);
            } catch (const erp::ErpError& error) {
                throw erp::ErpError(text::numberFailed(error.text()));
            }
            result.number = number;
        }
        // Customer conditions apply only when KosulKontrol allows them for the branch, the card
        // was found and ISKOSUL is set; otherwise the document goes without conditions and takes
        // the card's rep, which is empty when there is no card.
        const bool conditions = erp::KosulKontrol(session, request.branch) && request.card &&
                                request.card->toBool(str("ISKOSUL"));
        const QString cardRep = request.card ? request.card->text(str("PLASIYER_KODU")) : QString();

        // Prices come from the listed order lines, not from the stock cards.
        document.setPricesFromStockCard(false);
        erp::Header& header = document.header();
        header.set(erp::HeaderField::BelgeNo, number);
        header.set(erp::HeaderField::CariKod, request.customer);
        for (erp::HeaderField date : {erp::HeaderField::Tarih, erp::HeaderField::TeslimTarihi,
                                      erp::HeaderField::FiyatTarihi})
            header.set(date, request.date);
        const QDateTime now = clock_.now();
        for (erp::HeaderField stamp :
             {erp::HeaderField::KayitTarihi, erp::HeaderField::DuzeltmeTarihi,
              erp::HeaderField::SevkTarihi})
            header.set(stamp, now);
        header.set(erp::HeaderField::KdvDahil, false);
        if (request.explanations) {
            for (int k = 1; k <= 14; ++k)
                header.set(erp::acikField(k),
                           request.explanations->text(QStringLiteral("ACIK%1").arg(k)));
        }
        if (conditions) {
            document.loadCustomerConditions();
            document.applyConditions();
        } else {
            document.setWithoutConditions(true);
            header.set(erp::HeaderField::PlasiyerKodu, cardRep);
        }
        if (properties_.ProjeAktif)
            header.set(erp::HeaderField::ProjeKodu, properties_.ProjeKodu);

        // The general discounts of the orders delivered: when every line comes from orders with
        // the same rates they are the waybill's own, so it charges to the kuruş what the orders
        // charged; lines of orders with different rates carry their order's rates in their net
        // unit price instead (to the ERP's 4 decimals per unit).
        std::optional<erp::GeneralRates> sharedRates;
        // Lines that deliver nothing are skipped, so they cannot make the rates look mixed. Rates
        // (5,0,0) and (5,0,0) give one shared set; adding a line with (10,0,0) makes them mixed.
        bool mixedRates = false;
        for (int index : request.selected) {
            const db::Row row = request.rows.row(index);
            if (deliverable(row) <= 0)
                continue;
            const erp::GeneralRates rates = orderGeneralRates(row);
            if (!sharedRates)
                sharedRates = rates;
            else if (*sharedRates != rates)
                mixedRates = true;
        }
        // The header discounts are set only for one shared, non-zero set; when every rate is zero
        // nothing is written.
        if (!mixedRates && sharedRates && *sharedRates != erp::GeneralRates{}) {
            for (int k = 1; k <= 3; ++k)
                header.set(erp::generalDiscountField(k),
                           (*sharedRates)[static_cast<std::size_t>(k - 1)]);
        }

        for (int index : request.selected) {
            const db::Row row = request.rows.row(index);
            const double quantity = deliverable(row);
            if (quantity <= 0)
                continue;
            erp::Line& line = document.addLine(row.text(str("STOK_KODU")));
            line.set(erp::LineField::Miktar, quantity);
            line.set(erp::LineField::BrutFiyat, row.toDouble(str("STHAR_BF")));
            line.set(erp::LineField::SiparisNo, row.text(str("FISNO")));
            line.set(erp::LineField::SiparisSira, row.toInt(str("STRA_SIPKONT")));
            // ACIKLAMA holds this system's order number as text; after trimming, toInt turns text
            // that is not a number into 0.
            dropWaitingLine(site_, row.text(str("ACIKLAMA")).trimmed().toInt(),
                            row.text(str("STOK_KODU")));
            for (int k = 1; k <= 6; ++k)
                line.set(erp::iskField(k),
                         row.toDouble(QString::fromLatin1(kDiscountFields[k - 1])));
            const erp::GeneralRates general = orderGeneralRates(row);
            // With mixed rates, each line's net price has its own order's general rates chained
            // in; otherwise the listed net price is kept and the header's general discounts carry
            // them.
            line.set(erp::LineField::NetFiyat,
                     mixedRates ? erp::chainPrice(row.toDouble(str("STHAR_NF")),
                                                  {general[0], general[1], general[2], 0, 0, 0})
                                : row.toDouble(str("STHAR_NF")));
            line.set(erp::LineField::DepoKodu, row.toInt(str("DEPO_KODU")));
            line.set(erp::LineField::Aciklama,
                     row.isNull(str("EKALAN1")) ? QStringLiteral("") : row.text(str("EKALAN1")));
            line.set(erp::LineField::VadeTarihi, row.value(str("VADE_TARIHI")));
            line.set(erp::LineField::OdemeGunu, row.toInt(str("STHAR_ODEGUN")));
            if (properties_.ProjeAktif)
                line.set(erp::LineField::ProjeKodu, properties_.ProjeKodu);
            // Each delivered line closes its SEVK request inside the transaction, so a failed save
            // leaves the request uncommitted.
            if (request.fromRequests)
                closeBalanceRequest(site_, row.toLongLong(str("INC_KEY_NO")), user_.PlasiyerKodu);
        }
        document.save();
        // The number is read back after save, so an ERP-assigned number is the one reported and
        // printed.
        result.number = header.text(erp::HeaderField::BelgeNo);
        transaction.commit();
    } catch (const std::exception& error) {
        session.close();
        result.outcome = WaybillOutcome::Failed;
        interaction_.inform(MessageKind::Warning, erp::netsisUyariMessage(errorText(error)));
        return result;
    }
    interaction_.inform(MessageKind::Positive, text::waybillDone());
    result.outcome = WaybillOutcome::Saved;

    // Printing runs after the commit; a print failure only warns, and the outcome stays Saved.
    if (request.print) {
        try {
            // The control sheet is printed by this program's own printing once the ERP session is
            // closed; otherwise the ERP's own printer prints the waybill.
            if (properties_.IrsaliyeOzelBasim) {
                session.close();
                printing_.controlSheet(result.number, request.customer);
            } else {
                session.newPrinter().print(erp::DocumentKind::Waybill, result.number,
                                           request.customer);
            }
        } catch (const std::exception& error) {
            session.close();
            interaction_.inform(MessageKind::Warning, text::printFailed(errorText(error)));
        }
    }
    session.close();
    return result;
}

} // namespace trelvanto::waybills
